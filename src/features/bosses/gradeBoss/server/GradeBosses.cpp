#include <algorithm>

#include "config/derived/Bosses.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Switches.h"
#include "proto/chat.pb.h"
#include "proto/grade_boss.pb.h"

namespace devserver {
namespace {

constexpr int64_t REBIRTH_CHALLENGES_A_DAY = 1;
constexpr int REBIRTH_BOSS_KILLED = 1, REBIRTH_BOSS_DEFEATED = 2;
constexpr int REBIRTH_REWARD_MULTIPLIED = 2;
/// The multiplied claim's times, as the claim box offers them: five while the celebration (庆典活动) runs, else three.
constexpr int64_t REBIRTH_REWARD_TIMES = 3, REBIRTH_REWARD_TIMES_IN_CELEBRATION = 5;
constexpr const char* REBIRTH_CHALLENGES = "gradeBoss.challenges";

bool isRebirthBossMap(int64_t mapId) {
    return gameconfig::zhuansheng_bossByMap().contains(mapId);
}

/// The rebirth boss: a challenge a day on the first map of the table, alone against the map's boss within its time.
/// The kill, or the time running out, is told by its own message, on which the client offers the reward or the ways
/// to grow stronger. The kill's experience is claimed once, plain or multiplied for the row's ingots.
class GradeBosses : public Domain {
    void init() override {
        on(&GradeBosses::info);
        againOnNewDay(&GradeBosses::info);
        on(&GradeBosses::fetch);
        domain<Instances>().addKind({
            .covers = isRebirthBossMap,
            .admit =
                [](Player& player, int64_t) {
                    return player.daily(REBIRTH_CHALLENGES) < REBIRTH_CHALLENGES_A_DAY ? 0 : ERR_TIMES_NOT_ENOUGH;
                },
            .started = [](Player& player, InstanceRun&) { ++player.daily(REBIRTH_CHALLENGES); },
            .ended =
                [](Player& player, InstanceRun& run) {
                    moxproto::m_grade_boss_result_toc news;
                    news.set_result(run.state == InstanceRun::Won ? REBIRTH_BOSS_KILLED : REBIRTH_BOSS_DEFEATED);
                    player.send(news);
                },
        });
    }

    // Told as the role comes into the game, so that the boss hall's rebirth tab shows its dot by today's challenges
    // before the tab is first opened.
    void onEnterGame(Player& player) override { info(player, {}); }

    void info(Player& player, const moxproto::m_grade_boss_info_tos&) {
        moxproto::m_grade_boss_info_toc reply;
        reply.set_map_id((*gameconfig::zhuansheng_boss().begin()).map());
        reply.set_left_times(static_cast<int32_t>(player.leftToday(REBIRTH_CHALLENGES, REBIRTH_CHALLENGES_A_DAY)));
        player.send(reply);
    }

    int64_t multipleNow() const {
        return domain<Switches>().isOn(ActIconConstant::QINGDIAN_ACTIVITY) ? REBIRTH_REWARD_TIMES_IN_CELEBRATION
                                                                           : REBIRTH_REWARD_TIMES;
    }

    /// Unanswered while there is nothing to claim; the multiplied claim costs the ingots that the claim box shows
    /// (bound ones first), and where they lack it is refused in words and stays offered.
    void fetch(Player& player, const moxproto::m_grade_boss_fetch_tos& request) {
        InstanceRun* run = domain<Instances>().runOf(player);
        if (!run || run->state != InstanceRun::Won || run->rewarded || !isRebirthBossMap(run->mapId)) return;
        const auto& row = gameconfig::zhuansheng_bossByMap().at(run->mapId);
        const bool multiplied = request.type() == REBIRTH_REWARD_MULTIPLIED;
        Roles& roles = domain<Roles>();
        if (multiplied && roles.pay(player, MONEY_TYPE_BSILVER, row.jieri_mult()) != 0) {
            moxproto::m_chat_in_channel_toc tip;
            tip.set_reason("元宝不足");
            return player.send(tip);
        }
        roles.addExp(player, row.reward_exp() * (multiplied ? multipleNow() : 1));
        run->rewarded = true;
        player.send(moxproto::m_grade_boss_fetch_toc());
    }
};

}  // namespace

DEVSERVER_DOMAIN(GradeBosses);

}  // namespace devserver
