#include "game/packages/DownloadScreen.h"

#include <array>

#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "platform/MessageDispatcher.h"
#include "ui/windows/BackKey.h"

namespace {

constexpr char BACKGROUND[] = "platform/loading.jpg";
constexpr char TITLE[] = "platform/loadingTitle.png";
constexpr char TRACK[] = "other/loginProBj.png";
constexpr char BAR[] = "other/loginProImg.png";
constexpr char KNOB[] = "other/circle.png";
/// What the first frame shows: the bar is hidden until the screen tells its progress, which the first loading screen
/// does in its first frame.
constexpr std::array FIRST_FRAME_PICTURES{BACKGROUND, TITLE, TRACK, BAR, KNOB};
constexpr Color TEXT_COLOR{252, 250, 175};
// From the centre.
constexpr Vec2 TITLE_OFFSET{0, 200}, BAR_OFFSET{0, -240}, TEXT_OFFSET{0, -275};

}  // namespace

void askToExit() {
    MessageDispatcher::getInstance().arpgexit({"提示", "你确定要退出游戏吗？", "确定", "取消"});
}

DownloadScreen::DownloadScreen() : Node(Stage::DESIGN_SIZE) {}

void DownloadScreen::decodeAhead() {
    TextureCache& textures = TextureCache::getInstance();
    for (const char* picture : FIRST_FRAME_PICTURES) textures.want(picture);
}

void DownloadScreen::build() {
    auto& background = add<Sprite>(BACKGROUND);
    background.setContentSize(getContentSize());
    background.setPosition(getCenter());
    add<Sprite>(TITLE).setPosition(getCenter() + TITLE_OFFSET);

    track_ = add<Sprite>(TRACK);
    track_->setPosition(getCenter() + BAR_OFFSET);
    track_->setVisible(false);
    bar_ = track_->add<ProgressTimer>(BAR);
    bar_->setPosition(track_->getCenter());
    knob_ = track_->add<Sprite>(KNOB);
    progressLabel_ = newLabel("progressLabel", getCenter() + TEXT_OFFSET);
    // The bar, hidden until the screen tells its progress, is decoded with the screen all the same, so that it and the
    // screens after it show the bar at once.
    if (auto* textures = TextureCache::existing()) {
        for (const char* picture : {TRACK, BAR, KNOB}) textures->want(picture);
    }
}

void DownloadScreen::onEnter() {
    // It draws a line of text or two, and waits for its backdrop, which the frame's threads decode as it opens: the
    // spare time rasterises the common characters in the commonest style alone while it stands, as the login screen
    // does, and leaves those threads the cores.
    Stage::getInstance().getGlyphs().limitCommonStyles(1);
    ui::answerBackKey(*this, [] {
        askToExit();
        return true;
    });
}

void DownloadScreen::onExit() {
    if (auto* stage = Stage::existing()) stage->getGlyphs().limitCommonStyles(GlyphAtlas::ALL_COMMON_STYLES);
    auto* textures = TextureCache::existing();
    if (!textures) return;
    // Kept for the next of these screens, which shows them again at once (the first loading screen after the update
    // screen); the login lets go of them as it opens.
    for (const char* picture : {BACKGROUND, TITLE, TRACK, BAR, KNOB, "other/waiterqq.png"}) textures->release(picture);
}

void DownloadScreen::updatepercent(int percent) {
    track_->setVisible(true);
    bar_->setPercentage(static_cast<float>(percent));
    knob_->setPosition(bar_->getPosition() + Vec2{(bar_->getPercentage() / 100 - 0.5f) * bar_->getWidth(), 0});
}

Label& DownloadScreen::newLabel(std::string name, Vec2 position, int fontSize) {
    auto& label = add<Label>("", TextStyle{.fontSize = fontSize, .color = TEXT_COLOR, .shadow = Vec2{2, -2}});
    label.setName(std::move(name));
    label.setPosition(position);
    return label;
}
