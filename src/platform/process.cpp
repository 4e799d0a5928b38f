/*
 * Starts outside programs with posix_spawn, either as a Process whose output is gathered through a
 * pipe or detached with its output discarded. Both ways prepare file actions and attributes, then
 * go through spawn(). A Process owns the child's id and the reading end of the pipe; poll() and
 * wait() drain the pipe and reap the child. A filled status_ means that the child is reaped, after
 * which its id must not be signalled or waited for again.
 */
#include "platform/process.h"

#include "platform/system.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace platform {
namespace {

/// posix_spawn's own settings, released at the end of the scope.
struct SpawnActions {
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    // Not copyable, because two copies would destroy the same settings twice.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t actions;
};

struct SpawnAttributes {
    SpawnAttributes() { posix_spawnattr_init(&attributes); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t attributes;
};

// The pointers borrow from the command, which must stay alive and unchanged until the spawn is
// done. The closing null marks the end of the vector for the new program.
std::vector<char*> argument_vector(const CommandLine& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    return arguments;
}

// A child that calls exit(3) gives 3; one ended by SIGKILL gives -1.
int exit_status(int wait_status) {
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

/// Nothing when the program cannot be started.
std::optional<pid_t> spawn(const CommandLine& command, SpawnActions& actions,
                           SpawnAttributes& attributes) {
    if (command.empty()) return std::nullopt;
    std::vector<char*> arguments = argument_vector(command);
    pid_t id = -1;
    if (posix_spawnp(&id, arguments[0], &actions.actions, &attributes.attributes, arguments.data(),
                     environ) != 0)
        return std::nullopt;
    return id;
}

} // namespace

// The order of names outranks the order of folders: the second name is tried only after the first
// was sought in the whole PATH.
std::optional<std::string> find_program(std::initializer_list<std::string_view> names) {
    const std::string path = environment_variable("PATH").value_or("/usr/bin:/bin");
    for (const std::string_view name : names) {
        std::size_t start = 0;
        // The comparison includes the end so that an empty last entry counts, meaning the current
        // folder. "/usr/bin:" has size 9: the first pass takes "/usr/bin", the second starts at 9
        // and takes ".".
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find(':', start), path.size());
            const std::string folder = path.substr(start, end - start);
            std::string candidate = (folder.empty() ? "." : folder) + "/" + std::string(name);
            // Folders usually carry the execute permission too, so they have to be ruled out
            // separately.
            if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
                return candidate;
            start = end + 1;
        }
    }
    return std::nullopt;
}

std::optional<Process> Process::start(const CommandLine& command,
                                      const std::string& working_folder) {
    std::array<int, 2> pipe_ends{};
    // Close-on-exec keeps both ends out of other children, where a stray writing end would hold
    // back the end of output. The copies made by dup2 below do not carry the flag and reach the
    // child.
    if (pipe2(pipe_ends.data(), O_CLOEXEC) != 0) return std::nullopt;
    const auto [reading, writing] = pipe_ends;

    SpawnActions actions;
    SpawnAttributes attributes;
    posix_spawn_file_actions_addopen(&actions.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions.actions, writing, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions.actions, writing, STDERR_FILENO);
    if (!working_folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions.actions, working_folder.c_str());

    const std::optional<pid_t> id = spawn(command, actions, attributes);
    // The parent's writing end must go, or reading would never see the end of output.
    close(writing);
    if (!id) {
        close(reading);
        return std::nullopt;
    }
    // Only the reading end becomes non-blocking; the child's writes still block as programs
    // expect.
    fcntl(reading, F_SETFL, fcntl(reading, F_GETFL) | O_NONBLOCK);
    return Process(*id, reading);
}

Process::Process(Process&& other) noexcept
    : id_(std::exchange(other.id_, -1)), pipe_(std::exchange(other.pipe_, -1)),
      status_(other.status_), output_(std::move(other.output_)) {}

// The swap leaves the previous child in the local object, whose destructor kills it if it is
// unreaped and closes its pipe.
Process& Process::operator=(Process&& other) noexcept {
    Process moved(std::move(other));
    std::swap(id_, moved.id_);
    std::swap(pipe_, moved.pipe_);
    std::swap(status_, moved.status_);
    std::swap(output_, moved.output_);
    return *this;
}

Process::~Process() {
    // A reaped child's id may already belong to another process, so it is killed only while no
    // status is known.
    if (id_ > 0 && !status_) {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }
    if (pipe_ >= 0) close(pipe_);
}

// On a non-blocking pipe this returns once nothing more is ready; on a blocking one, as set by
// wait(), it reads on to the end of output.
void Process::collect_output() {
    std::array<char, 4096> block;
    while (pipe_ >= 0) {
        const ssize_t count = read(pipe_, block.data(), block.size());
        if (count > 0) output_.append(block.data(), count);
        else if (count < 0 && errno == EINTR) continue;
        else {
            // End of output closes the pipe; nothing more now keeps it open.
            if (count == 0) {
                close(pipe_);
                pipe_ = -1;
            }
            return;
        }
    }
}

std::optional<int> Process::poll() {
    collect_output();
    if (status_ || id_ <= 0) return status_;
    int wait_status = 0;
    if (waitpid(id_, &wait_status, WNOHANG) == id_) {
        status_ = exit_status(wait_status);
        // The child may have written between the first read and its end, so the pipe is read once
        // more.
        collect_output();
    }
    return status_;
}

int Process::wait() {
    if (pipe_ >= 0) fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) & ~O_NONBLOCK);
    // Output is drained before waiting: a child facing a full pipe would block in its write and
    // never end.
    collect_output();
    if (!status_ && id_ > 0) {
        int wait_status = 0;
        while (waitpid(id_, &wait_status, 0) < 0 && errno == EINTR) {
        }
        status_ = exit_status(wait_status);
    }
    return status_.value_or(-1);
}

bool start_detached(const CommandLine& command) {
    SpawnActions actions;
    SpawnAttributes attributes;
    posix_spawn_file_actions_addopen(&actions.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A session of its own detaches the child from this program's terminal and the signals sent
    // from there.
    posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSID);

    const std::optional<pid_t> id = spawn(command, actions, attributes);
    if (!id) return false;
    // Reaped by a thread of its own, so that a browser that lives on leaves no zombie behind.
    std::thread([pid = *id] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace platform
