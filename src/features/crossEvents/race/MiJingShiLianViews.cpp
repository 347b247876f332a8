/*
 * Builds the races' entry page, the side panels of their maps and the two counts. The entry page
 * reads the tables and the role once when it is built, and its button asks the server to let the
 * role in. The side panels draw from the shared model and from BossModel's end time, once while
 * building and again on each event, so it does not matter whether a message came before or after
 * the panel. Each clock runs on a Deadline held by its view. Leaving the honour battle's panel
 * empties the model that both races share.
 */
#include "features/crossEvents/race/MiJingShiLianViews.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/crossEvents/race/MiJingShiLianModel.h"
#include "features/crossEvents/race/RaceEvents.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/race.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/itemVO.h"
#include "tables/mapServerVO.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/ScrollView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

struct StyleOf {
    const char* title;
    int64_t npcId;
    int64_t mapId;
    int64_t rulesId;
};
// In the order that styleOf() picks from: the trial at 0 and the honour battle at 1, each one less
// than its RaceStyle value.
const StyleOf STYLES[] = {{"秘境试练", MI_JING_SHI_LIAN_NPC, SECRET_REALM_MAP_ID, 24},
                          {"天下第一", BATTLE_OF_HONOR_NPC, BATTLE_OF_HONOR_MAP_ID, 23}};
/// Shown unbound whatever its row says.
constexpr int64_t ALWAYS_UNBOUND = 22800100;
constexpr float REWARD_GAP = 24;  // icons of 76 stand 100 apart
const DigitStrip RYZZ_DIGITS{.picture = "number/ryzznum.png"};

// Any value other than HONOR_OF_BATTLE gives the trial, so the index stays inside the table.
const StyleOf& styleOf(int64_t style) {
    return STYLES[style == HONOR_OF_BATTLE ? 1 : 0];
}

MiJingShiLianModel& miJingShiLianViewsModel() {
    return MiJingShiLianModel::getInstance();
}

/// The item of a cell "id|count", its tip without buttons on a tap.
std::unique_ptr<GoodsItem> rewardIcon(const std::vector<int64_t>& cell) {
    // A cell without both an id and a count gives no icon, and the callers then leave that place
    // as it is.
    if (cell.size() < 2) return nullptr;
    auto icon = std::make_unique<GoodsItem>(GoodsModel::create(config::Item{cell[0], cell[1]}),
                                            GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    icon->setClickCallback(
        [](const GoodsPtr& goods) { GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true}); });
    return icon;
}

}  // namespace

// A missing or unknown type becomes the trial, so style_ is either 1 or 2 and can go straight into
// the banner's file name.
MiJingShiLianView::MiJingShiLianView(const OpenCloseRequest& request)
    : style_(request.type.value_or(MI_JING_SHI_LIAN) == HONOR_OF_BATTLE ? HONOR_OF_BATTLE : MI_JING_SHI_LIAN) {}

void MiJingShiLianView::build() {
    const StyleOf& style = styleOf(style_);
    setTitleTxt(style.title);
    setPicture("banner", fmt::format("#miJingShiLian/banner_{}.png", style_));
    const auto map = gameconfig::mapServerVO().find(style.mapId);
    // A map without a row asks for level 0.
    const int64_t least = map ? map->enter_level() : 0;
    // Nothing here listens for changes, so the colours of level and time stay as they were on
    // opening, while enter() reads the level again.
    const bool levelMet = myRole().level() >= least;
    place("level", ui::newMultiLabel({{"参与等级："}, {fmt::format("{}级以上", least), ui::metColor(levelMet)}}));
    const auto row = MiJingShiLianModel::getMiJingShiLianConfig(style.npcId);
    const auto clock = [](const config::TimeOfDay& time) { return GameUtil::secondFormatTime(time.secondsOfDay()); };
    // Without an activity row the period stays empty, and the line shows its caption alone.
    const std::string period = row ? clock(row->startTime()) + "-" + clock(row->endTime()) : std::string();
    place("time",
          ui::newMultiLabel({{"活动时间："}, {period, ui::metColor(BossModel::isActivityIsOpen(style.npcId))}}));
    place("cost", ui::newMultiLabel({{"进入消耗："}, {"无", ui::color::green}}));
    place("help", ui::newHelpButton(style.rulesId));
    if (row && !row->rewardsId().empty()) {
        ItemList items;
        for (const int64_t typeId : row->rewardsId()) {
            const auto item = gameconfig::itemVO().find(typeId);
            // Bound as the item's own row says; an item without a row counts as unbound.
            items.push_back({typeId, 0, typeId != ALWAYS_UNBOUND && item && item->bind()});
        }
        place("rewards", ui::newRewardPreview({820, 100}, {.gap = REWARD_GAP})).show(items);
    }
    place("enter", ui::newYellow2Button("进入地图", [this] { enter(); }));
}

// Looks up the level in the same way as build(), so the one asked is the one shown. Only the level
// is checked here: whether the race is open is for the server to answer.
void MiJingShiLianView::enter() const {
    const StyleOf& style = styleOf(style_);
    const auto map = gameconfig::mapServerVO().find(style.mapId);
    const int64_t least = map ? map->enter_level() : 0;
    if (myRole().level() < least) {
        NotifyOnScreen::add(HtmlUtil::format("等级不足，{}级才可参加", least));
        return;
    }
    const auto row = MiJingShiLianModel::getMiJingShiLianConfig(style.npcId);
    // The number the server knows the race by, not the page's style: 8 for the honour battle,
    // whose style is 2.
    const int64_t activity = row ? row->actType2().value_or(0) : 0;
    send::m_race_join_tos(static_cast<int32_t>(activity));
    // The page stays until the role arrives on the race's map.
}

