#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/domains/Roles.h"
#include "features/mail/server/EventEnds.h"
#include "features/mail/server/Letters.h"
#include "support/Sandbox.h"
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

/// The same through the role's file, as a run before the record wrote it: the veteran, made on day 12, spent past the
/// first consumption gift of the celebration's week (days 8 to 14), whose letter comes when it next comes in after the
/// week, in a later run, only if it left before the week had ended.
TEST(EventEndsOfASavedRole, AFileWithoutTheRecordHasLettersOnlyForARoundThatEndedAfterTheRoleLeft) {
    struct Case {
        const char* shape;
        /// The server day the role last left on, at one in the morning.
        int leftOn;
        bool isMailed;
    };
    for (const Case& role : {Case{"left during the week", 12, true}, Case{"left after its end", 15, false}}) {
        const ServerOptions options{.dataFolder = scratchFolder() / std::to_string(role.leftOn), .openingDay = 12};
        {
            Server earlier(options);
            Player& veteran = earlier.domain<Accounts>().veteran();
            std::erase_if(veteran.counters,
                          [](const auto& count) { return count.first.find(".settled") != std::string::npos; });
            const int64_t left = earlier.calendar().openedTime() + (role.leftOn - 1) * Calendar::SECONDS_A_DAY + 3600;
            Roles::of(veteran).mutable_ext()->set_last_offline_time(left);
        }
        Server later(options);
        Player* veteran = later.findPlayerByAccount("veteran");
        ASSERT_TRUE(veteran);
        ASSERT_EQ(later.domain<GameMaster>().run(*veteran, "day 16"), "");
        LocalPeer peer(later);
        peer.play(*veteran);
        const auto& letters = Letters::inbox(*veteran).letters();
        EXPECT_EQ(std::ranges::count(letters, std::string("消费送礼"), &moxproto::p_letter::title),
                  role.isMailed ? 1 : 0)
            << role.shape;
    }
}

}  // namespace

}  // namespace eventEndsTest
