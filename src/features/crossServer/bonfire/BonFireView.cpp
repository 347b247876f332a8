/*
 * Shows one bonfire in a panel: build() lays out rows with blank parts and asks the server for the
 * fire, and updateView() fills the blanks from each reply. A reply leads either to a countdown,
 * whose ticks go through showLeft(), or to showSpent(), which the end of the countdown reaches as
 * well. The id taken from the opening request ties replies and removal events to this panel, so
 * those for another id change nothing.
 */
#include "features/crossServer/bonfire/BonFireView.h"

#include "base/Text.h"
#include "game/scene/SceneEvents.h"
#include "proto/cross_bonfire.pb.h"
#include "proto/cross_bonfire.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Colors.h"
#include "ui/notices/Tips.h"
#include "ui/text/MultiLabel.h"

namespace {

// The parts of the rows, counted from 1, the caption first.
constexpr int LIFE_BEFORE = 2, LIFE_TIME = 3, LIFE_AFTER = 4;
// These must match the order of the parts in build(): with interval 5, exp 1200 and grade 30 the
// row reads 每5秒获得1200经验+30修为, the numbers being parts 3, 5 and 7. A part added before one of them
// shifts its index.
constexpr int YIELD_INTERVAL = 3, YIELD_EXP = 5, YIELD_GRADE = 7;
constexpr int LEFT_EXP = 2, LEFT_GRADE = 4;
constexpr int TIMES = 2;

const char* const BON_FIRE_VIEW_RULES[] = {
    "·每天中午12/13点开始，每隔一段时间在万魔岛的随机位置刷出篝火",
    "·站在篝火范围内即可获得大量经验和修为，大篝火可获取收益更多",
    "·每个篝火都只有固定数量经验，与多人分享可能会过早消耗完篝火",
    "·每天都有篝火获取次数上限，请尽量寻找大篝火获取收益",
};

}  // namespace

BonFireView::BonFireView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .bgImg = "#bonFire/bg.png"}), monsterId_(request.id.value_or(0)) {}

void BonFireView::build() {
    setTitleTxt("篝火");
    using ui::color::def1;
    place("life", ui::newMultiLabel(
                      {{"持续时间：", ui::color::def}, {"篝火在", def1}, {"", ui::color::red}, {"后消失", def1}}));
    place("yield", ui::newMultiLabel({{"篝火能量：", ui::color::def},
                                      {"每", def1},
                                      {"", ui::color::green},
                                      {"秒获得", def1},
                                      {"", ui::color::green},
                                      {"经验+", ui::color::green},
                                      {"", ui::color::blue},
                                      {"修为", ui::color::blue}}));
    place("left", ui::newMultiLabel(
                      {{"篝火剩余：", ui::color::def}, {"", def1}, {"经验，", def1}, {"", def1}, {"修为", def1}}));
    place("times", ui::newMultiLabel({{"你今日剩余可获得篝火经验次数：", ui::color::def}, {"1次", ui::color::green}}));
    for (int line = 0; line < 4; ++line)
        place(fmt::format("rule{}", line + 1), ui::newLabel(BON_FIRE_VIEW_RULES[line], 18, ui::color::white));
    listen<EventType::MONSTER_IS_REMOVE>(&BonFireView::onMonsterRemoved);
    // Asked once the rows are placed, since updateView() looks them up by name.
    send::m_cross_bonfire_info_tos(monsterId_);
}

void BonFireView::updateView(const moxproto::m_cross_bonfire_info_toc& info) {
    if (info.monster_id() != monsterId_) return;
    auto& yield = get<MultiLabel>("yield");
    yield.setString(text::number(info.interval()), YIELD_INTERVAL);
    yield.setString(text::number(info.exp()), YIELD_EXP);
    yield.setString(text::number(info.grade()), YIELD_GRADE);
    get<MultiLabel>("times").setString(fmt::format("{}次", info.remain_times()), TIMES);
    auto& left = get<MultiLabel>("left");
    left.setString(text::number(info.remain_exp()), LEFT_EXP);
    left.setString(text::number(info.remain_grade()), LEFT_GRADE);
    // A fire that the server no longer knows comes with these fields unset, so they read as 0 and
    // end here too.
    if (info.life_time() < 1 || info.remain_exp() <= 0 || info.remain_grade() <= 0) return showSpent();
    startCountDown(info.life_time());
}

void BonFireView::startCountDown(int64_t lifeTime) {
    life_.until(lifeTime, {.onSecond = [this](int64_t left) { showLeft(left); }, .onEnd = [this] { showSpent(); }});
    // lifeTime is the server second at which the fire ends, not a duration: an end 100 seconds
    // ahead shows 1分40秒 at once, before the first tick.
    showLeft(lifeTime - gameGlobal().serverTime);
}

void BonFireView::showLeft(int64_t seconds) {
    auto& life = get<MultiLabel>("life");
    // The fixed words are written again each time because showSpent() blanks them, and a later
    // report may start a new countdown.
    life.setString("篝火在", LIFE_BEFORE);
    life.setString(GameUtil::getRankTimeFormat(std::max<int64_t>(seconds, 0)), LIFE_TIME);
    life.setString("后消失", LIFE_AFTER);
}

void BonFireView::showSpent() {
    // A fire can run out of stock with time left; a countdown still running would write over the
    // spent text.
    life_.stop();
    auto& life = get<MultiLabel>("life");
    life.setString("篝火已消失", LIFE_BEFORE);
    life.setString("", LIFE_TIME);
    life.setString("", LIFE_AFTER);
    auto& left = get<MultiLabel>("left");
    left.setString("0", LEFT_EXP);
    left.setString("0", LEFT_GRADE);
}

void BonFireView::onMonsterRemoved(int64_t id) {
    if (id != monsterId_) return;
    showSpent();
    ui::showTip("篝火已消失!");
    close();
}
