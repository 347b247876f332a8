/*
 * Draws the temple boss's page in the hub, the side panel inside the temple and a countdown in
 * picture digits. The hub page is put together in one pass from config tables and a figure id
 * taken from the model. The side panel first fills its labels with placeholders, then watches the
 * model's m_data; fleshView overwrites just the parts that the message carries. A touch on the
 * current boss's name runs goToBosses, which sends the player to the boss's cell.
 */
#include "features/crossEvents/templeBoss/Cs_FamilyBossViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/crossEvents/templeBoss/Cs_FamilyBossModel.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "features/instances/runtime/BossController.h"
#include "game/animation/Figures.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SkillModule.h"
#include "game/util/Names.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/Helper.h"
#include "runtime/util/Durations.h"
#include "tables/activity.h"
#include "tables/crossEtc.h"
#include "tables/cross_magic.h"
#include "tables/monsterVO.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/lists/ScrollText.h"
#include "ui/notices/GuideTip.h"

namespace {

// TEMPLE_ROW is a key of the cross_magic table and TEMPLE_EVENT one of crossEtc, so the two can't
// stand in for each other.
constexpr int64_t TEMPLE_ROW = Cs_FamilyBossModel::TEMPLE_ROW, TEMPLE_EVENT = 6;
constexpr int64_t TIME_SLOTS[] = {72, 73};
// Wider than TIME_SLOTS: 74 also brings up the guide's bubble but gets no line in the schedule.
constexpr int64_t GUIDED_ACTIVITIES[] = {72, 73, 74};
constexpr const char* NUMERALS[] = {"一", "二", "三", "四", "五", "六", "七"};
constexpr double FIGURE_DELAY = 0.4;
/// The guide's bubble stands above the enter button's end, in the scenery between the figure and the boxes of the
/// introduction and the drops, clear of both.
constexpr Vec2 GUIDE_BUBBLE_OFFSET{-24, 0};
constexpr int64_t TIP_FROM = 9;
constexpr Cell BOSS_CELL{41, 53};
constexpr Color KILLED_GREY{173, 173, 173};

// The words and the line under them are coloured apart; the next boss is plain text and uses
// `color` alone.
struct BossLook {
    Color color;
    Color line;
};

/// By the boss's state, 1 to 3; another state keeps the text's colour.
BossLook lookOf(int state) {
    // The local server sends 1 for a boss still to come, 2 for one standing and 3 for one killed,
    // so there the next boss is red and the current one turns from green to grey when it dies.
    switch (state) {
        case 1: return {ui::color::red, {221, 69, 98}};
        case 2: return {ui::color::green, {83, 233, 43}};
        case 3: return {ui::color::grey, KILLED_GREY};
        default: return {ui::color::caption, {35, 227, 66}};
    }
}

// A monster with level 80 in the table reads "name(80级)"; without a row the level is unknown and
// the bare name has to do.
std::string bossName(int64_t monsterId) {
    const auto row = gameconfig::monsterVO().find(monsterId);
    if (!row) return GameUtil::getMonsterName(monsterId);
    return fmt::format("{}({}级)", row->displayName(), row->level());
}

// Days {1, 3} give "每周一、三：" and then start-end. An activity missing from the table gives an empty
// string.
std::string scheduleLine(int64_t activityId) {
    const auto row = gameconfig::activity().find(activityId);
    if (!row) return "";
    const auto days = row->openDay();
    std::string when = "每天：";
    // False for an empty list as well as for one of zeros, so both read as every day.
    if (std::ranges::any_of(days, [](int64_t day) { return day != 0; })) {
        std::vector<std::string> names;
        // The range test guards the array: day 1 reads entry 0 and day 7 entry 6, the last one.
        for (int64_t day : days) names.push_back(day >= 1 && day <= 7 ? NUMERALS[day - 1] : "");
        when = "每周" + text::join(names, "、") + "：";
    }
    const auto time = [](const config::TimeOfDay& at) { return GameUtil::secondFormatTime(at.secondsOfDay()); };
    return when + time(row->startTime()) + "-" + time(row->endTime());
}

}  // namespace

void Cs_FamilyBossView::build() {
    std::vector<Markup> lines;
    // Escaped before it is wrapped in font markup, so that a character such as "<" is shown and
    // not read as a tag.
    for (int64_t slot : TIME_SLOTS) lines.push_back(HtmlUtil::escape(scheduleLine(slot)));
    setHtml("schedule", HtmlUtil::font(HtmlUtil::lines(lines), "#fcfaaf", 18));
    auto& enter = place("enter", ui::newGreen1Button("进入战场", [] {
                            KuafuController::m_cross_server_enter_tos(CROSS_TEMPLE_BOSS_MAP_ID);
                        }));
    // An id of 0 means that there is no figure to show, and then no node is placed either.
    if (const int64_t boss = Cs_FamilyBossModel::getInstance().takeFigure(); boss != 0) {
        auto& figure = place("figure", ui::newNode());
        // The node takes its place at once and the animation follows 0.4 seconds later. The
        // callback holds the node by reference, so the node must still exist by then; the id is
        // copied because the local is gone.
        after(FIGURE_DELAY, [&figure, boss] { ui::creatMonsterAnimation(boss, figure, {}); });
    }
    const auto event = gameconfig::crossEtc().find(TEMPLE_EVENT);
    if (event) {
        const auto temple = gameconfig::cross_magic().find(TEMPLE_ROW);
        // The drops need the temple's row and also a row for the event's activity, of which only
        // the existence counts. The rules below need the event alone.
        if (temple && gameconfig::activity().find(event->actId())) {
            const ItemList drops = GameUtil::tableItems(temple->drop_show());
            place("drops", ui::newRewardPreview({360, 100}, {.scale = 0.8f, .showNum = false})).show(drops);
        }
        place("rules", ui::newScrollText(HtmlUtil::fromDesign(event->desc()), {.width = 440}));
    }
    // One open activity of the three is enough. This is asked while the page is being built, so
    // one that opens afterwards adds no bubble here.
    const bool running = std::ranges::any_of(GUIDED_ACTIVITIES, BossController::isActivityOpenedById);
    if (running) ui::pointAtRightEnd(enter, {.dir = 3, .bubbleOffset = GUIDE_BUBBLE_OFFSET, .say = "点击参加"});
}

