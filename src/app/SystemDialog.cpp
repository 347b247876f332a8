#include "app/SystemDialog.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "platform/MessageDispatcher.h"
#include "ui/windows/BackKey.h"

namespace {

constexpr Size BOX_SIZE{400, 240};
constexpr int Z_ORDER = 1000;
constexpr float TITLE_Y = 200, TEXT_Y = 130, LINE_HEIGHT = 32, BUTTON_Y = 54, BUTTON_SPACING = 170, TEXT_WIDTH = 350;
constexpr char EXIT_DIALOG[] = "exitDialog";

/// How far the item lies from the middle of `count` evenly spaced ones.
float fromMiddle(size_t index, size_t count, float spacing) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * spacing;
}

void showExitDialog(const ExitDialog& dialog) {
    Stage& stage = Stage::getInstance();
    if (stage.getRoot().getChildByName(EXIT_DIALOG)) return;

    const bool cancellable = !dialog.cancelText.empty();
    std::vector<SystemDialog::Button> buttons;
    if (cancellable) buttons.push_back({dialog.cancelText});
    buttons.push_back({dialog.confirmText, [] { MessageDispatcher::getInstance().exit(); }});
    Node& box = SystemDialog::show(dialog.title, {{dialog.message}}, buttons);
    box.setName(EXIT_DIALOG);
    // It stands over everything, and keeps the back key from all behind it.
    ui::answerBackKey(box, [&box, cancellable] {
        if (cancellable) box.removeFromParent();
        return true;
    });
}

}  // namespace

SystemDialog& SystemDialog::show(const std::string& title, const std::vector<Line>& lines,
                                 const std::vector<Button>& buttons) {
    Stage& stage = Stage::getInstance();
    auto& box = stage.getRoot().addChild(std::make_unique<SystemDialog>(), Z_ORDER);
    box.setContentSize(BOX_SIZE);
    box.setAnchorPoint(anchor::CENTER);
    box.setPosition(stage.getVisibleCenter());
    stage.visibleRectChanged.connect(box, [&] { box.setPosition(stage.getVisibleCenter()); });
    box.setTouchHandler({.anywhere = true});
    box.add<NineSlice>("other/bg5.png", BOX_SIZE).setPosition(box.getCenter());

    const float x = box.getCenter().x;
    box.addChild(Label::create(title, 26, Color::rgb(0xffe08a))).setPosition(x, TITLE_Y);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextStyle style{.color = lines[i].color, .width = TEXT_WIDTH, .align = TextAlign::Center};
        box.add<Label>(lines[i].text, style).setPosition(x, TEXT_Y - fromMiddle(i, lines.size(), LINE_HEIGHT));
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        box.addButton(buttons[i], {x + fromMiddle(i, buttons.size(), BUTTON_SPACING), BUTTON_Y});
    }
    return box;
}

void SystemDialog::addButton(const Button& button, Vec2 position) {
    auto& face = add<Sprite>("other/btn_blue_1.png");
    face.setPosition(position);
    face.addChild(Label::create(button.caption, 22, Color::rgb(0xfff6dc))).setPosition(face.getCenter());
    face.setTouchHandler({.ended = [this, &face, action = button.action](const Touch& touch) {
        if (!face.hitTest(touch.location)) return;
        removeFromParent();
        if (action) action();
    }});
}

void SystemDialog::serveExit() {
    MessageDispatcher& platform = MessageDispatcher::getInstance();
    if (std::exchange(platform.handlers.exitDialog, showExitDialog)) return;
    platform.exitRequested.connect(Stage::getInstance().getRoot(), [] {
        Stage::getInstance().quit("the player chose to leave in the system's exit dialog");
    });
}
