// The script interpreter's figures: the loops of bench/dialect_loops, each run as a chunk of its
// own in a fresh interpreter (the time of an empty chunk, b0, taken off the others); translating
// 1.9 MB of scripts of the dialect; and a loop of a million rounds. Each is the median of five
// runs.
//
//   cavrune_script_bench [--loops FOLDER] [FOLDER...]
//       --loops   the folder of the timed loops, bench/dialect_loops of the source tree by default
//       FOLDER    the scripts to translate are every .lua file in the folders, as separate chunks,
//                 repeated up to 1.9 MB; without any, translation is not timed
#include "platform/files.h"
#include "platform/system.h"
#include "script/dialect.h"
#include "script/runtime.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t corpus_bytes = 1'900'000;
constexpr int runs = 5;

template <typename Work>
double median_ms(Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[runs / 2];
}

std::vector<std::pair<std::string, std::string>> read_scripts(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const auto& name : platform::list_directory(folder)) {
        if (!name.ends_with(".lua")) continue;
        std::string path = folder;
        path += '/';
        path += name;
        if (auto text = platform::read_file(path))
            scripts.emplace_back(name.substr(0, name.size() - 4), std::move(*text));
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

/// Sends what the scripts print to a file of its own while it lives, and gives it back.
class CapturedOutput {
public:
    CapturedOutput() : file_(std::tmpfile()) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        if (file_) dup2(fileno(file_), STDOUT_FILENO);
    }
    ~CapturedOutput() {
        restore();
        if (file_) std::fclose(file_);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    /// What was printed since the last call.
    std::string take() {
        std::fflush(stdout);
        if (!file_) return {};
        std::string text;
        std::fseek(file_, 0, SEEK_SET);
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file_))
            text.append(buffer, n);
        std::fclose(file_);
        file_ = std::tmpfile();
        if (file_) dup2(fileno(file_), STDOUT_FILENO);
        return text;
    }

    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

/// What one of the runs printed; every run must print the same.
std::string one_run(const std::string& all) {
    std::string one = all.substr(0, all.size() / runs);
    std::string repeated;
    for (int i = 0; i < runs; ++i) repeated += one;
    if (repeated == all) return one;
    std::string different = "(the runs printed different lines) ";
    different += all;
    return different;
}

struct LoopFigure {
    std::string name;
    double ms = 0;
    int status = 0;
    std::string output;
};

void time_loops(const std::string& folder) {
    const auto loops = read_scripts(folder);
    if (loops.empty()) {
        std::fprintf(stderr, "No loops found in %s\n", folder.c_str());
        return;
    }
    std::vector<LoopFigure> figures;
    {
        CapturedOutput captured;
        for (const auto& [name, text] : loops) {
            LoopFigure figure{name};
            figure.ms = median_ms([&] {
                lua_State* L = script_new_state();
                figure.status = script_dostring(L, text, name);
                script_close_state(L);
            });
            figure.output = one_run(captured.take());
            figures.push_back(std::move(figure));
        }
    }
    // The first loop in name order is the empty chunk: the start-up that every other one pays.
    const double startup = figures.front().ms;
    std::printf("| loop | ms, less start-up of %.2f ms | status | output |\n|---|---|---|---|\n",
                startup);
    for (std::size_t i = 1; i < figures.size(); ++i) {
        auto& f = figures[i];
        std::replace(f.output.begin(), f.output.end(), '\n', ' ');
        std::replace(f.output.begin(), f.output.end(), '\t', ' ');
        std::printf("| %s | %.1f | %d | %s|\n", f.name.c_str(), f.ms - startup, f.status,
                    f.output.c_str());
    }
}

void time_translation(const std::vector<std::string>& folders) {
    std::vector<std::string> scripts;
    for (const auto& folder : folders)
        for (auto& script : read_scripts(folder)) scripts.push_back(std::move(script.second));
    if (scripts.empty()) {
        std::fprintf(stderr, "No scripts found\n");
        return;
    }
    std::vector<std::string> corpus;
    std::size_t bytes = 0;
    for (std::size_t i = 0; bytes < corpus_bytes; ++i) {
        corpus.push_back(scripts[i % scripts.size()]);
        bytes += corpus.back().size();
    }
    std::size_t refused = 0;
    const double translate = median_ms([&] {
        refused = 0;
        for (const auto& chunk : corpus)
            if (!translate_chunk(chunk, "bench").error.empty()) ++refused;
    });
    std::printf("translating %.2f MB in %zu chunks (%zu refused): %.1f ms\n", bytes / 1e6,
                corpus.size(), refused, translate);
}

void time_million_rounds() {
    lua_State* L = script_new_state();
    const double loop = median_ms([&] {
        script_dostring(L, "local s = 0 for i = 1, 1000000 do s = s + i end return s", "loop");
        lua_settop(L, 0);
    });
    std::printf("a loop of a million rounds: %.1f ms\n", loop);
    const double global_loop = median_ms([&] {
        script_dostring(L, "n = 0 for i = 1, 1000000 do if i > n then n = i end end", "loop");
        lua_settop(L, 0);
    });
    std::printf("a loop of a million rounds on a global, with a comparison: %.1f ms\n",
                global_loop);
    script_close_state(L);
}

} // namespace

int main(int argc, char** argv) {
    // As the program's own start does.
    platform::keep_freed_memory_for_reuse();
    std::string loops_folder = CAVRUNE_BENCH_LOOPS;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--loops" && i + 1 < argc) loops_folder = argv[++i];
        else folders.emplace_back(argv[i]);
    }
    time_loops(loops_folder);
    if (!folders.empty()) time_translation(folders);
    time_million_rounds();
    return 0;
}
