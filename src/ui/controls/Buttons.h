#pragma once

#include "ui/controls/UIButton.h"

namespace ui {

using ButtonPtr = std::unique_ptr<UIButton>;
using OnClick = std::function<void()>;

ButtonPtr newButton(ButtonOptions options);
/// A picture that is a button.
ButtonPtr newCustomButton(std::string picture, OnClick onClick = {});
/// Underlined words without a picture.
ButtonPtr newTextButton(std::string caption, OnClick onClick = {}, Color color = color::green);

/// One of the theme's buttons, such as `ui::newGreen1Button("领取", onClick)`.
struct ThemeButton {
    const char* face;
    int fontSize = FONT_SIZE;

    ButtonPtr operator()(std::string caption = {}, OnClick onClick = {}) const;
    ButtonPictures pictures() const;
};

// 1 is 130 x 50, 2 is 160 x 56 and 3 is 96 x 40.
inline constexpr ThemeButton newYellow1Button{"yellow1"};
inline constexpr ThemeButton newYellow2Button{"yellow2", 24};
inline constexpr ThemeButton newYellow3Button{"yellow3", 20};
inline constexpr ThemeButton newGreen1Button{"green1"};
inline constexpr ThemeButton newGreen2Button{"green2", 24};
inline constexpr ThemeButton newGreen3Button{"green3", 20};
inline constexpr ThemeButton newRed1Button{"red1"};
inline constexpr ThemeButton newRed2Button{"red2", 24};
inline constexpr ThemeButton newRed3Button{"red3", 20};
inline constexpr ThemeButton newBlueButton{"blue1"};
inline constexpr ThemeButton newBlue2Button{"blue2", 24};
inline constexpr ThemeButton newBlue3Button{"blue3", 20};
inline constexpr ThemeButton newTipButton{"yellow3", 20};

ButtonPtr newCloseButton(OnClick onClick = {});
/// The close button's faces, up and pressed.
ButtonPictures closeButtonPictures();
ButtonPtr newSmalCloseButton(OnClick onClick = {});
ButtonPtr newAddButton(OnClick onClick = {});
ButtonPtr newSubButton(OnClick onClick = {});
/// Points right, turned clockwise by `degrees`.
ButtonPtr newArrow2Button(float degrees, OnClick onClick = {});
/// The "?".
ButtonPtr newWenHaoButton(OnClick onClick = {});
/// A "?" that opens the rule popup with a row of `gameDesc`.
ButtonPtr newHelpButton(int64_t gameDescId);

}  // namespace ui
