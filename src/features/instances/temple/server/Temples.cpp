/*
 * Runs the temples on the local server, from admission to reward. init registers the steps with
 * Instances as one kind of instance, which covers the maps of the shendian table. admit sets the
 * daily mark that sendChallenges reports, and placeBoss fills the wave that sendBoss reads at the
 * start and after each kill. finish reports the result and pays for a won level.
 */
#include "base/Text.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/common_fb.pb.h"
#include "proto/shendian.pb.h"
#include "tables/monsterVO.h"
#include "tables/shendian.h"

namespace devserver {
namespace {

using Level = gameconfig::shendianRow;

constexpr int DIFFICULTIES = 3;
constexpr int RESULT_CLEARED = 1, RESULT_FAILED = 3;

/// 1 once the role has challenged that difficulty today.
int64_t& challengedToday(Player& player, int64_t difficulty) {
    // A reference into the daily values: admit writes its mark through it.
    return player.daily("temple." + text::number(difficulty));
}

/// The twelve temples: each difficulty once a day, level after level. The ranking is a script.
class Temples : public Domain {
    void init() override {
        on(&Temples::sendChallenges);
        againOnNewDay(&Temples::sendChallenges);
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return gameconfig::shendian().find(mapId).has_value(); },
            .admit = [this](Player& player, int64_t mapId) { return admit(player, gameconfig::shendian().at(mapId)); },
            .plan = placeBoss,
            .started = sendBoss,
            .killed = [](Player& player, InstanceRun& run, int64_t) { sendBoss(player, run); },
            .ended = [this](Player& player, InstanceRun& run) { finish(player, run); },
        });
    }

    void sendChallenges(Player& player, const moxproto::m_shendian_info_tos&) {
        moxproto::m_shendian_info_toc reply;
        // An entry's place tells its difficulty, and 1 means that it is still open. With only the
        // first one challenged the list reads 0, 1, 1.
        for (int difficulty = 1; difficulty <= DIFFICULTIES; ++difficulty)
            reply.add_fighted_list()->set_val(challengedToday(player, difficulty) == 0);
        player.send(reply);
    }

    // Returns 0 to admit, or else the error code of the refusal.
    int admit(Player& player, const Level& level) {
        // Later levels cost neither token nor challenge, but the current run must be won on the
        // map just before: 520002 is open only from a won 520001. This relies on a difficulty's
        // maps having consecutive ids.
        if (level.section_id() > 1) {
            const InstanceRun* run = domain<Instances>().runOf(player);
            return run && run->state == InstanceRun::Won && run->mapId + 1 == level.map() ? 0 : ERR_CONDITION_NOT_MET;
        }
        if (Roles::of(player).attr().level() < level.enter_lv()) return ERR_LEVEL_NOT_ENOUGH;
        int64_t& challenged = challengedToday(player, level.hard_lv());
        if (challenged) return ERR_TIMES_NOT_ENOUGH;
        const config::Item token = level.enter_item();
        // The token is taken after the other checks, so that a refusal for level or day costs
        // nothing, and the day is marked only once the token is gone.
        if (!domain<Bag>().remove(player, token.typeid_, token.num)) return ERR_MATERIAL_NOT_ENOUGH;
        challenged = 1;
        return 0;
    }

    /// Each class has a boss of its own: type, x and y.
    static void placeBoss(Player& player, InstanceRun& run) {
        // A cell such as "52000101|24|30" places one boss of type 52000101 at 24, 30. It must hold
        // all three numbers.
        const std::string column = "monster" + text::number(Roles::of(player).attr().category());
        const auto boss = gameconfig::shendian().at(run.mapId).cell(column).asInts();
        run.waves = {{{boss.at(0), 1, Cell{static_cast<int>(boss.at(1)), static_cast<int>(boss.at(2))}}}};
    }

    static void sendBoss(Player& player, InstanceRun& run) {
        // placeBoss makes a single wave with a single group, so the first is all there is.
        const MonsterGroup& boss = run.waves.front().front();
        moxproto::m_common_fb_boss_list_toc news;
        auto& statistic = *news.add_monster_statistic();
        statistic.set_typeid_(boss.typeId);
        statistic.set_monster_name(gameconfig::monsterVO().at(boss.typeId).displayName());
        statistic.set_max_num(boss.count);
        // The number still alive: 1 at the start and 0 after the kill, which the client takes as
        // the bosses being dead.
        statistic.set_cur_num(boss.count - boss.killed);
        player.send(news);
    }

    void finish(Player& player, const InstanceRun& run) {
        moxproto::m_shendian_result_toc news;
        news.set_result(run.state == InstanceRun::Won ? RESULT_CLEARED : RESULT_FAILED);
        player.send(news);
        // A failed run gets its result but no reward.
        if (run.state != InstanceRun::Won) return;
        const Level level = gameconfig::shendian().at(run.mapId);
        domain<Roles>().addExp(player, level.reward_exp());
        // The item goes by mail when the bag is full.
        if (level.reward_item()) domain<Letters>().giveOrSend(player, {level.reward_item()}, rewardLetters::TEMPLE);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Temples);

}  // namespace devserver
