// A terminal whose hooks write down every call, so that a test can see what would be painted.
#pragma once

#include "common/term.h"

#include <string>
#include <vector>

/// Each call becomes one line, such as "text 3,0 w ab", "wipe 0,1 80", "tile 5,2 r 300",
/// "cursor 4,4" or "action 5 2". The terminal is active while the recorder lives.
class PaintRecorder : Pinned {
public:
    explicit PaintRecorder(int w = 80, int h = 24);
    ~PaintRecorder();

    /// The calls since the last time this was asked.
    std::vector<std::string> take();

    term_type term;
    std::vector<std::string> calls;

private:
    term_type* earlier_;
};
