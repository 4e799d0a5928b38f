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
    EXPECT_EQ(in.take_sent(), std::string("=\0\0", 3));
}

TEST_F(Requests, AWeightCodeLimitsWithoutATester) {
    inventory[0].weight = 8;
    in.feed(Bytes().c(61).c(57));
    EXPECT_EQ(t.row(0), "You do not have an eligible item.");
}

TEST_F(Requests, AnUnansweredDirectionSendsNothingAndThePacketsBehindItCount) {
    t.type("\x1b");
    in.feed(Bytes().c(60).c(146).c(5));
    EXPECT_EQ(in.take_sent(), "");
    EXPECT_EQ(reply_code, 5);
}

TEST_F(Requests, ADirectionRequestWaitsWhileTheStoreIsOpen) {
    store_screen_open = true;
    in.feed(Bytes().c(60));
    EXPECT_EQ(qbuf.unread().size(), 1u);
}

TEST_F(Requests, CancelledKeyAndTextAnswers) {
    t.type("\x1b");
    in.feed(Bytes().c(184).d(7).s("Key?"));
    EXPECT_EQ(in.take_sent(), std::string("\xb8\0\0\0\x07\0", 6));
    t.type("\x1b");
    in.feed(Bytes().c(186).d(7).s("Name?").s("Bob"));
    EXPECT_EQ(in.take_sent(), std::string("\xba\0\0\0\x07\0", 6));
    EXPECT_FALSE(request_prompt_open);
}

TEST_F(Requests, AWithdrawnYesNoQuestionIsAnsweredNo) {
    // The abort arrives while the question waits; its default would count the ESC as yes.
    t.then([&] {
        Sockbuf_advance(rbuf, rbuf.ptr);
        const char abort_packet[] = {'\xbc'};
        Sockbuf_write(rbuf, std::span(reinterpret_cast<const std::uint8_t*>(abort_packet), 1));
        Net_dispatch_packets();
    });
    in.feed(Bytes().c(187).d(9).s("Sure?").c(1));
    EXPECT_EQ(in.take_sent(), std::string("\xbb\0\0\0\x09\0\0\0\0", 9));
}

TEST_F(Requests, AQuestionAskedOverAnotherLeavesTheOuterOneWithdrawable) {
    t.then([&] { in.feed(Bytes().c(184).d(7).s("Key?")); });
    t.type("k");
    t.then([&] { in.feed(Bytes().c(188)); });
    in.feed(Bytes().c(187).d(9).s("Sure?").c(1));
    EXPECT_EQ(in.take_sent(), std::string("\xb8\0\0\0\x07k\xbb\0\0\0\x09\0\0\0\0", 15));
    EXPECT_FALSE(request_prompt_open);
}

TEST_F(Requests, AnAbortWithoutAPromptChangesNothing) {
    in.feed(Bytes().c(188));
    EXPECT_FALSE(request_abort_requested);
}

TEST_F(Requests, APauseReplaysHeldRequestsAheadOfHalfAPacket) {
    keymap_dir['6'] = 6;
    Packet_pack(qbuf, "%c", std::uint8_t{60});
    // The pause, then the first byte of a reply code whose second byte comes later.
    t.type(" 6");
    in.feed(Bytes().c(58).c(146));
    EXPECT_EQ(in.take_sent(), std::string("\x3c\x06", 2));
    in.feed(Bytes().c(5));
    EXPECT_EQ(reply_code, 5);
    EXPECT_EQ(in.waiting(), 0u);
}
