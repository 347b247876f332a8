#include <map>
#include <string>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/codes/HallOfFameResults.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/halloffame_fb.pb.h"
#include "tables/hallOfFameVO.h"

namespace devserver {
namespace {

using Stage = gameconfig::hallOfFameVORow;

constexpr int64_t CHALLENGES_A_DAY = 3;
constexpr const char* PLACE = "hallOfFame.place";
constexpr const char* CHALLENGES = "hallOfFame.challenges";

/// The fastest clear of a stage on this server.
struct Record {
    int64_t roleId = 0;
    std::string name;
    int64_t seconds = 0;
};

std::optional<Stage> stageAt(int64_t place) {
    for (const Stage stage : gameconfig::hallOfFameVO())
        if (stage.arrayOrder() == place) return stage;
    return std::nullopt;
}

bool isStageMap(int64_t mapId) {
    for (const Stage stage : gameconfig::hallOfFameVO())
        if (stage.mapid() == mapId) return true;
    return false;
}

/// The highest place that the role may challenge: one past the last it cleared.
int64_t& currentPlace(Player& player) {
    int64_t& place = player.counters[PLACE];
    if (place < 1) place = 1;
    return place;
}

/// The hall-of-fame trial: one stage after another, each alone against its boss in an instance, a few challenges a
/// day; the fastest clear of each stage is the server's record.
class HallOfFameTrial : public Domain {
    void init() override {
        on(&HallOfFameTrial::info);
        on(&HallOfFameTrial::enter);
        on(&HallOfFameTrial::quit);
        on(&HallOfFameTrial::reward);
        on(&HallOfFameTrial::check);
        on(&HallOfFameTrial::trust);
        // The stage that the role's trial last asked for is told again, with the new day's challenges.
        server().changed.connect(*this, [this](Player& player, News subject) {
            const auto asked = lastAsked_.find(player.id);
            if (subject != News::Day || asked == lastAsked_.end()) return;
            moxproto::m_halloffame_fb_info_tos request;
            request.set_mission_id(asked->second);
            info(player, request);
        });
        domain<Instances>().addKind({
            .covers = isStageMap,
            .plan = [this](Player& player, InstanceRun& run) { plan(player, run); },
            .ended = [this](Player& player, InstanceRun& run) { finish(player, run); },
        });
        // A record for the first stage, so that the holder's menu has someone to offer.
        records_[1] = {.roleId = 90001, .name = "凌霄剑客", .seconds = 95};
    }

    void onCreateVeteran(Player& player) override { player.counters[PLACE] = 3; }
    void onLogout(Player& player) override { lastAsked_.erase(player.id); }

    void info(Player& player, const moxproto::m_halloffame_fb_info_tos& request) {
        lastAsked_[player.id] = request.mission_id();
        const int64_t current = currentPlace(player);
        const auto stage =
            request.mission_id() == 0 ? stageAt(current) : gameconfig::hallOfFameVO().find(request.mission_id());
        if (!stage) return player.send(moxproto::m_halloffame_fb_info_toc());
        moxproto::m_halloffame_fb_info_toc reply;
        reply.set_mission_id(stage->id());
        reply.set_status(stage->arrayOrder() < current ? HALL_OF_FAME_WON : 0);
        const int64_t left = player.leftToday(CHALLENGES, CHALLENGES_A_DAY);
        reply.set_remain_times(static_cast<int32_t>(left));
        reply.set_has_challenge(stage->arrayOrder() <= current && left > 0);
        if (const auto* record = findIn(records_, stage->id())) {
            reply.set_fame_role_id(record->roleId);
            reply.set_fame_role_name(record->name);
            reply.set_fame_use_time(record->seconds);
        }
        player.send(reply);
    }

