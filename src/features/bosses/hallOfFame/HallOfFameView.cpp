/*
 * Shows the trial's stages as a ladder and describes one of them, driven by the server's replies.
 * Building the panel places the labels, subscribes to the descriptions and asks for one without
 * naming a stage. The first accepted reply makes the list around its stage; later ones, asked for
 * by tapping a boss, only redraw it and refill the right side. The description kept in _curData
 * feeds the ring, the labels and the challenge button, so it has to be stored before they are
 * drawn. A smaller page shows the challenges left and opens this panel.
 */
#include "features/bosses/hallOfFame/HallOfFameView.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "base/Text.h"
#include "config/codes/HallOfFameResults.h"
#include "features/bosses/hallOfFame/HallOfFameController.h"
#include "features/bosses/hallOfFame/HallOfFameEvents.h"
#include "features/bosses/hallOfFame/HallOfFameModel.h"
#include "features/growth/bloodSystem/BloodSystemModel.h"
#include "game/animation/Effects.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/widgets/PlayerMenu.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/blood2.send.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr float FIGURE_SCALE = 0.6f;
constexpr int FIGURE_DIRECTION = 4;
/// Where a boss stands in its slot, and its red ring round the feet: above the stage's caption, which the ring would
/// cover lower down.
constexpr Vec2 FIGURE_FEET{100, 46};
/// The list is drawn once more after it has settled, as the figures load.
constexpr float REDRAW_DELAY = 0.3f;

/// The blood line's badge by its tier, from 1.
constexpr const char* TIER_BADGES[] = {"hyz", "zyz", "gwz", "tyzz", "myz", "swz", "fsz"};

// Doubles as the number of the last place, which holds as long as places run from 1 without gaps.
int64_t placeCount() {
    return gameconfig::hallOfFameVO().allcount();
}

// The recommended attack depends on the role's category; any category other than 2 and 3 takes the
// first value.
int64_t attackOf(const gameconfig::hallOfFameVORow& stage) {
    switch (myRole().category()) {
        case 2: return stage.force2();
        case 3: return stage.force3();
        default: return stage.force1();
    }
}

}  // namespace

void HallOfFameView::build() {
    setTitleTxt("名人堂");
    place("bossName", ui::newLabel("tt", 26, ui::color::yellow));
    place("attack", ui::newValueLabel("推荐攻击:", ""));
    place("stageLevel", ui::newValueLabel("挑战等级限制:", ""));
    place("recordCaption", ui::newLabel("本服通关记录:", 20, ui::color::def1));
    place("holder", Node::make<LblBtnLineView>(LblBtnLineOptions{.text = "天下第一", .fontSize = 20}));
    place("fastest", ui::newValueLabel("最快通关时间:", "22"));
    place("blood", ui::opensPanel(ui::newTextButton("血脉"), EventType::OPEN_CLOSE_BLOOD_SYSTEM_VIEW));
    place("strength", ui::newBlueButton("推荐实力",
                                        [this] {
                                            // Until a stage is described there is nothing to
                                            // check. The failure flag is set only if the stage
                                            // shown is the one lost last.
                                            if (!_curData) return;
                                            const int64_t missionId = _curData->mission_id();
                                            openPanel<EventType::OPEN_CLOSE_HALL_OF_FAME_TEST_VIEW>(
                                                {.mission_id = missionId,
                                                 .failure = HallOfFameModel::getInstance().lastFailed == missionId});
                                        }))
        .leadsToAView();
    // Subscribed before the request below goes out, and after the labels are placed, because the
    // handler looks them up by name.
    listen<EventType::RECV_HALL_FAME_FB_INFO_TOC>(&HallOfFameView::infoCame);
    ui::watch(this, BloodSystemModel::getInstance().bloodInfo,
              [this](const BloodSystemModel::BloodInfo& info) { showBloodLevel(info.newLevel); });
    showBloodLevel(BloodSystemModel::getInstance().level.get());
    // Before any description this places the greyed, disabled button, so the challenge cannot be
    // tapped too early.
    createEntryBtn();
    HallOfFameController::m_halloffame_fb_info_tos(0);
    send::m_blood2_info_tos();
}

