#pragma once

#include <functional>
#include <vector>

#include "ui/basics/Stack.h"
#include "ui/layout/Placement.h"
#include "ui/text/Labels.h"

struct CheckBoxOptions {
    std::string label;
    bool selected = false;
    std::function<void(bool selected)> onChange;
    int fontSize = ui::FONT_SIZE;
    Color color = ui::color::def1;
    std::string offPicture = "#common/checkBtn2.png";
    std::string onPicture = "#common/checkBtn1.png";
};

/// A box with a label; a tap on either flips it. Anchored at its centre.
class CheckBox : public Stack, public TextWidget {
public:
    explicit CheckBox(CheckBoxOptions options);

    /// Without a report.
    void setSelected(bool selected);
    bool isSelected() const { return options_.selected; }
    Label& getLabel() { return label_; }

    void applyPlacement(const Placement& placement, Size size, TextAlign align) override;

private:
    CheckBoxOptions options_;
    Sprite& box_;
    Label& label_;
};

struct RadioGroupOptions {
    std::vector<std::string> labels;
    int selected = 1;  ///< 0 for none
    std::function<void(int index)> onSelect;
    StackOptions arrangement{.direction = ui::Direction::Horizontal, .gap = 24};
    int fontSize = ui::FONT_SIZE;
};

/// Round boxes of which one is chosen. Only the player's choices are reported.
class RadioGroup : public Stack {
public:
    explicit RadioGroup(RadioGroupOptions options);

    void setSelectedIndex(int index);
    int getSelectedIndex() const { return selected_; }

private:
    void choose(int index);

    std::vector<CheckBox*> boxes_;
    std::function<void(int)> onSelect_;
    int selected_ = 0;
};

namespace ui {
std::unique_ptr<CheckBox> newCheckBoxButton(CheckBoxOptions options);
/// One round box, for a view that arranges and links its own.
std::unique_ptr<CheckBox> newRadioButton(CheckBoxOptions options);
std::unique_ptr<RadioGroup> newButtonGroup(RadioGroupOptions options);
}  // namespace ui
