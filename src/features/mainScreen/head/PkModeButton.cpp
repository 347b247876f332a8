/*
 * Shows the current PK mode as a button picture and unrolls a list of modes below it. A choice in
 * the list sends a request and closes the list without touching the picture; that changes when the
 * mode event or a change of the role reaches updatePKMode. One function both opens and closes the
 * list, and the chooser_ handle tells it which of the two is due.
 */
#include "features/mainScreen/head/PkModeButton.h"

#include "config/codes/RoleConstants.h"
#include "engine/Action.h"
#include "features/mainScreen/MainUIController.h"
#include "game/role/RoleModel.h"
#include "runtime/screen/LayerManager.h"
#include "ui/windows/BasePanel.h"

namespace {

constexpr float PK_MODE_BUTTON_SLIDE_SECONDS = 0.3f, LINE_STEP = 40;

/// In the order of PkMode.
struct PkModeText {
    const char* line;
    const char* alreadyActive;
};
constexpr PkModeText PK_MODES[] = {
    {"和平：不能攻击其他玩家", "当前已是和平模式"},
    {"全体：对所有目标进行攻击会造成伤害", "当前已是全体模式"},
    {"组队：只对非队友目标攻击才能造成伤害", "当前已是组队模式"},
    {"帮派：只对非同一帮派目标攻击才能造成伤害", "当前已是帮派模式"},
    {"善恶：只能攻击灰名、红名的玩家和怪物", "当前已是善恶模式"},
    {"战队：只对非一同个战队目标攻击才能造成伤害", "当前已是战队模式"},
    {"阵营：只对非一同个阵营目标攻击才能造成伤害", "当前已是阵营模式"},
};

// Relies on the modes being consecutive from peace to faction. The same numbers index PK_MODES, so
// a new mode needs its row there, at the matching position, as well as a wider range here.
bool isPkMode(int mode) {
    return mode >= PK_MODE_PEACE && mode <= PK_MODE_FACTION;
}

// An unknown mode falls back to the peace picture, which matters when the button is constructed.
// Later updates check the mode first, so an unknown one then leaves the last picture standing.
std::string pkModeButtonPictureOf(int mode) {
    return fmt::format("#mainui/pkBtn{}.png", isPkMode(mode) ? mode : PK_MODE_PEACE);
}

/// The list of modes. It asks the server and goes; the button changes with the answer.
class PkModeChooser : public BaseLayer {
public:
    explicit PkModeChooser(std::function<void()> dismiss)
        : BaseLayer({.layout = "PkModeChooser", .touches = Touches::Inside}), dismiss_(std::move(dismiss)) {
        setName("PkModeChooser");
    }

protected:
    void build() override {
        for (int mode = PK_MODE_PEACE; mode <= PK_MODE_FACTION; ++mode) addLine(mode);
        highlight(myRole().pk_mode());
        setText("points", fmt::format("PK值：{}", myRole().pk_points()));
        place("clear", ui::newTextButton("清除PK值", [this] {
                  dismiss_();
                  MainUIController::getInstance().openPkValueClearView();
              }));
    }

private:
    // Rows grow downwards from the layout's "firstLine": mode 3 stands 3 * 40 = 120 below it.
    Vec2 placeOf(int mode) { return layout().getPosition("firstLine", getContentSize()) - Vec2(0, LINE_STEP * mode); }

    void addLine(int mode) {
        auto line =
            ui::newButton({.size = {490, 39}, .shrinksWhenPressed = false, .onClick = [this, mode] { choose(mode); }});
        place(*line, "lineText", ui::newLabel(PK_MODES[mode].line));
        ui::addChild(*this, std::move(line), placeOf(mode));
    }

    void highlight(int mode) {
        get("highlight").setVisible(isPkMode(mode));
        get("highlight").setPosition(placeOf(mode));
    }

    void choose(int mode) {
        highlight(mode);
        // Picking the mode already in force shows its tip, sends nothing and leaves the list open.
        if (mode == myRole().pk_mode()) return ui::showTip(HtmlUtil::escape(PK_MODES[mode].alreadyActive));
        dispatchEvent<EventType::REQUEST_PKMODE_CHANGE>({mode});
        dismiss_();
    }

    std::function<void()> dismiss_;
};

}  // namespace

PkModeButton::PkModeButton() : UIButton({.pictures = {pkModeButtonPictureOf(myRole().pk_mode())}}) {
    onClick([this] { toggleChooser(); });
    listen<EventType::MAINUI_PKMODE_CHANGE>(this, [this](const PkModeChange& change) { updatePKMode(change.pk_mode); });
    // The server also sets the mode by itself, on maps that force one.
    ui::watch(this, myRole(), [this] { updatePKMode(myRole().pk_mode()); });
}

void PkModeButton::updatePKMode(int mode) {
    if (isPkMode(mode)) changeBtnImg({pkModeButtonPictureOf(mode)});
}

void PkModeButton::toggleChooser() {
    // The handle is emptied before the closing animation starts, so a tap during those 0.3 seconds
    // opens a new list instead of closing the old one twice. The old list loses its touches at
    // once, so no line can be chosen while it shrinks, and an opening animation still under way is
    // stopped first.
    if (const auto open = std::exchange(chooser_, nullptr)) {
        open->forEachNode([](Node& node) { node.setTouchEnabled(false); });
        open->stopAllActions();
        open->runAction(act::sequence(act::scaleTo(PK_MODE_BUTTON_SLIDE_SECONDS, 1, 0), act::removeSelf()));
        return;
    }
    Node& layer = LayerManager::windowLayer();
    // Takes the height from a point 4 below the button's origin, but the x from the left edge of
    // the world. With the top left corner as anchor, scaling the height up from 0 makes the list
    // unroll downwards.
    const Vec2 corner = layer.convertToNodeSpace({0, convertToWorldSpace({0, -4}).y});
    auto chooser = Node::make<PkModeChooser>(guard([this] { toggleChooser(); }));
    chooser->setScaleY(0);
    chooser->runAction(act::scaleTo(PK_MODE_BUTTON_SLIDE_SECONDS, 1));
    chooser_ = ui::addChild(layer, std::move(chooser), corner, anchor::TOP_LEFT);
}
