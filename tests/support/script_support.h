// A fresh interpreter for one test, with the message line captured.
#pragma once

#include "script/runtime.h"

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
