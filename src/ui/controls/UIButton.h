#pragma once

#include <functional>

#include "engine/Sprite.h"
#include "ui/layout/Placement.h"
#include "ui/text/Labels.h"

/// Defined in ui/controls/ButtonKind.h, which only the files that say a kind include.
enum class ButtonKind : uint8_t;

struct ButtonPictures {
    std::string normal;
    std::string pressed;   ///< optional
    std::string disabled;  ///< optional
};

struct ButtonOptions {
    ButtonPictures pictures;
    /// Words, or a picture of words when it ends in ".png".
    std::string caption;
    Size size;  ///< empty: the picture's
    int fontSize = ui::FONT_SIZE;
    Color color = ui::color::caption;
    bool shrinksWhenPressed = true;
    std::function<void()> onClick;
};

/// A picture with a caption that answers a tap; anchored at its centre. Inside a list it needs no further care: a
/// drag cancels its press, and what is scrolled out of view takes no touch.
class UIButton : public Node, public TextWidget {
public:
    explicit UIButton(ButtonOptions options);

    /// Replaces the handler.
    UIButton& onClick(std::function<void()> handler);
    const std::function<void()>& getClickHandler() const { return onClick_; }
    /// Runs the handler whatever the button's state.
    void simulateClick();
    /// After a click, further ones are ignored for that long.
    UIButton& setCoolingTime(float seconds);
    /// Says what a tap does (ui/controls/ButtonKind.h).
    UIButton& kind(ButtonKind kind);
    ButtonKind getKind() const { return kind_; }
    /// The kind of most marked buttons: a tap only shows something.
    UIButton& leadsToAView();
    /// Says that what a tap does concerns another player (a guild member, a spouse, a team mate), without whom it
    /// cannot be done. The panel sweep taps such a button only with another player on the local server.
    UIButton& concernsAnotherPlayer();
    bool needsAnotherPlayer() const { return needsAnotherPlayer_; }

    void enable(bool enabled);
    bool isEnabled() const { return isTouchEnabled(); }
    /// Greys and disables, or restores.
    void setGrey(bool grey);
    /// Greys the look only.
    void setGreyEffect(bool grey) { Node::setGrey(grey); }
    void setVisibleEnable(bool shown);

    /// Words or a picture, as for `ButtonOptions::caption`.
    void setString(std::string caption);
    const std::string& getString() const { return caption_; }
    void setTextColor(Color color) { label_.setTextColor(color); }
    Label& getLabel() { return label_; }
    /// The label, or the picture when the caption is one.
    Node& getCaption() { return label_.getString().empty() ? static_cast<Node&>(captionPicture_) : label_; }
    /// The button keeps its size.
    void changeBtnImg(ButtonPictures pictures);

    void applyPlacement(const Placement& placement, Size size, TextAlign align) override;

protected:
    void onResize() override;

private:
    void release(const Touch& touch);
    void setPressed(bool pressed);
    void showPicture();

    ButtonPictures pictures_;
    std::string caption_;
    std::function<void()> onClick_;
    NineSlice& face_;
    Label& label_;
    Sprite& captionPicture_;
    bool shrinksWhenPressed_;
    bool pressed_ = false;
    ButtonKind kind_{};  // Unsaid
    bool needsAnotherPlayer_ = false;
    int64_t coolingMs_ = 0;
    int64_t readyAtMs_ = 0;
};
