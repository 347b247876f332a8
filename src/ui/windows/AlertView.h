#pragma once

#include "ui/windows/BaseLayer.h"

/// Defined in ui/controls/ButtonKind.h, which only the files that say a kind include.
enum class ButtonKind : uint8_t;

struct AlertButton {
    std::string label;  ///< empty: "确定", or "取消" for the first of two
    std::function<void()> action;
    /// What the action does, as for any button: a question before a purchase says that its yes buys.
    ButtonKind kind{};  // Unsaid
    /// The theme's face, such as `ui::newBlueButton`; none: the box's own (yellow for the first, green for the others).
    std::optional<ui::ThemeButton> face;
};

struct AlertViewOptions {
    Markup desc;
    /// Up to three. The first is yellow, the others green, unless a button says its face.
    std::vector<AlertButton> btns;
    /// While the player has silenced this tag for the day, the box is skipped and its last button acts at once.
    std::string alertTag;
    /// True offers "今日不再提示"; false never skips; absent skips without offering.
    std::optional<bool> needCheckBox;
    /// Caption pictures for buttons without a label.
    std::vector<std::string> btnFontImg;
    std::string titleImg;
    Size size;  ///< empty: 501 x 290, or higher if the message needs it
    float lineOffY = 0;
    bool isClickOutsideRemove = false;
    Node* parent = nullptr;  ///< the alert layer unless given
};

/// The modal confirmation box. A button runs its action and removes the box.
class AlertView : public BaseLayer {
public:
    explicit AlertView(AlertViewOptions options);

    Node& getDesLabel() { return *descLabel_; }
    /// Shows a ready node as the message.
    void setDescNode(std::unique_ptr<Node> node);
    /// Places up to three ready buttons; each closes the box after its own handler.
    void addCustomButton(std::vector<ui::ButtonPtr> buttons);
    /// Runs before the close button removes the box.
    void setCloseBtnCallback(std::function<void()> callback) { closeBtnCallback_ = std::move(callback); }
    /// Runs when the box leaves the screen in any way, if `owner` still lives.
    void setCloseCallback(const Owner& owner, std::function<void()> callback);
    /// Takes away the close button and the C key: only a button ends the box.
    void forbidClosing();
    void closeHandler();

    /// The button that closed the box, from 1, or 0.
    bool isSkipped() const { return skipped_; }

protected:
    void build() override;
    void onTouchEnded(const Touch& touch) override;

private:
    std::unique_ptr<Node> makeMessage() const;
    /// The height below the message: the divider, the buttons and the check box.
    float messageFloor() const;
    void addFrame();
    void addCheckBox();
    void addStandardButtons();
    std::string captionOf(size_t button) const;

    AlertViewOptions options_;
    Handle<Node> descLabel_;
    std::function<void()> closeBtnCallback_;
    bool skipped_ = false;
    bool closable_ = true;
};

namespace ui {

AlertView& createAlertView(AlertViewOptions options);
/// Cancel and confirm under a rich text. With a tag it offers "今日不再提示".
AlertView& confirm(Markup markup, std::function<void()> onConfirm, std::string silenceTag = {});

}  // namespace ui
