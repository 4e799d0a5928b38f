// A fresh interpreter for one test, with the message line captured.
#pragma once

#include "script/runtime.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// A chunk and its results as ScriptTest::run() joins them.
struct ChunkCase {
    const char* chunk;
    const char* results;
};

/// A chunk that fails, and its error text or the part of it that matters.
struct ChunkFailure {
    const char* chunk;
    const char* message;
};

class ScriptTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The chunk's results, each as tostring() gives it, joined by ','; "<error>" when it failed.
    std::string run(std::string_view chunk);
    /// The error text that a failing chunk reports first: "<no error>" when the chunk ran,
    /// "<no report>" when it failed without one.
    std::string error_of(std::string_view chunk);
    /// The message lines shown since the last call, then forgotten.
    std::vector<std::string> take_messages();

    lua_State* L = nullptr;
};

/// The message lines shown since the fixture began or last forgot them.
std::vector<std::string>& shown_messages();

/// A script folder of its own and the interpreter that the program starts from it.
class ScriptFolderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Writes the start-up script, starts the interpreter and forgets what starting showed.
    void start(std::string_view c_init = "");

    TestFolders folders;
};
