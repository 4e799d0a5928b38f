// A fresh interpreter for one test, with the message line captured.
#pragma once

#include "script/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScriptTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The chunk's results, each as tostring() gives it, joined by ','; "<error>" when it failed.
    std::string run(std::string_view chunk);
    /// The message lines shown since the last call, then forgotten.
    std::vector<std::string> take_messages();

    lua_State* L = nullptr;
};
