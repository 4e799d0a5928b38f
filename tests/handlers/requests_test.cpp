/*
 * Plays the server's side of its questions for an item, a direction, a key, a text or a yes or no,
 * and compares the exact bytes sent back. Keys for a prompt are queued with t.type before the
 * feed, because the prompt reads them inside that call. t.then queues an action among the keys,
 * which lets a packet arrive while a question is still open. Requests that cannot be asked yet
 * wait in qbuf and are asked later.
 */
#include "handlers/incoming.h"

#include "common/report.h"
#include "common/term.h"
#include "net/connection.h"
#include "net/packet.h"
#include "state/items.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/prompts.h"

#include <gtest/gtest.h>

namespace {

class Requests : public InPlay {
protected:
    void SetUp() override {
        InPlay::SetUp();
        inventory[0].tval = 71;
        inventory[0].number = 1;
        inventory_name[0] = "a Potion";
    }
};

} // namespace

TEST_F(Requests, AnItemRequestUnderAMenuIsAskedWhenItCloses) {
    Term_save_screen();
    in.feed(Bytes().c(61).c(0));
    EXPECT_EQ(in.take_sent(), "");
    Term_restore_screen();
    t.type("a");
    Net_process_queued();
    // 61 is '=', and "a" picks slot 0, sent as two zero bytes. The length is given because the
    // text would otherwise end at the first of them.
    EXPECT_EQ(in.take_sent(), std::string("=\0\0", 3));
}

TEST_F(Requests, AWeightCodeLimitsWithoutATester) {
    inventory[0].weight = 8;
    // The byte behind 61 says which items may be chosen. 57 goes by weight, and at weight 8 the
    // only item is turned down.
    in.feed(Bytes().c(61).c(57));
    EXPECT_EQ(t.row(0), "You do not have an eligible item.");
}

TEST_F(Requests, AnUnansweredDirectionSendsNothingAndThePacketsBehindItCount) {
    t.type("\x1b");
    // The ESC leaves the direction unanswered, and packet 146 behind it must still be read and set
    // the reply code.
    in.feed(Bytes().c(60).c(146).c(5));
    EXPECT_EQ(in.take_sent(), "");
    EXPECT_EQ(reply_code, 5);
}

TEST_F(Requests, ADirectionRequestWaitsWhileTheStoreIsOpen) {
    store_screen_open = true;
    in.feed(Bytes().c(60));
    // The one byte is the request itself, kept for later.
    EXPECT_EQ(qbuf.unread().size(), 1u);
}

TEST_F(Requests, CancelledKeyAndTextAnswers) {
    t.type("\x1b");
    in.feed(Bytes().c(184).d(7).s("Key?"));
    EXPECT_EQ(in.take_sent(), std::string("\xb8\0\0\0\x07\0", 6));
    t.type("\x1b");
    in.feed(Bytes().c(186).d(7).s("Name?").s("Bob"));
    // The cancelled text goes back empty, not as the default "Bob".
    EXPECT_EQ(in.take_sent(), std::string("\xba\0\0\0\x07\0", 6));
    EXPECT_FALSE(request_prompt_open);
}

TEST_F(Requests, AWithdrawnYesNoQuestionIsAnsweredNo) {
    // The abort arrives while the question waits; its default would count the ESC as yes.
    t.then([&] {
        // What has been read up to rbuf.ptr is dropped first, so that the abort, 0xbc or 188, is
        // the next packet dispatched.
        Sockbuf_advance(rbuf, rbuf.ptr);
        const char abort_packet[] = {'\xbc'};
        Sockbuf_write(rbuf, std::span(reinterpret_cast<const std::uint8_t*>(abort_packet), 1));
        Net_dispatch_packets();
    });
    in.feed(Bytes().c(187).d(9).s("Sure?").c(1));
    EXPECT_EQ(in.take_sent(), std::string("\xbb\0\0\0\x09\0\0\0\0", 9));
}

TEST_F(Requests, AQuestionAskedOverAnotherLeavesTheOuterOneWithdrawable) {
    // The key question opens over the waiting yes or no and is answered with "k". Its end must not
    // clear the outer prompt's state, or the abort that follows would find nothing to withdraw.
    t.then([&] { in.feed(Bytes().c(184).d(7).s("Key?")); });
    t.type("k");
    t.then([&] { in.feed(Bytes().c(188)); });
    in.feed(Bytes().c(187).d(9).s("Sure?").c(1));
    EXPECT_EQ(in.take_sent(), std::string("\xb8\0\0\0\x07k\xbb\0\0\0\x09\0\0\0\0", 15));
    EXPECT_FALSE(request_prompt_open);
}

TEST_F(Requests, AnAbortWithoutAPromptChangesNothing) {
    in.feed(Bytes().c(188));
    // A flag left set here could cancel a later question that nobody withdrew.
    EXPECT_FALSE(request_abort_requested);
}

TEST_F(Requests, APauseReplaysHeldRequestsAheadOfHalfAPacket) {
    keymap_dir['6'] = 6;
    // A direction request held back from earlier. The space ends the pause, and the 6 then answers
    // this request.
    Packet_pack(qbuf, "%c", std::uint8_t{60});
    // The pause, then the first byte of a reply code whose second byte comes later.
    t.type(" 6");
    // The replay has to leave the lone 146 in place, so that the 5 fed later completes it.
    in.feed(Bytes().c(58).c(146));
    EXPECT_EQ(in.take_sent(), std::string("\x3c\x06", 2));
    in.feed(Bytes().c(5));
    EXPECT_EQ(reply_code, 5);
    EXPECT_EQ(in.waiting(), 0u);
}

TEST_F(Requests, AQuestionAskedOverFourOpenOnesIsAnsweredAsCancelled) {
    struct Case {
        const char* name;
        std::string packet;
        std::string answer;
    };
    // A cancelled key is 0, an amount 0 instead of its default 9, a text empty and a yes or no 0.
    // The other kinds send nothing.
    const Case cases[] = {
        {"key", Bytes().c(184).d(5).s("Key?").str(), Bytes().c(184).d(5).c(0).str()},
        {"amount", Bytes().c(185).d(5).s("How many?").d(9).str(), Bytes().c(185).d(5).d(0).str()},
        {"text", Bytes().c(186).d(5).s("Name?").s("Bob").str(), Bytes().c(186).d(5).s("").str()},
        // A yes default would count the ESC as yes.
        {"yes or no", Bytes().c(187).d(5).s("Sure?").c(1).str(), Bytes().c(187).d(5).d(0).str()},
        {"store question", Bytes().c(56).s("Buy it?").str(), ""},
        {"sale", Bytes().c(62).d(100).str(), ""},
        {"pause", Bytes().c(58).str(), ""},
        {"item", Bytes().c(61).c(0).str(), ""},
        {"direction", Bytes().c(60).str(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes four;
        for (int id = 1; id <= 4; ++id) four.c(184).d(id).s("Key?");
        // Each question is asked as the one before it closes; the fifth finds four open.
        t.type("abcd");
        in.feed(four.str() + c.packet);
        // The four keys go to the four open questions, so the fifth took none.
        EXPECT_TRUE(t.all_typed());
        std::string answers = c.answer;
        // Answers leave in reverse, since each one is sent after the questions nested in it: the
        // fifth's first, then 4 with "d", down to 1 with "a".
        for (int id = 4; id >= 1; --id) answers += Bytes().c(184).d(id).c('a' + id - 1).str();
        EXPECT_EQ(in.take_sent(), answers);
    }
}
