/*
 * Makes ready-styled buttons for panels. Each factory ends in `newButton`, which builds the
 * `UIButton` from its options, and some then adjust the finished button by scale, rotation or
 * underline before handing it over. The caller owns the returned pointer and has to add it to a
 * node for it to be shown.
 */
#include "ui/controls/Buttons.h"

#include "runtime/events/Dispatcher.h"
#include "ui/windows/PanelsAhead.h"

namespace ui {

ButtonPtr newButton(ButtonOptions options) {
    return Node::make<UIButton>(std::move(options));
}

ButtonPtr newCustomButton(std::string picture, OnClick onClick) {
    return newButton({.pictures = {std::move(picture)}, .onClick = std::move(onClick)});
}

ButtonPtr newTextButton(std::string caption, OnClick onClick, Color color) {
    auto button = newButton({.caption = std::move(caption), .color = color, .onClick = std::move(onClick)});
    // The style is read, changed and set back whole, so that the font size and colour given
    // through the options survive the underline.
    TextStyle style = button->getLabel().getStyle();
    style.underline = true;
    button->getLabel().setStyle(style);
    return button;
}

ButtonPtr ThemeButton::operator()(std::string caption, OnClick onClick) const {
    return newButton(
        {.pictures = pictures(), .caption = std::move(caption), .fontSize = fontSize, .onClick = std::move(onClick)});
}

ButtonPictures ThemeButton::pictures() const {
    // The face "green1" gives "#common/btn_green1_1.png" and "#common/btn_green1_2.png", so a new
    // face needs both pictures under that naming.
    const std::string stem = std::string("#common/btn_") + face;
    return {stem + "_1.png", stem + "_2.png"};
}

ButtonPictures closeButtonPictures() {
    return {"#common/closebtn1.png", "#common/closebtn2.png"};
}

ButtonPtr newCloseButton(OnClick onClick) {
    return newButton({.pictures = closeButtonPictures(), .onClick = std::move(onClick)});
}

ButtonPtr newSmalCloseButton(OnClick onClick) {
    auto button = newCloseButton(std::move(onClick));
    button->setScale(0.8f);
    return button;
}

ButtonPtr newAddButton(OnClick onClick) {
    return newCustomButton("#common/addBtn.png", std::move(onClick));
}

ButtonPtr newSubButton(OnClick onClick) {
    return newCustomButton("#common/subBtn.png", std::move(onClick));
}

ButtonPtr newArrow2Button(float degrees, OnClick onClick) {
    auto button = newCustomButton("#common/arrowBtn.png", std::move(onClick));
    button->setRotation(degrees);
    return button;
}

ButtonPtr newWenHaoButton(OnClick onClick) {
    return newCustomButton("#common/helpBtn.png", std::move(onClick));
}

ButtonPtr newHelpButton(int64_t gameDescId) {
    // The "?" is built without a callback of its own; the event and the row's id are handed to
    // `opensPanel` instead.
    return opensPanel(newWenHaoButton(), EventType::OPEN_CLOSE_RULE_DESC_VIEW, {.data = gameDescId});
}

}  // namespace ui
