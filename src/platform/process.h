// Outside programs. They start from an argument vector, never through a shell.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A program's name or path, then its arguments.
using CommandLine = std::vector<std::string>;

/// The path of the first of these programs that is on PATH.
std::optional<std::string> find_program(std::initializer_list<std::string_view> names);

/// A child whose standard output and error are collected. It is ended and reaped with the object.
class Process {
public:
    /// Nothing when the program cannot be started. An empty folder means the current one.
    static std::optional<Process> start(const CommandLine& command,
                                        const std::string& working_folder = {});

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    ~Process();

    /// Collects output without blocking. Once the child has ended, gives its exit status, which
    /// is -1 after a signal.
    std::optional<int> poll();
    /// Blocks until the child has ended.
    int wait();

    const std::string& output() const { return output_; }

private:
    Process(int id, int pipe) : id_(id), pipe_(pipe) {}
    void collect_output();

    int id_ = -1;
    int pipe_ = -1;
    std::optional<int> status_;
    std::string output_;
};

/// Starts a program that lives on by itself, such as a web browser.
bool start_detached(const CommandLine& command);

} // namespace platform
