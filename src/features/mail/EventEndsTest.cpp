#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "devserver/domains/Roles.h"
#include "features/mail/server/EventEnds.h"
#include "support/VeteranOnServer.h"

namespace eventEndsTest {

namespace {

using namespace devserver;

/// An event in rounds of ten days from the opening (the server opens on its eighth day), settled as its rounds end:
/// what each role was settled for, by the round's start.
class EventEnds : public VeteranOnServer {
protected:
    static constexpr int64_t ROUND_DAYS = 10;

    std::optional<int64_t> lastEnded() const {
        const Calendar::Cycle round = server.calendar().cycle(ROUND_DAYS);
        if (round.number <= 1) return std::nullopt;
        return round.start - ROUND_DAYS * Calendar::SECONDS_A_DAY;
    }
    static int64_t endOf(int64_t start) { return start + ROUND_DAYS * Calendar::SECONDS_A_DAY; }

    /// The settlement of the event, with the end of its rounds or without.
    devserver::EventEnds& settledBy(bool knowsTheEnd) {
        ends.reset();
        owner.emplace();
        return ends.emplace(
            server, *owner, "test.settled", [this] { return lastEnded(); },
            [this](Player& player, int64_t start) { settled[player.name].push_back(start); },
            knowsTheEnd ? devserver::EventEnds::EndOf(endOf) : devserver::EventEnds::EndOf());
    }

    std::optional<Owner> owner;
    std::optional<devserver::EventEnds> ends;
    std::map<std::string, std::vector<int64_t>> settled;
};

/// A role saved before the event kept its record of the rounds settled comes in after the first round's end (day 11):
/// it is settled for the round only if the round ended after the role last left, which the end that the event gives
/// tells; where it gives none, only a round that began after the role left is surely one.
TEST_F(EventEnds, ARoleSavedWithoutTheRecordIsSettledOnlyForARoundThatEndedAfterItLeft) {
    moveTo(11);
    const int64_t start = *lastEnded();
    struct Case {
        const char* shape;
        /// When the role last left the game, 0 for never.
        int64_t left;
        bool knowsTheEnd, isSettled;
    };
    const Case cases[] = {
        {"never left", 0, true, true},
        {"left before the round began", start - 1, true, true},
        {"left while the round ran", endOf(start) - 1, true, true},
        {"left after the round had ended", endOf(start), true, false},
        {"left before the round began, no end given", start - 1, false, true},
        {"left while the round ran, no end given", start, false, false},
    };
    int accounts = 0;
    for (const Case& role : cases) {
        settledBy(role.knowsTheEnd);
        Player& player = server.domain<Accounts>().create("saved" + std::to_string(++accounts), {role.shape});
        Roles::of(player).mutable_ext()->set_last_offline_time(role.left);
        LocalPeer peer(server);
        peer.play(player);
        EXPECT_EQ(settled[role.shape], role.isSettled ? std::vector{start} : std::vector<int64_t>{}) << role.shape;
        // Either way the round counts as settled now: the next login settles nothing, the next round's end does.
        LocalPeer again(server);
        again.play(player);
        moveTo(21);
        EXPECT_EQ(settled[role.shape].size(), role.isSettled ? 2u : 1u) << role.shape;
        moveTo(11);
    }
}

}  // namespace

}  // namespace eventEndsTest
