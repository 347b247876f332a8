/*
 * Builds the frame of a side panel and slides it in and out on the event it shares with the rest
 * of the main screen. Folding away slides the panel off and sends Open; a Close, such as the one
 * another panel sends on its exit, slides it back. Both directions go through `moveAction`, which
 * works out its target from the resting place and the present slide. The frame has to be built
 * before `setTitle` has an effect, and `placeTimeLine` has to run before `updateTime` has one.
 */
#include "game/widgets/sidePanel/FbBaseView.h"

#include "base/Text.h"
#include "runtime/Hook.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/PanelOpener.h"

namespace {
constexpr int SLIDE_TAG = 999;
constexpr float FB_BASE_VIEW_SLIDE_SECONDS = 0.3f;
constexpr float ARROW_HEIGHT = 36;
constexpr int FRAME_Z = -1;
}  // namespace

FbBaseView::FbBaseView(const SidePanelOptions& options) : BaseLayer({.layout = options.layout, .size = options.size}) {
    ui::usePlist(*this, "mainui");
    listen<EventType::MAINUI_FUBEN_INFOR>([this](const FubenInfor& news) {
        if (isOnScreen() && !news.isLastDaBao && news.state == FubenInfor::State::Close) moveAction(true);
    });
    // The flag is copied into the closure because `options` is a reference, by default to a
    // temporary that is gone after construction. The count is stopped first, so that `leave` is
    // not called for a panel that has already left.
    addExitListener([this, isLastDaBao = options.isLastDaBao] {
        closing_.stop();
        dispatchEvent<EventType::MAINUI_FUBEN_INFOR>({FubenInfor::State::Close, isLastDaBao});
        ScreenRoom::getInstance().moved();
    });
    // What the instance tells stays in sight: the screen's left icons and its floating windows (the pushes, a gift)
    // stand aside from the panel while it is shown.
    ScreenRoom::getInstance().hold(*this, {.rank = RoomRank::Side, .keepsItsPlace = true});
    addEnterListener([] { ScreenRoom::getInstance().moved(); });
}

PanelRules FbBaseView::rules(float belowTop) {
    return {.layer = LayerManager::uiLayer, .zOrder = 2, .screenAnchor = anchor::TOP_LEFT, .offset = {0, -belowTop}};
}

void FbBaseView::beforeBuild() {
    BaseLayer::beforeBuild();
    // `init` is virtual, so it is called here and not in the constructor, where a subclass's
    // override would not be reached.
    init();
}

void FbBaseView::init() {
    // At the default 293 x 273 the body is 259 wide and starts at x = 34. The strip below is 237
    // high, which leaves the top 36 to the arrow's backing.
    const Size infosize{getWidth() - STRIP_WIDTH, getHeight()};
    ui::addChild(*this, ui::new9Spr("#common/fbBj.png", infosize), {STRIP_WIDTH, 0}, anchor::BOTTOM_LEFT, FRAME_Z);

    auto strip = NineSlice::create("#mainui/mainui_fb_di.png", {STRIP_WIDTH, getHeight() - ARROW_HEIGHT},
                                   Insets{.left = 5, .top = 30, .right = 5, .bottom = 30});
    titleSpr_ = ui::addCentered(*strip, ui::newSpr("#common/fbxx.png"));
    ui::addChild(*this, std::move(strip), {0, 0}, anchor::BOTTOM_LEFT, FRAME_Z);

    auto& backing = ui::addChild(*this, ui::newSpr("#mainui/mainui_jt_bg.png"), {0, getHeight()}, anchor::TOP_LEFT);
    auto arrow = ui::newButton({.pictures = {"#mainui/mainui_arrowbtn1.png", "#mainui/mainui_arrowbtn2.png"},
                                .onClick = [this] { foldAway(); }});
    ui::addCentered(backing, std::move(arrow)).setName("arrowBtn");
}

void FbBaseView::setTitle(std::string_view picture) {
    if (titleSpr_ && !picture.empty()) titleSpr_->setPicture(picture);
}

void FbBaseView::foldAway() {
    moveAction(false);
    dispatchEvent<EventType::MAINUI_FUBEN_INFOR>({FubenInfor::State::Open});
}

void FbBaseView::moveAction(bool show) {
    if (show) setVisible(true);
    // Measured from wherever the opener put it. The screen's left icons and floating windows make way for the whole of
    // the way as it comes, and take the room back once it has gone.
    if (!hasAction(SLIDE_TAG)) restX_ = getPositionX() - slide_;
    // `restX_` needs the old `slide_`, so this comes after it. A panel 293 wide that was opened at
    // x = 0 goes to -293; on its return -293 - (-293) gives 0 again. During a slide the position
    // lies somewhere between, so `restX_` is kept as it was.
    slide_ = show ? 0 : -getWidth();
    ScreenRoom::getInstance().slide(*this, {restX_ + slide_, getPositionY()}, FB_BASE_VIEW_SLIDE_SECONDS, SLIDE_TAG,
                                    [this, show] { setVisible(show); });
}

CountDownLabel& FbBaseView::placeTimeLine(CountDownOptions options) {
    timeLine_ = place("time", CountDownLabel::lasting(0, std::move(options)));
    timeLine_->stop();
    return *timeLine_;
}

void FbBaseView::updateTime(int64_t endTime) {
    if (timeLine_ && endTime != 0) timeLine_->startUntil(endTime);
}

void FbBaseView::startClosingCount(ClosingCount count) {
    auto announce = count.announce ? std::move(count.announce) : [](int64_t secondsLeft) {
        ui::showTip(HtmlUtil::format("副本退出倒计时：{}秒", secondsLeft));
    };
    closing_.lasting(static_cast<double>(count.seconds),
                     {.onSecond = std::move(announce), .onEnd = std::move(count.leave)});
}
