/*
 * Draws the three side panels from the model's reports: each `build` watches one field and redraws
 * when it changes. The thunder land and the abyss share a table of bosses, whose rows show either
 * a countdown or a state word. The field's panel has fixed lines instead, each with its own slot
 * in `counts_`, so one line's count can be stopped or replaced without touching the others.
 * Reported times are moments on the server's clock, and the time left is worked out against
 * `now()`.
 */
#include "features/crossServer/devilIsland/DevilIslandViews.h"

#include <fmt/format.h>

#include "features/crossServer/devilIsland/DevilIslandModel.h"
#include "game/scene/SkillModule.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/monsterVO.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/lists/TableView.h"
#include "ui/text/CountDownLabel.h"

namespace {

// Must not exceed the boss slots that `Slot` reserves, or `showBoss` would index past `counts_`.
constexpr int BOSS_LINES = 4;
constexpr int TRAVELLER_HERE = 1;

struct StateWord {
    const char* text;
    Color color;
};

// A state outside these three gives no word, and the row's state then stays blank.
std::optional<StateWord> stateWord(int state) {
    switch (state) {
        case DEVIL_BOSS_NOT_SPAWNED: return StateWord{"未刷新", ui::color::red};
        case DEVIL_BOSS_KILLABLE: return StateWord{"可击杀", ui::color::green};
        case DEVIL_BOSS_KILLED: return StateWord{"已击杀", ui::color::red};
        default: return std::nullopt;
    }
}

std::string bossName(int64_t typeId) {
    const auto row = gameconfig::monsterVO().find(typeId);
    return row ? row->displayName() : "";
}

int64_t now() {
    return gameGlobal().serverTime;
}

std::string timeText(int64_t seconds) {
    return GameUtil::secondFormatTime(std::max<int64_t>(0, seconds));
}

}  // namespace

void DevilBossListView::updateView(const std::vector<moxproto::p_devil_boss>& bosses) {
    // An empty list keeps the rows already shown.
    if (bosses.empty()) return;
    // A local copy, so that the callbacks kept by the list need not hold `this`.
    const bool walks = walksToBosses_;
    auto& list = placeOnce("list", [walks] {
        return ui::newList<moxproto::p_devil_boss>(
            {.cell = "DevilBossListView.row", .scrollBar = true},
            [walks](TableCell& row, const moxproto::p_devil_boss& boss) {
                // The click handler holds its own copy of the boss, so the name is placed again
                // with each update; otherwise a tap would judge by an outdated state.
                row.place("name", Node::make<LblBtnLineView>(LblBtnLineOptions{
                                      .text = bossName(boss.typeid_()), .fontSize = 17, .onClick = [walks, boss] {
                                          if (walks && boss.state() == DEVIL_BOSS_KILLABLE)
                                              SkillModule::findMonster(boss.typeid_());
                                      }}));
                const auto monster = gameconfig::monsterVO().find(boss.typeid_());
                row.setText("level", monster && monster->level() > 0 ? fmt::format("({}级)", monster->level()) : "");
                auto& time = row.placeOnce("time", [] {
                    return CountDownLabel::lasting(
                        0, {.endedText = GameUtil::secondFormatTime(0), .timeColor = ui::color::red});
                });
                const auto word = stateWord(boss.state());
                // Any time above 0 wins over the state word, even one already past, which reads as
                // zero.
                const bool counting = boss.time() > 0;
                row.setText("state", !counting && word ? word->text : "", word ? word->color : ui::color::red);
                time.setVisible(counting);
                if (counting)
                    time.startUntil(boss.time());
                else
                    time.stop();
            });
    });
    list.show(bosses);
}

void CsWanmoRizAvoBossView::build() {
    watch(DevilIslandModel::getInstance().thunder, [this](const moxproto::m_cross_devil_thunder_info_toc& thunder) {
        updateView({thunder.boss_list().begin(), thunder.boss_list().end()});
    });
}

void CsWanmoShenyuanFbView::build() {
    watch(DevilIslandModel::getInstance().abyss, [this](const moxproto::m_cross_devil_abyss_info_toc& abyss) {
        updateView(abyss.has_boss_info() ? std::vector{abyss.boss_info()} : std::vector<moxproto::p_devil_boss>{});
    });
}