    void enter(Player& player, const moxproto::m_halloffame_fb_enter_tos& request) {
        const auto stage = gameconfig::hallOfFameVO().find(request.mission_id());
        if (!stage || stage->arrayOrder() > currentPlace(player))
            return refuse<moxproto::m_halloffame_fb_enter_toc>(player, ERR_CONDITION_NOT_MET);
        if (Roles::of(player).attr().level() < stage->level())
            return refuse<moxproto::m_halloffame_fb_enter_toc>(player, ERR_LEVEL_NOT_ENOUGH);
        if (player.daily(CHALLENGES) >= CHALLENGES_A_DAY)
            return refuse<moxproto::m_halloffame_fb_enter_toc>(player, ERR_TIMES_NOT_ENOUGH);
        stages_[player.id] = stage->id();
        if (const int refusal = domain<Instances>().enter(player, stage->mapid())) {
            stages_.erase(player.id);
            return refuse<moxproto::m_halloffame_fb_enter_toc>(player, refusal);
        }
        ++player.daily(CHALLENGES);
        moxproto::m_halloffame_fb_enter_toc reply;
        reply.set_mission_id(stage->id());
        player.send(reply);
    }

    void quit(Player& player, const moxproto::m_halloffame_fb_quit_tos&) {
        stages_.erase(player.id);
        domain<Instances>().leave(player);
        player.send(moxproto::m_halloffame_fb_quit_toc());
    }

    /// The first-clear reward of a stage, once.
    void reward(Player& player, const moxproto::m_halloffame_fb_reward_tos& request) {
        const auto stage = gameconfig::hallOfFameVO().find(request.mission_id());
        if (!stage || stage->arrayOrder() >= currentPlace(player))
            return refuse<moxproto::m_halloffame_fb_reward_toc>(player, ERR_CONDITION_NOT_MET);
        int64_t& rewarded = player.counters["hallOfFame.rewarded." + text::number(stage->id())];
        if (rewarded == 0 && stage->reward1() != 0)
            // Sent once on the victory, it is not asked for again: a full bag's reward comes by mail.
            domain<Letters>().giveOrSend(player, {config::Item{stage->reward1(), std::max<int64_t>(stage->num1(), 1)}},
                                         rewardLetters::HALL_OF_FAME);
        rewarded = 1;
        player.send(moxproto::m_halloffame_fb_reward_toc());
    }

    /// The stages ask for no strength checks.
    void check(Player& player, const moxproto::m_halloffame_fb_check_tos&) {
        player.send(moxproto::m_halloffame_fb_check_toc());
    }

    void trust(Player& player, const moxproto::m_halloffame_fb_trust_tos&) {
        player.send(moxproto::m_halloffame_fb_trust_toc());
    }

    /// The stage's boss for the role's class, where the stage says.
    void plan(Player& player, InstanceRun& run) {
        const auto* missionId = findIn(stages_, player.id);
        if (!missionId) return;
        const Stage stage = gameconfig::hallOfFameVO().at(*missionId);
        const int category = Roles::of(player).attr().category();
        const int64_t boss = category == 2 ? stage.mid2() : category == 3 ? stage.mid3() : stage.mid1();
        run.waves = {{{boss, 1, Cell{static_cast<int>(stage.tx()), static_cast<int>(stage.ty())}}}};
    }

    void finish(Player& player, const InstanceRun& run) {
        const auto* missionId = findIn(stages_, player.id);
        if (!missionId) return;
        const Stage stage = gameconfig::hallOfFameVO().at(*missionId);
        moxproto::m_halloffame_fb_status_toc news;
        news.set_mission_id(stage.id());
        news.set_time(now() - run.startedAt);
        if (run.state != InstanceRun::Won) {
            news.set_status(HALL_OF_FAME_FAILED);
            return player.send(news);
        }
        int64_t& current = currentPlace(player);
        const bool first = stage.arrayOrder() == current;
        if (first) ++current;
        news.set_status(first ? HALL_OF_FAME_WON_FIRST : HALL_OF_FAME_WON);
        Record& record = records_[stage.id()];
        if (record.roleId == 0 || news.time() < record.seconds) record = {player.id, player.name, news.time()};
        player.send(news);
    }

    std::map<int64_t, Record> records_;
    /// By role: the stage of its last question, 0 for the current one.
    std::map<int64_t, int64_t> lastAsked_;
    /// The stage that each role is fighting, by role.
    std::map<int64_t, int64_t> stages_;
};

}  // namespace

DEVSERVER_DOMAIN(HallOfFameTrial);

}  // namespace devserver
