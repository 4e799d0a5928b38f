// Patterns from the server against texts: every match stays inside the text, every capture inside
// the text, and a pattern the matcher cannot take fails with its error, never a fault or a hang.
#include "script/patterns.h"
#include "support.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Outside a script no time bound ends a search: a step limit keeps an input that backtracks
// without end quick under the sanitizers.
constexpr std::uint64_t fuzz_step_limit = 5'000'000;

void check_inside(std::string_view part, std::string_view text) {
    if (part.data() < text.data() || part.data() + part.size() > text.data() + text.size())
        std::abort();
}

/// Matches at every place of the subject, as strfind and gsub try them.
void match_everywhere(PatternMatcher& m, std::string_view subject) {
    for (std::size_t start = 0; start <= subject.size(); ++start) {
        const std::size_t end = m.match_at(start);
        if (end != PatternMatcher::no_match) {
            if (end < start || end > subject.size()) std::abort();
            for (int i = 0; i < m.capture_count(); ++i) check_inside(m.capture(i), subject);
        }
        if (m.anchored()) return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [pattern, subject] = fuzz::split_by_length_byte({data, size});
    PatternMatcher m(subject, pattern, fuzz_step_limit);
    try {
        match_everywhere(m, subject);
    } catch (const PatternError& e) {
        // What the script is told must say something.
        if (*e.what() == '\0') std::abort();
    }
    return 0;
}
