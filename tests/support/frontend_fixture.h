// A front end in a folder of its own, with the shipped fonts, whose windows open on a window
// system that only pretends unless a test asks for the real display.
#pragma once

#include "common/report.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>

/// What quit_with_message() throws in these tests, with its text.
struct Quit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FrontendTest : public ::testing::Test {
protected:
    /// With `display`, windows open on $DISPLAY; without one the test is skipped.
    explicit FrontendTest(bool display = false);
    ~FrontendTest() override;

    std::string ini_path() const;
    void write_ini(std::string_view contents);
    /// The settings file, the records and the fonts, without windows.
    void read_settings();
    /// Then the windows with their terminals.
    void open_windows();

    TestFolders folders;
    bool video_ok = false;
};

/// The text of the quit that running this gives, or "<none>".
template <class Step>
std::string quit_text_of(Step step) {
    try {
        step();
    } catch (const Quit& quit) {
        return quit.what();
    }
    return "<none>";
}
