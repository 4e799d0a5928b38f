// A packet that the connection delivers in two reads, cut at any byte, leaves the same screen,
// sends the same bytes and keeps the same bytes waiting as when it arrives whole. Each delivery
// runs in a process of its own, so that every one starts from the program's initial state.
#include "handlers/incoming.h"

#include "common/report.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned DELIVERY_SECONDS_MAX = 20;

struct Sample {
    int type;
    std::string packet;
};

std::vector<Sample> samples() {
    std::ifstream file(fixture_path("handlers/fixtures/one_packet_of_each_type.txt"));
    std::vector<Sample> all;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        std::istringstream fields(line);
        Sample s;
        std::string hex;
        fields >> s.type >> hex;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            s.packet += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        all.push_back(std::move(s));
    }
    return all;
}

/// The screen's characters and colours, what was sent, and what waits, after the pieces arrived
/// one read each; "<ended>" when the program ended instead.
std::string after_delivery(const std::vector<std::string_view>& pieces) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return "<no pipe>";
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        // A delivery that never ends fails rather than hangs.
        alarm(DELIVERY_SECONDS_MAX);
        std::string outcome;
        try {
            TestTerminal terminal;
            // Enough to close any prompt that a packet opens.
            terminal.type(std::string(100, '\x1b'));
            Incoming in;
            quit_deferred = true;
            for (const std::string_view piece : pieces)
                outcome += std::to_string(in.feed(piece)) + " ";
            outcome += "waiting " + std::to_string(in.waiting()) + " sent " + in.sent() + "\n";
            for (int y = 0; y < terminal.term.h; ++y)
                for (int x = 0; x < terminal.term.w; ++x) {
                    const auto& cell = terminal.term.screen.at(x, y);
                    outcome += static_cast<char>(cell.ch);
                    outcome += static_cast<char>(cell.attr);
                }
        } catch (const std::exception& e) {
            outcome = std::string("<threw> ") + e.what();
        }
        (void)!write(pipe_ends[1], outcome.data(), outcome.size());
        _exit(0);
    }
    close(pipe_ends[1]);
    std::string outcome;
    char chunk[4096];
    for (ssize_t n; (n = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) outcome.append(chunk, n);
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return outcome.empty() ? "<ended>" : outcome;
}

} // namespace

TEST(CutPackets, EveryTypeCutAtEveryByteEndsAsWhenWhole) {
    // Where the packets that save a screenshot or a character dump write.
    const TestFolders folders;
    const std::vector<Sample> all = samples();
    std::set<int> types;
    for (const auto& row : receive_handler_table()) types.insert(row.type);
    ASSERT_EQ(all.size(), types.size()) << "one sample for each handled type";

    for (const Sample& s : all) {
        const std::string whole = after_delivery({s.packet});
        // Read whole, to the last byte; the quit packet's handler then ends the connection.
        ASSERT_NE(whole.find(" waiting 0 sent "), std::string::npos)
            << "type " << s.type << ": " << whole.substr(0, 80);
        const std::string_view packet = s.packet;
        for (std::size_t cut = 1; cut < packet.size(); ++cut) {
            const std::string pieces = after_delivery({packet.substr(0, cut), packet.substr(cut)});
            // The first read's result may differ (it waits); the end must not.
            EXPECT_EQ(pieces.substr(pieces.find(' ') + 1), whole)
                << "type " << s.type << " cut after " << cut << " of " << packet.size();
        }
    }
}
