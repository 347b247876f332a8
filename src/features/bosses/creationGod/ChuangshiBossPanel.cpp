/*
 * Builds the stand-alone creation-god panel: a tab for each configured row and, for the chosen
 * one, its figure, drops and a button for each recorded boss. It requests the records, lays out
 * its widgets and then watches the model. Choosing a tab and a change of the model both lead to
 * updateContentView, which draws the row at curIndex_ again. Bosses that are not up get
 * countdowns, held in counts_, that write to the labels of their buttons.
 */
#include "features/bosses/creationGod/ChuangshiBossPanel.h"

#include "features/bosses/BossDrops.h"
#include "features/bosses/BossLooks.h"
#include "features/bosses/creationGod/ChuangshiBossController.h"
#include "features/bosses/creationGod/CreationBossButtons.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr float CHUANGSHI_BOSS_PANEL_DROP_STEP = 85, CHUANGSHI_BOSS_PANEL_ICON_SIZE = 80;
constexpr size_t CHUANGSHI_BOSS_PANEL_DROPS_IN_VIEW = 5;
// Any other state counts as up here, for the button's look as for its tap.
constexpr int NOT_UP = 2;

void chuangshiBossPanelCloseSelf() {
    closePanel(EventType::OPEN_CLOSE_CSBOSS_VIEW);
}

}  // namespace

ChuangshiBossPanel::ChuangshiBossPanel() : BasePanel({.style = 1}) {}

void ChuangshiBossPanel::build() {
    setTitleTxt("创 世 BOSS");
    ChuangshiBossController::m_chuangshiboss_info_tos();
    // The rows are copied before initView, which takes the number of tabs from them.
    for (const auto& row : gameconfig::chuangshiboss_info()) rows_.push_back(row);
    initView();
    rightViewinit();
    watch(ChuangshiBossModel::getInstance().updataMyCSBossItemData,
          [this](const ChuangshiBossModel::Record*) { updateContentView(); });
}

void ChuangshiBossPanel::initView() {
    place("tabs", ui::newSimpleTableview({
                      .cell = "ChuangshiBossPanel.tab",
                      .count = static_cast<int>(rows_.size()),
                      .defaultIndex = 1,
                      .updateCell =
                          [](TableCell& cell, int index) {
                              cell.setPicture("title", fmt::format("#creationGod/title{}.png", index));
                              cell.setPicture("selected", fmt::format("#creationGod/title{}_on.png", index));
                          },
                      .onSelect =
                          [this](int index) {
                              curIndex_ = index;
                              updateContentView();
                          },
                  }));
}

void ChuangshiBossPanel::rightViewinit() {
    place("name", ui::newLabel({}, ui::FONT_SIZE, ui::color::yellow));
    place("interval", ui::newMultiLabel({{"刷新时间：", ui::color::yellow}, {"", ui::color::green}}));
}

// The countdowns hold references to labels inside the panel, so they stop before the base class
// handles the exit.
void ChuangshiBossPanel::onExit() {
    stopTimers();
    BasePanel::onExit();
}

void ChuangshiBossPanel::onCloseClickedHandler() {
    chuangshiBossPanelCloseSelf();
}

void ChuangshiBossPanel::stopTimers() {
    counts_.clear();
}

void ChuangshiBossPanel::updateContentView() {
    // Tabs count from 1 and rows_ from 0: tab 1 shows rows_[0]. An index outside the rows, as when
    // the table is empty, leaves the view untouched.
    if (curIndex_ < 1 || curIndex_ > static_cast<int>(rows_.size())) return;
    const auto& row = rows_.at(curIndex_ - 1);
    BossLooks::showFigure(*this, "figure", row.type_id());
    get<Label>("name").setString(row.name());
    // Only the second piece of the label, the green one, is replaced; the caption before it stays.
    get<MultiLabel>("interval").setString(fmt::format("{}分钟", row.time()), 2);
    const auto badge = ui::ownPicture("#creationGod/", row.diaolv());
    setShown({"rate"}, badge.has_value());
    if (badge) setPicture("rate", *badge);
    const auto drops = BossDrops::allBound(row.show());
    // The strip is sized for one to five icons: 3 drops make it 3 * 85 = 255 wide, none still 85,
    // and 8 only 425.
    const size_t shown = std::clamp<size_t>(drops.size(), 1, CHUANGSHI_BOSS_PANEL_DROPS_IN_VIEW);
    place("drops", ui::newRewardPreview(
                       {CHUANGSHI_BOSS_PANEL_DROP_STEP * static_cast<float>(shown), CHUANGSHI_BOSS_PANEL_DROP_STEP},
                       {.gap = CHUANGSHI_BOSS_PANEL_DROP_STEP - CHUANGSHI_BOSS_PANEL_ICON_SIZE, .showNum = false}))
        .show(drops);

    // The running countdowns write to the labels of the previous buttons, so they are dropped
    // before a new set takes that place.
    stopTimers();
    auto& buttons = place("bosses", Node::make<CreationBossButtons>());
    const int64_t interval = row.time() * 60;
    for (const auto& record : ChuangshiBossModel::getInstance().getInfoList(row.type_id())) {
        // The tap comes long after this loop, whose list is a temporary copy, so the record is
        // captured by value. Its state is the one at drawing time; a change of the model draws the
        // buttons again.
        Label& text = buttons.add(record.map_id(), [record] {
            if (record.state() == NOT_UP) return;
            if (ChuangshiBossController::goToBoss(record.map_id(), &record)) chuangshiBossPanelCloseSelf();
        });
        CreationBossButtons::showUp(text, record.state() != NOT_UP);
        if (record.state() != NOT_UP) continue;
        // The interval is configured in minutes and counted here in seconds: with a time of 10, a
        // boss that died at 5000 is due at 5600.
        const int64_t bornAt = record.dead_time() + interval;
        counts_.emplace_back().until(bornAt,
                                     {.onSecond = [&text](int64_t left) { CreationBossButtons::showLeft(text, left); },
                                      .onEnd = [&text] { text.setString({}); }});
    }
}
