#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "devserver/core/Player.h"
#include "devserver/core/Server.h"

namespace devserver {

/// The end of an event whose rewards left unclaimed then come by mail: each role is settled once for each round of the
/// event that has ended, as the day turns past its last day while the role plays, or as the role comes into the game
/// after it. A round is known by its start (the midnight of its first day); the role keeps the start of the round it
/// was last settled for under the event's key, so a second end of the same round (the clock moved back and on again)
/// or a reconnect settles nothing more. A role made after a round ended took no part in it (`skipEnded`). A role saved
/// before its record was kept is settled for the round only if the round ended after the role last left the game:
/// one that it came in after ended long before, and its letters would come out of nowhere.
class EventEnds {
public:
    /// The start of the event's round that ended last, or nothing while none has.
    using LastEnded = std::function<std::optional<int64_t>()>;
    /// Mails the role what it reached in the round of that start and left unclaimed, and counts it claimed.
    using Settle = std::function<void(Player&, int64_t start)>;
    /// The end of the round of that start: the first second after its last day. Without it, a role saved before the
    /// record is settled only for a round that began after the role last left.
    using EndOf = std::function<int64_t(int64_t start)>;

    EventEnds(Server& server, const Owner& owner, std::string key, LastEnded lastEnded, Settle settle, EndOf endOf = {})
        : key_(std::move(key)), lastEnded_(std::move(lastEnded)), settle_(std::move(settle)), endOf_(std::move(endOf)) {
        server.entered.connect(owner, [this](Player& player) { settleOnce(player); });
        server.changed.connect(owner, [this](Player& player, News subject) {
            if (subject == News::Day) settleOnce(player);
        });
    }
    /// An event that runs in rounds of that many days from the opening day, one after another.
    struct RoundsOf {
        int64_t days;
    };
    EventEnds(Server& server, const Owner& owner, std::string key, RoundsOf rounds, Settle settle);
    EventEnds(const EventEnds&) = delete;
    EventEnds& operator=(const EventEnds&) = delete;

    /// For the domain's `onCreate`: the rounds that have ended already are none of the new role's.
    void skipEnded(Player& player) const {
        if (const auto start = lastEnded_()) player.counters[key_] = *start;
    }

private:
    void settleOnce(Player& player) const;
    /// Whether the role, saved without the record, left the game after the round of that start had ended.
    bool leftAfterItsEnd(Player& player, int64_t start) const;

    std::string key_;
    LastEnded lastEnded_;
    Settle settle_;
    EndOf endOf_;
};

}  // namespace devserver
