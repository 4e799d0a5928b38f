// The script interpreter's figures: translating 1.9 MB of scripts of the dialect, and a loop of a
// million rounds. Each is the median of five runs.
//
//   cavrune_script_bench FOLDER...   the scripts are every .lua file in the folders, as separate
//                                    chunks, repeated up to 1.9 MB
#include "platform/files.h"
#include "script/dialect.h"
#include "script/runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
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

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i)
        for (const auto& name : platform::list_directory(argv[i]))
            if (name.ends_with(".lua"))
                if (auto text = platform::read_file(std::string(argv[i]) + "/" + name))
                    scripts.push_back(std::move(*text));
    if (scripts.empty()) {
        std::fprintf(stderr, "No scripts found\n");
        return 1;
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
    return 0;
}
