/*
 * Builds a frame whose layout is chosen once, in the constructor, from the server's switches:
 * mirrored or not, which skill bar, and how far the chat box and push strip are shifted.
 * addOwnParts reads those choices, so later changes of the switches do not reach an existing
 * frame. State changes slide nothing.
 */
#include "features/mainScreen/frame/MainUIView1.h"

#include "base/Text.h"
#include "features/mainScreen/frame/MainUIFuncView1.h"
#include "game/scene/SceneControlPanel.h"
#include "runtime/state/DataGlobal.h"

namespace {

/// The piece of "dx|dy" at that position.
float offsetPiece(const std::vector<std::string>& pieces, int position, float fallback) {
    constexpr double LIMIT = 2000;
    const auto* piece = nth(pieces, position);
    const auto number = piece ? text::toReal(*piece) : std::nullopt;
    // A missing piece, one that is no number and one of 2000 or more either way all give the
    // fallback: "30|x" shifts x by 30 and keeps the preset y.
    return number && std::abs(*number) < LIMIT ? static_cast<float>(*number) : fallback;
}

}  // namespace

MainUIView1::MainUIView1(MainUIOptions options) : MainUIFrame(options) {
    const auto& switches = dataGlobal().shenHeConfig;
    if (!switches) return;
    mirrored_ = switches->downchange > 0;
    skillLayout_ = switches->skillLayout;
    const auto offset = text::split(switches->chatOffset, "|");
    chatOffset_ = {offsetPiece(offset, 1, chatOffset_.x), offsetPiece(offset, 2, chatOffset_.y)};
}

void MainUIView1::addOwnParts() {
    funcView_ = place(mirrored_ ? "funcBarMirrored" : "funcBar", Node::make<MainUIFuncView1>(mirrored_));
    if (const auto& makeSkillBar = mainUIParts().reviewSkillBar)
        place(mirrored_ ? "skillBarMirrored" : "skillBar", makeSkillBar(skillLayout_));
    place(mirrored_ ? "joystickMirrored" : "joystick", Node::make<SceneControlPanel>());
    placePart("pushStrip", mainUIParts().pushStrip);
    // The places in the layout do not include the offset, so it is added once the strip exists.
    onRefitted();
}

void MainUIView1::onRefitted() {
    for (const char* name : {"chatBox", "pushStrip"}) {
        // Counted from the home each time, so repeated refits do not add the offset up.
        if (Node* part = getChildByName(name)) part->setPosition(homeOf(name) + chatOffset_);
    }
}

void MainUIView1::onStateChanged() {
    // No state moves a part here, but an instance still needs its leave button and room for its side panel.
    if (activityView_) activityView_->showGuaJiAndMapBtn(isInFuBen_);
    setMisViewVisible(!isInFuBen_);
    dispatchEvent<EventType::UPDATE_MAINUI_BOTTOM_ICON>({getUIState()});
}

ScreenButton MainUIView1::getFuncViewBtnByIndex(int index) {
    return funcView_->getFuncBtnByIndex(index);
}

Node* MainUIView1::findFuncButton(const std::string& key) {
    return funcView_ ? funcView_->buttonOf(key) : nullptr;
}
