#pragma once

#include <vector>

#include "ui/basics/Stack.h"
#include "ui/layout/Placement.h"
#include "ui/text/Labels.h"

struct LabelPart {
    std::string text;
    std::optional<Color> color;
    int fontSize = 0;
    std::string picture;  ///< shown in place of a text
};

struct MultiLabelOptions {
    int fontSize = ui::FONT_SIZE;
    Color color = ui::color::def1;
    int defaultPart = 0;  ///< what a call without a part changes; 0 is the last one
    float gap = 0;
};

/// One line of parts in their own colours, such as a caption and its value. Parts count from 1.
class MultiLabel : public Stack, public TextWidget {
public:
    explicit MultiLabel(std::vector<LabelPart> parts, const MultiLabelOptions& options = {});

    void setString(std::string text, int part = 0);
    void setTextColor(Color color, int part = 0);
    /// Throws for a part that is a picture.
    Label& getPart(int part = 0) const;
    /// All parts together.
    std::string getString() const;

    void applyPlacement(const Placement& placement, Size size, TextAlign align) override;

private:
    std::vector<LabelPart> parts_;
    std::vector<Label*> labels_;
    int defaultPart_;
};

/// A caption and a value that is green while a condition is met and red while it is not.
class ConditionLabel : public MultiLabel {
public:
    explicit ConditionLabel(std::string caption = {}, const MultiLabelOptions& options = {});

    void show(std::string value, bool met);
    /// "3/5", met when there is enough.
    void showCount(int64_t held, int64_t needed);
    bool isMet() const { return met_; }

private:
    bool met_ = false;
};

namespace ui {

std::unique_ptr<MultiLabel> newMultiLabel(std::vector<LabelPart> parts, const MultiLabelOptions& options = {});
/// The commonest form: a caption and a value in another colour.
std::unique_ptr<MultiLabel> newValueLabel(std::string caption, std::string value = {}, Color valueColor = color::green);
std::unique_ptr<ConditionLabel> newConditionLabel(std::string caption = {}, std::string value = {}, bool met = false);

}  // namespace ui
