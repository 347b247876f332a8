/*
 * Lays the shown entries out as a row of buttons and keeps an arrow whose picture and place follow
 * updateArrow. One hint at a time hangs on the arrow: updateArrowTips makes it, updateArrow hides
 * it while the bar is expanded, and a tap on the arrow removes it. The buttons' handlers refer
 * into entries_, so that list has to stay unchanged once build has run.
 */
#include "features/mainScreen/frame/MainUIFuncView.h"

#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/ScreenMaps.h"
#include "features/mainScreen/frame/MainuiQQInfoView.h"
#include "runtime/state/DataGlobal.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr char ARROW_UP[] = "#mainui/mainui_arrowup.png", ARROW_DOWN[] = "#mainui/mainui_arrowdown.png";
constexpr float BUTTON_STEP = 70;
constexpr int64_t TIP_SECONDS = 10;

const char* refusalFor(ScreenMaps::MenuBan ban) {
    switch (ban) {
        case ScreenMaps::MenuBan::Story: return "当前为剧情副本，不可打开功能区！";
        case ScreenMaps::MenuBan::StoryStage: return "当前为剧情副本，不可打开功能区";
        case ScreenMaps::MenuBan::Escort: return "跨服押镖期间不能打开功能区";
        default: return "跨服战期间不能切换主界面模式";
    }
}

}  // namespace

void MainUIFuncView::build() {
    place("contact", Node::make<MainuiQQInfoView>());
    addArrow(ARROW_UP, [this] { onArrowTapped(); });
    addButtons();
    followSources();
}

void MainUIFuncView::addButtons() {
    Vec2 position = layout().getPosition("firstButton");
    for (const BottomFuncEntry& entry : entries_) {
        if (entry.isShown()) {
            auto& button = ui::addChild(*this, ui::newCustomButton(entry.picture), position);
            button.setName(entry.key);
            button.onClick([&entry, &button] {
                if (entry.checkLevel()) entry.run(button);
            });
            keyBtnTbl_[entry.key] = &button;
            entry.offerAhead(button);
        }
        // A hidden entry normally leaves its gap, but on an isShenHeFu server the row closes up.
        // With the first of three hidden, the second stands 70 or 0 from the start.
        if (entry.isShown() || !dataGlobal().isShenHeFu()) position.x += BUTTON_STEP;
    }
}

void MainUIFuncView::followSources() {
    followNotices();
    followMoney();
    refreshOn({EventType::ROLE_BGOLD_CHANGED, EventType::ROLE_MOJING_CHANGE}, {"godofwar"});
    refreshOn({EventType::ROLE_GRADE_CHANGED}, {"bag"});
    refreshOn({EventType::BAG_GOODS_CHANGE}, {"forge"});
    refreshOn({EventType::BAG_GOODS_CHANGE2}, {"stronger", "forge", "pictorial", "role"});
    refresh({"ranking", "achievement", "family", "stronger", "forge", "role", "skill", "setting", "rechargeFangSong",
             "practice", "godofwar"});
}

void MainUIFuncView::onArrowTapped() {
    // Goes before the check for a ban, so a refused tap clears the hint too.
    ui::removeSelf(arrowTip_);
    if (const auto ban = ScreenMaps::menuBan()) return ui::showTip(HtmlUtil::escape(refusalFor(*ban)));
    dispatchEvent<EventType::MAINUI_ROLEHEAD_CLICKED>();
}

void MainUIFuncView::updateArrow(bool expand) {
    setExpanded(expand);
    arrowBtn_->changeBtnImg({expand ? ARROW_DOWN : ARROW_UP});
    arrowBtn_->setPosition(layout().getPosition(expand ? "menuArrowExpanded" : "menuArrow"));
    get("contact").setPosition(layout().getPosition(expand ? "contactExpanded" : "contact"));
    if (arrowTip_) arrowTip_->setVisible(!expand);
}

void MainUIFuncView::updateArrowTips(bool shown, const std::string& key) {
    // "forge" counts as Stronger whatever hintOf would say of it.
    const Hint hint = key == "forge" ? Hint::Stronger : hintOf(key);
    if (!shown || hint == Hint::None || dataGlobal().isShenHeFu()) return;
    // A hint that already hangs there keeps its words; a later key only sets whether it shows.
    if (!arrowTip_) {
        arrowTip_ = ui::addCentered(*arrowBtn_,
                                    ui::newGuideTip({.say = hint == Hint::Stronger ? "可提升战力" : "可领取奖励",
                                                     .cdInfo = GuideCountDown{.cdTime = TIP_SECONDS, .noLabel = true},
                                                     .noGesture = true}));
    }
    arrowTip_->setVisible(!isExpanded());
    if (hint == Hint::Stronger && !isExpanded()) speakHint();
}

Node* MainUIFuncView::getFuncBtnByIndex(int index) const {
    if (MainUIModel::getInstance().getMainUIState() == MAINUI_STATE_NORMAL) return arrowBtn_.get();
    // Beyond 2 the index runs one ahead of the entries: 3 asks for the second, 4 for the third. An
    // index that finds no entry gives null.
    const auto* entry = nth(entries_, index > 2 ? index - 1 : index);
    return entry ? buttonOf(entry->key) : nullptr;
}