void MiJingShiLianInfoView::build() {
    setText("clock", "00:00:00", ui::color::red);
    setText("scoreCaption", "我的积分：");
    setText("score", "", ui::color::green);
    setText("rankCaption", "我的排名：");
    setText("rank", "", ui::color::green);
    place("look", ui::opensPanel(ui::newBlue3Button("查看排名"), EventType::OPEN_CLOSE_SEE_MI_JING_SHI_LIAN_RANK_VIEW));
    listen<EventType::UPDATE_SPARE_TIME>([this] { updateClock(); });
    listen<EventType::RANK_SCORE_TOC_EVENT>([this] { showScore(); });
    // Draws what has already arrived, since the two events tell only of later changes.
    updateClock();
    showScore();
}

void MiJingShiLianInfoView::updateClock() {
    const auto end = BossModel::getInstance().getSpareTime();
    // Without a known end the clock keeps the text it has, at first 00:00:00.
    if (!end) return;
    // The trial's clock keeps its last text once the time is up.
    clock_.until(*end, {.onSecond = [this](int64_t left) {
        setText("clock", GameUtil::secondFormatTime(left), ui::color::red);
    }});
}

void MiJingShiLianInfoView::showScore() {
    const auto& score = miJingShiLianViewsModel().getRankInfo();
    // Before the first score message the record is empty, and the lines stay blank instead of
    // showing a place of 0.
    if (!score.has_rank()) return;
    setText("rank", text::number(score.rank()), ui::color::green);
    setText("score", text::number(score.score()), ui::color::green);
}

void BattleOfHonorInfoView::build() {
    setText("clockCaption", "剩余时间：");
    setHtml("rules", HtmlUtil::lines({"1、在倒计时前进入活动地图，即可参与活动",
                                      "2、倒计时结束后进入PK阶段，死亡或退出地图将失去胜利机会。"}));
    place("playersLeft", ui::newLabelAtlas("", RYZZ_DIGITS));
    // Hidden until a number of players is known. The call at the end of build() shows them at once
    // if the model already holds one.
    setShown({"playersLeftCaption", "playersLeft"}, false);
    if (const auto row = MiJingShiLianModel::getBattleOfHonorVo()) {
        if (auto icon = rewardIcon(row->num1())) place("winner", std::move(icon));
        if (auto icon = rewardIcon(row->num2())) place("takingPart", std::move(icon));
    }
    listen<EventType::UPDATE_SPARE_TIME>([this] { updateClock(); });
    listen<EventType::M_WAR_TERMINATOR_INFO_TOC>([this] { showPlayersLeft(); });
    updateClock();
    showPlayersLeft();
}

// The model outlives the panel. If the old number of players stayed in it, the next panel would
// drop its rules while still building. The trial's score and rankings go as well, since
// initModel() clears everything.
void BattleOfHonorInfoView::onExit() {
    // A later race starts from nothing.
    miJingShiLianViewsModel().initModel();
    FbBaseView::onExit();
}

void BattleOfHonorInfoView::updateClock() {
    const auto end = BossModel::getInstance().getSpareTime();
    if (!end) return;
    const auto show = [this](int64_t left) {
        setText("clock", left > 0 ? GameUtil::secondFormatTime(left) : "已结束", ui::color::green);
    };
    // An end that is already reached must stop the running deadline first, or a clock set for a
    // later end would go on writing over 已结束.
    if (*end <= gameGlobal().serverTime) {
        clock_.stop();
        return show(0);
    }
    clock_.until(*end, {.onSecond = show, .onEnd = [show] { show(0); }});
}

void BattleOfHonorInfoView::showPlayersLeft() {
    const auto& info = miJingShiLianViewsModel().getTerminatorInfo();
    // Not yet sent, or cleared by initModel(): the rules stay.
    if (!info.has_role_num()) return;
    // The first number takes the rules away for good; with later numbers there is nothing left to
    // find.
    if (auto* rules = find("rules")) ui::removeSelf(Handle<Node>(*rules));
    setShown({"playersLeftCaption", "playersLeft"}, true);
    place("playersLeft", ui::newLabelAtlas(text::number(info.role_num()), RYZZ_DIGITS));
}

CountDownTimeView::CountDownTimeView() : BaseLayer({.size = SIZE}) {}

void CountDownTimeView::build() {
    // A provisional end two minutes away, so that the view has digits from the start; setEndTime()
    // replaces it once the real end is known.
    setEndTime(gameGlobal().serverTime + 120);
}

// May be called again while a count runs: both ways use the one count_, so the new end takes the
// place of the old. At server time 1000, an end of 1003 shows 3, 2, 1 and closes at 1003, while an
// end of 995 shows 0 and closes a second later.
void CountDownTimeView::setEndTime(int64_t endTime) {
    const auto show = [this](int64_t left) { place("digits", ui::newLabelAtlas(text::number(left), RYZZ_DIGITS)); };
    // The digits count down to 1 and the view goes at the end; one that comes at or past its end shows 0 for a second.
    if (endTime > gameGlobal().serverTime)
        return count_.until(endTime, {.onSecond = show, .onEnd = [this] { close(); }});
    show(0);
    count_.lasting(1, {.onEnd = [this] { close(); }});
}

// The counting itself is done by ContestCountView; this only hands it the seconds, the digits'
// picture and the trial's map.
EmenyRelationshipView::EmenyRelationshipView(int64_t seconds)
    : ContestCountView(
          {.count = seconds, .digits = {"number/dwgxnum.png", {27, 38}, '0'}, .mapId = SECRET_REALM_MAP_ID}) {}

void EmenyRelationshipView::build() {
    setName("EmenyRelationshipView");
    ContestCountView::build();
}