void HallOfFameView::infoCame(const moxproto::m_halloffame_fb_info_toc& reply) {
    const auto stage = HallOfFameModel::stageOf(reply.mission_id());
    // An unknown stage leaves the panel as it was; nothing has been overwritten at this point.
    if (!stage) {
        logWarning("名人堂没有关卡{}", reply.mission_id());
        return;
    }
    _curData = reply;
    if (!list_) {
        makeList(stage->arrayOrder());
    } else {
        // The ladder's length and the grey limit stay those of the first description. Looking at a
        // lower stage therefore moves the ring but neither shortens the list nor greys the stages
        // above.
        list_->flushView();
    }
    createEntryBtn();
    updateRightInfo();
    showGuide();
}

void HallOfFameView::makeList(int64_t currentPlace) {
    m_nChallengeMaxMissId = _curData ? _curData->mission_id() : 0;
    // Two places share a cell, and the top cell must hold the next stage. At place 2 that takes (2
    // + 2) / 2 = 2 cells, the upper one with places 3 and 4. With 31 places, place 30 gives 31 / 2
    // = 15 cells, which end at place 30.
    const int64_t last = placeCount();
    const int64_t p = std::clamp<int64_t>(currentPlace, 1, last);
    // The ladder shows the stage after the current one, unless the current one is the last or next to it.
    m_nMaxNum = static_cast<int>(p != last && p + 1 != last ? (p + 2) / 2 : (p + 1) / 2);
    // The stage just described counts as picked, so tapping it asks for nothing.
    m_nSelIndex = p;
    auto& list =
        place("list",
              ui::newSimpleTableview({.cell = "HallOfFameView.cell",
                                      .count = m_nMaxNum,
                                      .scrollBar = true,
                                      .updateCell = [this](TableCell& cell, int index) { updateItem(cell, index); }}));
    list_ = &list;
    // Cells count from the top and places from the bottom, hence the subtraction: place 29 of 15
    // cells lies in cell 15 - 28 / 2 = 1, place 1 in cell 15.
    list.scrollToIndex(m_nMaxNum - static_cast<int>((p - 1) / 2));
    after(REDRAW_DELAY, [this] { list_->flushView(); });
}

void HallOfFameView::updateItem(TableCell& cell, int index) {
    // A lower cell lies over the one above it, where the path climbs out of it; above 0, so that it takes touches.
    cell.setZOrder(m_nMaxNum - index + 1);
    const int64_t first = getCurConfigFontIndex(index);
    drawSlot(cell, 1, first + 1);
    drawSlot(cell, 2, first + 2);
}

void HallOfFameView::drawSlot(TableCell& cell, int slot, int64_t place) {
    const auto name = fmt::format("slot{}", slot);
    const auto stage = HallOfFameModel::stageAt(place);
    // An odd number of stages leaves the top cell half filled: with 31 of them its second slot
    // would be place 32. The area is then placed but hidden, and gets no tap or figure.
    const bool shown = stage && place <= getCurConfigFontIndex(1) + 2;
    auto& area = cell.place(name, ui::newNode({200, 240}));
    area.setVisible(shown);
    if (!stage) return;
    ui::onTap(area, [this, place] { itemClickedHandler(place); });
    const int64_t boss = HallOfFameModel::bossOf(*stage);
    // A stage without a boss of its own still gets a figure. Grey is decided by comparing ids, so
    // ids have to rise along the ladder.
    ui::creatMonsterAnimation(
        boss != 0 ? boss : 21004001, area, FIGURE_FEET,
        {.dir = FIGURE_DIRECTION, .scale = FIGURE_SCALE, .gray = stage->id() > m_nChallengeMaxMissId});
    // The caption counts places, so mission 101 reads as 第2关.
    cell.setText(fmt::format("name{}", slot), fmt::format("第{}关", place), ui::color::def);
    if (_curData && stage->id() == _curData->mission_id()) {
        AnimationManager::showEffect("targetred", area, {.position = FIGURE_FEET, .zOrder = 1});
    }
}

void HallOfFameView::itemClickedHandler(int64_t place) {
    if (place == m_nSelIndex) return;
    // Set before the reply arrives, so that impatient taps on the same boss send one request.
    m_nSelIndex = place;
    if (const auto stage = HallOfFameModel::stageAt(place)) HallOfFameController::m_halloffame_fb_info_tos(stage->id());
}

