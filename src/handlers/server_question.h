// How deep the server's questions may open over each other. A question, or a screen that a packet
// opens, waits for keys, and that wait serves the connection: the next packet may open another
// question over the first, and its close replays what is left of the read buffer inside the
// first one's. A server that keeps asking would nest them without end, until the stack runs out.
#pragma once

#include "common/scope.h"

#include <utility>

/// At most this many are open at once; one more is answered as the player's ESC would answer it,
/// without a key. A server asks one question at a time, and seldom one over another.
inline constexpr int SERVER_QUESTIONS_OPEN_MAX = 4;

/// Counts an open question for its lifetime, which spans the replay at its close. The count lives
/// on the stack of open questions, so it is never reset: it is 0 whenever none is open.
class ServerQuestion : Pinned {
public:
    ServerQuestion() { ++open_; }
    ~ServerQuestion() { --open_; }
    /// False for one asked over SERVER_QUESTIONS_OPEN_MAX others.
    bool may_ask() const { return open_ <= SERVER_QUESTIONS_OPEN_MAX; }

private:
    static inline int open_ = 0;
};

/// Asks the question unless SERVER_QUESTIONS_OPEN_MAX others are open already: one more is left
/// unasked, and the handler answers it as the player's ESC would. True when it was asked.
template <typename Ask>
bool ask_server_question(Ask&& ask) {
    const ServerQuestion question;
    if (!question.may_ask()) return false;
    std::forward<Ask>(ask)();
    return true;
}