void Cs_FamilyBossFbView::build() {
    setText("curCaption", "当前：", ui::color::caption);
    setText("nextCaption", "下次：", ui::color::caption);
    setText("timeCaption", "倒计时:", ui::color::caption);
    setText("time", Helper::int2time(0), ui::color::green);
    setHtml("hint", HtmlUtil::join({"BOSS死亡后", HtmlUtil::font("1分钟", "#f0da23", 16), "刷新"}));
    setText("warning", "小心魔神守卫的麻痹攻击", ui::color::red);
    // The placeholder can be touched already; until the model has a current boss, goToBosses
    // returns without moving.
    place("cur", Node::make<LblBtnLineView>(
                     LblBtnLineOptions{.text = "00", .fontSize = 16, .onClick = [this] { goToBosses(); }}));
    setText("next", "00");
    // Comes last, so that the placeholders above can't overwrite what fleshView has written.
    watch(Cs_FamilyBossModel::getInstance().m_data, &Cs_FamilyBossFbView::fleshView);
}

// A field absent from the message leaves its part of the panel as it was, which is why each part
// is tested with its own has_ call. A boss that is present with key 0 means that none is left.
void Cs_FamilyBossFbView::fleshView() {
    const auto& data = Cs_FamilyBossModel::getInstance().m_data.get();
    if (data.has_left_time()) {
        const auto show = [this](int64_t left) {
            setText("time", Helper::int2time(left));
            // With 10 seconds left just the panel's clock changes; the tip comes from 9 down to 1
            // and not at 0.
            if (left >= 1 && left <= TIP_FROM) ui::showTip(HtmlUtil::format("跨服活动倒计时：{}秒", left));
        };
        // A negative time counts as 0. The deadline is a member because the countdown goes on
        // after this method returns.
        endTime_.lasting(static_cast<double>(std::max<int64_t>(0, data.left_time())),
                         {.onSecond = show, .onEnd = [this] { setText("time", Helper::int2time(0)); }});
    }
    if (data.has_cur_boss()) {
        const auto& boss = data.cur_boss();
        // Once its list is through, the local server still creates the entry but sets no key, so
        // has_cur_boss() is true and key() reads 0.
        if (boss.key() != 0) {
            const BossLook look = lookOf(boss.val());
            showCurrent(bossName(boss.key()), look.color, look.line);
        } else {
            showCurrent("全部BOSS已击杀", ui::color::grey, KILLED_GREY);
        }
    }
    if (data.has_next_boss()) {
        const auto& boss = data.next_boss();
        // While the last boss of the list stands, the current one has a name and this one already
        // says that all have come.
        setText("next", boss.key() != 0 ? bossName(boss.key()) : "全部BOSS已刷新",
                boss.key() != 0 ? lookOf(boss.val()).color : ui::color::grey);
    }
}

void Cs_FamilyBossFbView::showCurrent(std::string text, Color color, Color line) {
    // Made anew for each text, so that the line and the touch fit the words.
    place("cur", Node::make<LblBtnLineView>(LblBtnLineOptions{
                     .text = std::move(text), .fontSize = 16, .color = color, .lineColor = line, .onClick = [this] {
                         goToBosses();
                     }}));
}

void Cs_FamilyBossFbView::goToBosses() const {
    if (!Cs_FamilyBossModel::getInstance().m_data->has_cur_boss()) return;
    const auto temple = gameconfig::cross_magic().find(TEMPLE_ROW);
    // The table's cell wins; 41,53 serves when the row is missing or its born_pos tests false.
    const config::GridPoint born =
        temple && temple->born_pos() ? temple->born_pos() : config::GridPoint{BOSS_CELL.x, BOSS_CELL.y};
    SkillModule::forceWay();
    // The request for auto fight goes along as a callback, so it is mapMove that decides when it
    // is sent.
    SkillModule::mapMove(CROSS_TEMPLE_BOSS_MAP_ID, born.x, born.y, ElementsManager::TYPE_NPC,
                         [] { dispatchEvent<EventType::TO_AUTO_FIGHT>({true}); });
}

// The counting is left to the base class; this one supplies the count, the digits' picture and the
// temple's map.
Cs_FamilyBossCoutTimeView::Cs_FamilyBossCoutTimeView(int64_t count)
    : ContestCountView(
          {.count = count, .digits = {"number/cs_family_boss.png", {18, 31}, '0'}, .mapId = CROSS_TEMPLE_BOSS_MAP_ID}) {
}

void Cs_FamilyBossCoutTimeView::build() {
    setName("Cs_FamilyBossCoutTimeView");
    ContestCountView::build();
}