void WanMoDaoFbMsgView::build() {
    for (const char* line : {"big", "small"}) setText(fmt::format("{}Value", line), "剩余", ui::color::green);
    setText("travellerCaption", "目前状态：");
    setText("travellerValue", "存活", ui::color::green);
    watch(DevilIslandModel::getInstance().mission, [this](const moxproto::m_cross_devil_mission_toc& mission) {
        // An empty report is what the field holds after a reset. Drawn, it would replace the words
        // set above with 剩余0个 for both bonfires, as a return time of 0 is already past.
        if (mission.ByteSizeLong() > 0) updateView(mission);
    });
}

void WanMoDaoFbMsgView::updateView(const moxproto::m_cross_devil_mission_toc& mission) {
    showBonfire(BIG_BONFIRE, "big", mission.big_bonfire_status(), mission.big_bonfire_remain(),
                mission.big_bonfire_reborn());
    showBonfire(SMALL_BONFIRE, "small", mission.little_bonfire_status(), mission.little_bonfire_remain(),
                mission.little_bonfire_reborn());
    showTraveller(mission.npc_status(), mission.npc_time());
    std::vector<moxproto::p_devil_boss> bosses(mission.boss_list().begin(), mission.boss_list().end());
    // Ordering by type id gives the bosses the same lines however the server orders them.
    std::ranges::stable_sort(bosses, {}, &moxproto::p_devil_boss::typeid_);
    for (int line = 1; line <= BOSS_LINES && line <= std::ssize(bosses); ++line) showBoss(line, bosses[line - 1]);
}

void WanMoDaoFbMsgView::showBonfire(Slot slot, const std::string& line, int status, int remain, int64_t reborn) {
    const std::string value = line + "Value";
    if (status > 0) {
        // A count still running from an earlier report would overwrite this text at its next
        // second.
        counts_[slot].stop();
        setText(value, fmt::format("剩余{}个", remain), ui::color::green);
        return;
    }
    countTo(
        slot, reborn, [this, value](int64_t left) { setText(value, timeText(left), ui::color::red); },
        [this, value] { setText(value, "剩余0个", ui::color::green); });
}

void WanMoDaoFbMsgView::showTraveller(int status, int64_t time) {
    // Restores the caption too, because the countdown changes it.
    const auto here = [this](const char* word) {
        setText("travellerCaption", "目前状态：");
        setText("travellerValue", word, ui::color::green);
    };
    if (status == TRAVELLER_HERE) {
        counts_[TRAVELLER].stop();
        return here("存活");
    }
    setText("travellerCaption", "下次刷新：");
    countTo(
        TRAVELLER, time, [this](int64_t left) { setText("travellerValue", timeText(left), ui::color::red); },
        [here] { here("存在"); });
}

void WanMoDaoFbMsgView::showBoss(int line, const moxproto::p_devil_boss& boss) {
    const Slot slot = static_cast<Slot>(BOSS1 + line - 1);
    const std::string state = fmt::format("boss{}State", line);
    setText(fmt::format("boss{}Name", line), bossName(boss.typeid_()) + "：");
    const auto alive = [this, state] { setText(state, "存活", ui::color::green); };
    // Here 0 means alive; any other state counts to the boss's time, and a time already past shows
    // it alive at once.
    if (boss.state() == 0) {
        counts_[slot].stop();
        return alive();
    }
    countTo(
        slot, boss.time(), [this, state](int64_t left) { setText(state, timeText(left), ui::color::red); }, alive);
}

void WanMoDaoFbMsgView::countTo(Slot slot, int64_t end, std::function<void(int64_t)> onSecond,
                                std::function<void()> onEnd) {
    Deadline& count = counts_[slot];
    // Nothing is left to wait for: the slot's former count is stopped, so it cannot write over
    // what `onEnd` shows.
    if (end <= now()) {
        count.stop();
        return onEnd();
    }
    // Called before the move below, which leaves `onSecond` unusable. With an end 65 seconds ahead
    // the line reads 00:01:05 immediately.
    onSecond(end - now());
    count.until(end, {.onSecond = std::move(onSecond), .onEnd = std::move(onEnd)});
}
