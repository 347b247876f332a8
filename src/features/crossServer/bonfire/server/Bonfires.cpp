#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "config/InstanceMaps.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "proto/cross_bonfire.pb.h"

namespace devserver {
namespace {

/// What a bonfire of a kind gives at each gain, and what it holds when it is lit.
struct FireKind {
    int64_t typeId;
    /// Where it burns from the field's arrival cell, clear of the field's bosses.
    Cell offset;
    int64_t exp, grade;
    int64_t stockExp, stockGrade;
};

constexpr FireKind BIG_FIRE{
    .typeId = 40000101, .offset = {0, -4}, .exp = 120000, .grade = 30, .stockExp = 4800000, .stockGrade = 1200};
constexpr FireKind SMALL_FIRE{
    .typeId = 40000102, .offset = {4, 3}, .exp = 60000, .grade = 15, .stockExp = 1200000, .stockGrade = 300};
constexpr const FireKind* FIRE_KINDS[] = {&BIG_FIRE, &SMALL_FIRE};

constexpr int64_t GAIN_INTERVAL = 5, LIFE_SECONDS = 10 * 60, RELIGHT_SECONDS = 2 * 60;
/// How many cells from the fire a role may stand and still gain by it.
constexpr int REACH = 3;
constexpr int64_t GAINS_A_DAY = 20;
constexpr const char* GAINS_TODAY = "bonfire.gains";

}  // namespace

/// The bonfires of the devil island's field: a big and a small one burn near its arrival cell, each with a stock of
/// experience and cultivation and a life of ten minutes. Every few seconds each role within reach of a fire gains its
/// share of the stock while it has gains left today; a fire whose stock or life runs out leaves the map, and another of
/// its kind is lit in its place a while later. The role's experience grows by what it gains; the cultivation is only
/// counted off the stock.
class Bonfires : public Domain {
    struct Fire {
        Handle<MapCopy> copy;
        const FireKind* kind = nullptr;
        Cell cell;
        int64_t endsAt = 0;
        int64_t exp = 0, grade = 0;
        int64_t nextGainAt = 0;
    };
    struct Unlit {
        Handle<MapCopy> copy;
        const FireKind* kind = nullptr;
        int64_t at = 0;
    };

    void init() override {
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            if (copy.mapId != DEVIL_ISLAND_FIELD_MAP_ID) return;
            for (const FireKind* kind : FIRE_KINDS) light(copy, *kind);
        });
        on(&Bonfires::info);
    }

    bool needsTick() const override { return !(fires_.empty() && unlit_.empty()) && server().atEvery(1); }

    void tick(double) override {
        for (auto each = fires_.begin(); each != fires_.end();) {
            Fire& fire = each->second;
            if (!fire.copy) {
                each = fires_.erase(each);
                continue;
            }
            if (fire.nextGainAt <= now()) warm(fire);
            if (burning(fire)) {
                ++each;
                continue;
            }
            fire.copy->removeMonster(each->first);
            unlit_.push_back({.copy = fire.copy, .kind = fire.kind, .at = now() + RELIGHT_SECONDS});
            each = fires_.erase(each);
        }
        std::erase_if(unlit_, [](const Unlit& unlit) { return !unlit.copy; });
        for (auto each = unlit_.begin(); each != unlit_.end();) {
            if (each->at > now()) {
                ++each;
                continue;
            }
            const Unlit due = *each;
            each = unlit_.erase(each);
            light(*due.copy, *due.kind);
        }
    }

    void light(MapCopy& copy, const FireKind& kind) {
        const Cell arrival = Maps::arrivalCell(copy.mapId);
        const Cell place = copy.nearestFreeCell({arrival.x + kind.offset.x, arrival.y + kind.offset.y});
        const auto& monster =
            copy.addMonster(kind.typeId, place, [](moxproto::p_map_monster& record) { record.set_is_bonfire(true); });
        fires_[monster.monsterid()] = {.copy = copy,
                                       .kind = &kind,
                                       .cell = place,
                                       .endsAt = now() + LIFE_SECONDS,
                                       .exp = kind.stockExp,
                                       .grade = kind.stockGrade,
                                       .nextGainAt = now() + GAIN_INTERVAL};
    }

    bool burning(const Fire& fire) const { return fire.endsAt > now() && fire.exp > 0 && fire.grade > 0; }

    /// Each role within reach with gains left takes its share, as long as the stock lasts.
    void warm(Fire& fire) {
        fire.nextGainAt = now() + GAIN_INTERVAL;
        for (const auto& [id, player] : fire.copy->players) {
            if (!burning(fire)) return;
            const Cell at = domain<Maps>().cellOf(*player);
            if (std::max(std::abs(at.x - fire.cell.x), std::abs(at.y - fire.cell.y)) > REACH) continue;
            int64_t& gains = player->daily(GAINS_TODAY);
            if (gains >= GAINS_A_DAY) continue;
            ++gains;
            const int64_t exp = std::min(fire.kind->exp, fire.exp);
            fire.exp -= exp;
            fire.grade -= std::min(fire.kind->grade, fire.grade);
            domain<Roles>().addExp(*player, exp);
        }
    }

    /// A fire that is no longer there reads as burnt out.
    void info(Player& player, const moxproto::m_cross_bonfire_info_tos& request) {
        moxproto::m_cross_bonfire_info_toc reply;
        reply.set_monster_id(request.monster_id());
        reply.set_remain_times(std::max<int64_t>(GAINS_A_DAY - player.daily(GAINS_TODAY), 0));
        if (const auto fire = fires_.find(request.monster_id()); fire != fires_.end()) {
            const Fire& burning = fire->second;
            reply.set_interval(GAIN_INTERVAL);
            reply.set_exp(burning.kind->exp);
            reply.set_grade(burning.kind->grade);
            reply.set_remain_exp(burning.exp);
            reply.set_remain_grade(burning.grade);
            reply.set_life_time(burning.endsAt);
        }
        player.send(reply);
    }

    /// The fires burning, by their element's id.
    std::map<int64_t, Fire> fires_;
    /// The kinds waiting to be lit again on their copy.
    std::vector<Unlit> unlit_;
};

DEVSERVER_DOMAIN(Bonfires);

}  // namespace devserver