void HallOfFameView::updateRightInfo() {
    if (!_curData) return;
    const auto& info = *_curData;
    const auto stage = HallOfFameModel::stageOf(info.mission_id());
    if (!stage) return;
    // Part 2 of a value label is the value, part 1 its caption. Red marks a level the role has not
    // reached; it does not disable the challenge.
    auto& level = get<MultiLabel>("stageLevel");
    level.setString(text::number(stage->level()) + "级", 2);
    level.setTextColor(myRole().level() < stage->level() ? Color{255, 0, 0} : ui::color::green, 2);
    get<MultiLabel>("attack").setString(text::number(attackOf(*stage)), 2);
    auto& fastest = get<MultiLabel>("fastest");
    // A role id of 0 means that nobody has cleared the stage. The holder is placed anew on either
    // path, since it changes between a plain label and a link.
    if (info.fame_role_id() == 0) {
        place("holder", ui::newLabel("暂无通关玩家", 20, ui::color::red));
        fastest.setString("暂无", 2);
        fastest.setTextColor(ui::color::red, 2);
    } else {
        const OtherRole holder{.role_id = info.fame_role_id(), .role_name = info.fame_role_name()};
        auto& link =
            place("holder", Node::make<LblBtnLineView>(LblBtnLineOptions{.text = holder.role_name, .fontSize = 20}));
        // The callback keeps its own copy of the holder, as a later description replaces _curData,
        // and reaches the link through a handle that it checks before use.
        link.setBtnCallBack([holder, handle = Handle<Node>(link)] {
            if (!handle) return;
            using namespace PlayerActions;
            ui::showPlayerMenu(handle->convertToWorldSpace({0, 0}), holder, {talk(), look(), befriend(), mail()});
        });
        fastest.setString(text::number(info.fame_use_time()) + "秒", 2);
        fastest.setTextColor(ui::color::green, 2);
    }
    setText("bossName", HallOfFameModel::bossName(*stage), ui::color::yellow);
    if (stage->reward1() != 0) {
        // A reward listed without a count is shown as one piece.
        place("reward", ui::newGoodsIcon(config::Item{stage->reward1(), std::max<int64_t>(stage->num1(), 1), true}));
    } else if (auto* reward = find<Node>("reward")) {
        // Hides the icon left by the stage described before.
        reward->setVisible(false);
    }
    setShown({"passed"}, info.status() == HALL_OF_FAME_WON_FIRST || info.status() == HALL_OF_FAME_WON);
}

void HallOfFameView::createEntryBtn() {
    const bool open = _curData && _curData->has_challenge();
    // The caption differs as well as the colour, so the button is placed anew with each
    // description.
    auto& button = place("challenge", ui::newRed1Button(open ? "#hallOfFame/jrtz.png" : SPENT_CAPTION, [this] {
                             if (_curData && HallOfFameModel::stageOf(_curData->mission_id()))
                                 HallOfFameController::m_halloffame_fb_enter_tos(_curData->mission_id());
                         }));
    button.setGrey(!open);
    button.enable(open);
}

void HallOfFameView::showGuide() {
    if (HallOfFameModel::getInstance().isNotice() <= 0) return;
    // Looks the button up by name, so it has to run after createEntryBtn has placed the current
    // one.
    ui::pointAtRightEnd(get<Node>("challenge"), {.dir = 6, .say = "点击挑战"});
}

void HallOfFameView::showBloodLevel(int64_t level) {
    // A role at level 0 is shown as level 1.
    place("bloodLevel", ui::newLabelAtlas(text::number(std::max<int64_t>(level, 1)), {LEVEL_DIGITS}));
    const int tier = BloodSystemModel::tierOf(std::clamp<int64_t>(level, 0, BloodSystemModel::TOP_LEVEL));
    // Tiers start at 1 and the array at 0; the clamp turns a tier of 0 into the first badge and
    // keeps the index within the seven.
    setPicture("badge", fmt::format("#hallOfFame/{}.png", TIER_BADGES[std::clamp(tier, 1, 7) - 1]));
}

void HallOfFameEntry::build() {
    auto& times = place("times", ui::newValueLabel("剩余挑战次数："));
    // Shared by the first fill and the watch, so the label always reads the model's current count.
    const auto showLeft = [&times] { times.setString(text::number(HallOfFameModel::getInstance().remainTimes())); };
    showLeft();
    place("enter", ui::opensPanel(ui::newRed2Button("进入名人堂"), EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW));
    // The count that the entry into the world brought is spent by every stage since: ask again.
    ui::watch(this, HallOfFameModel::getInstance().rewardNotice, showLeft);
    HallOfFameController::m_halloffame_fb_info_tos(0);
}
