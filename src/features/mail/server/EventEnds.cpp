#include "features/mail/server/EventEnds.h"

#include "devserver/domains/Roles.h"

namespace devserver {

EventEnds::EventEnds(Server& server, const Owner& owner, std::string key, RoundsOf rounds, Settle settle)
    : EventEnds(
          server, owner, std::move(key),
          [&server, rounds]() -> std::optional<int64_t> {
              const Calendar::Cycle round = server.calendar().cycle(rounds.days);
              if (round.number <= 1) return std::nullopt;
              return round.start - rounds.days * Calendar::SECONDS_A_DAY;
          },
          std::move(settle), [rounds](int64_t start) { return start + rounds.days * Calendar::SECONDS_A_DAY; }) {}

void EventEnds::settleOnce(Player& player) const {
    const auto start = lastEnded_();
    if (!start) return;
    const auto record = player.counters.find(key_);
    if (record == player.counters.end()) {
        player.counters[key_] = *start;
        if (!leftAfterItsEnd(player, *start)) settle_(player, *start);
        return;
    }
    // Only a round later than the one settled: a clock moved back finds an earlier one, which was settled then.
    if (*start <= record->second) return;
    record->second = *start;
    settle_(player, *start);
}

bool EventEnds::leftAfterItsEnd(Player& player, int64_t start) const {
    // 0 for a role that has not left yet, which has played only in this run of the server.
    const int64_t left = Roles::of(player).ext().last_offline_time();
    if (left < start) return false;
    return !endOf_ || left >= endOf_(start);
}

}  // namespace devserver
