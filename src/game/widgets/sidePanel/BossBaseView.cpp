#include "game/widgets/sidePanel/BossBaseView.h"

#include "game/widgets/sidePanel/SidePanelEvents.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/ScreenRoom.h"

namespace {
constexpr Size FRAME_SIZE{293, 273};
constexpr float SLIDE_SECONDS = 0.5f;
// Of the way out, from where the panel stands.
constexpr Vec2 SLIDE_BEND{67, 17}, SLIDE_END{-33, 50};
}  // namespace

BossBaseView::BossBaseView(const BossFrameOptions& options) : BaseLayer({.size = FRAME_SIZE}), pad_(options.pad) {
    ui::usePlist(*this, "mainui");
    listen<EventType::MAINUI_FUBEN_INFOR>([this](const FubenInfor& news) {
        if (isOnScreen() && hasContent() && news.state == FubenInfor::State::Close) moveAction(true);
    });
    addExitListener([isLastDaBao = options.isLastDaBao] {
        dispatchEvent<EventType::MAINUI_FUBEN_INFOR>({FubenInfor::State::Close, isLastDaBao});
        ScreenRoom::getInstance().moved();
    });
    // What the boss map tells stays in sight: the screen's left icons and its floating windows stand aside from the
    // panel while it is shown.
    ScreenRoom::getInstance().hold(*this, {.rank = RoomRank::Side, .keepsItsPlace = true});
    addEnterListener([] { ScreenRoom::getInstance().moved(); });
}

void BossBaseView::beforeBuild() {
    BaseLayer::beforeBuild();
    const float width = getWidth(), top = getHeight();
    ui::addChild(*this, ui::new9Spr("#common/fbBj.png", {width, top + pad_}), {0, top}, anchor::TOP_LEFT, -1);
    title_ = ui::addChild(*this, ui::newLabel("副本信息", 25, ui::color::white), {width / 2, top - 22}, anchor::CENTER);

    auto arrow = ui::newButton({.pictures = {"#mainui/mainui_arrowbtn1.png", "#mainui/mainui_arrowbtn2.png"}});
    arrow->onClick([this] {
        moveAction(false);
        dispatchEvent<EventType::MAINUI_FUBEN_INFOR>({FubenInfor::State::Open});
    });
    ui::addChild(*this, std::move(arrow), {width - 6, top - 20}, anchor::RIGHT).setName("arrowBtn");
}

void BossBaseView::setTitleSpr(const std::string& title) {
    if (title_ && !title.empty()) title_->setString(title);
}

void BossBaseView::moveAction(bool show) {
    if (!home_) home_ = getPosition();
    stopAllActions();
    if (show) setVisible(true);
    const Vec2 bend = *home_ + SLIDE_BEND;
    // The screen's floating windows make way as it comes, and take the room back once it has gone.
    ScreenRoom::getInstance().moved();
    runAction(act::sequence(act::parallel(act::bezierTo(SLIDE_SECONDS, bend, bend, show ? *home_ : *home_ + SLIDE_END),
                                          act::scaleTo(SLIDE_SECONDS, show ? VisibleRect::hudScale() : 0)),
                            show ? act::show() : act::hide(), act::call([] { ScreenRoom::getInstance().moved(); })));
}
