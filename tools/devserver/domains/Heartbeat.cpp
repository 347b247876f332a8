/*
 * Sends clients the server's time and merge flag: on request, on connection, and to the whole game
 * when a command moves the clock, the merge switch changes or a tick finds another date. `day_`
 * holds the date last told, and comparing it with today's is what asks for a tick.
 */
#include "base/Text.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Switches.h"
#include "proto/system.pb.h"

namespace devserver {
namespace {

constexpr int64_t MOST_DAYS = 9999, MINUTES_AN_HOUR = 60, SECONDS_A_MINUTE = 60;

/// "HH:MM", or "HH:MM:SS", in seconds after midnight.
int64_t timeOfDay(const std::string& text) {
    // "13:05" gives (13 * 60 + 5) * 60 = 47100; missing seconds count as 0.
    const GameMaster::Arguments pieces(text::split(text, ":"));
    if (pieces.size() != 2 && pieces.size() != 3) throw GameMaster::Refusal{"时间应为 HH:MM"};
    const int64_t hours = pieces.number(0, 23), minutes = pieces.number(1, MINUTES_AN_HOUR - 1);
    const int64_t seconds = pieces.size() == 3 ? pieces.number(2, SECONDS_A_MINUTE - 1) : 0;
    return (hours * MINUTES_AN_HOUR + minutes) * SECONDS_A_MINUTE + seconds;
}

/// Keeps the clients' clocks set and tells them whether the server has been merged. When the day turns, by the clock
/// or by a developer's `day` or `time`, every role hears the news `News::Day`.
class Heartbeat : public Domain {
    void init() override {
        on(&Heartbeat::beat);
        // Without this start value the first tick check would take the server's start for a change
        // of day.
        day_ = today();
        GameMaster& commands = domain<GameMaster>();
        commands.add({"day N", "moves the clock by whole days, so that today is day N since the opening"},
                     [this](Player&, const GameMaster::Arguments& a) {
                         // The bound handed over is the upper one, so day 0 has to be turned away
                         // separately.
                         const int64_t day = a.number(1, MOST_DAYS);
                         if (day < 1) throw GameMaster::Refusal{"开服第一天为 1"};
                         server().calendar().setServerDay(static_cast<int>(day));
                         tellEveryone();
                     });
        commands.add({"time HH:MM[:SS]", "moves the clock within today"},
                     [this](Player&, const GameMaster::Arguments& a) {
                         server().calendar().setTimeOfDay(static_cast<int>(timeOfDay(a.word(1))));
                         tellEveryone();
                     });
        domain<Switches>().mergedChanged.connect(*this, [this] { tellEveryone(); });
    }

    // A beat needs only the session, so the clock is set without a Player; the request is empty
    // because `beat` ignores it.
    void onConnect(Session& session) override { beat(session, {}); }

    // `tellEveryone` stores the new date, so one tick is enough to end the need for more.
    bool needsTick() const override { return today() != day_; }
    void tick(double) override { tellEveryone(); }

    void beat(Session& session, const moxproto::m_system_heartbeat_tos&) {
        moxproto::m_system_heartbeat_toc reply;
        reply.set_server_time(now());
        reply.set_is_merge(domain<Switches>().isMerged());
        session.send(reply);
    }

    void tellEveryone() {
        const bool newDay = std::exchange(day_, today()) != day_;
        for (Player* player : server().playersInGame()) {
            // The clock goes out ahead of the news, so that what listeners send in answer to it
            // reaches a client whose time is already right.
            beat(*player->session, {});
            if (newDay) server().changed.emit(*player, News::Day);
        }
    }

    int64_t day_ = 0;
};

DEVSERVER_DOMAIN(Heartbeat);

}  // namespace
}  // namespace devserver
