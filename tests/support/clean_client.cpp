/*
 * Notes the environment once at the start, and on each reset puts back the shared state and then
 * that environment.
 */
#include "support/clean_client.h"

#include "subjects.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

std::vector<std::pair<std::string, std::string>> start_environment;

void restore_environment() {
    clearenv();
    for (const auto& [name, value] : start_environment) setenv(name.c_str(), value.c_str(), 1);
}

} // namespace

void remember_start_environment() {
    start_environment.clear();
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // Splits at the first equals sign, so A=b=c keeps b=c as its value; an entry with no name
        // is skipped.
        if (equals != std::string::npos && equals > 0)
            start_environment.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    }
}

void reset_client() {
    reset_every_subject();
    restore_environment();
}
