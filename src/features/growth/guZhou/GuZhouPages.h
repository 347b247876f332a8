#pragma once

#include "features/growth/guZhou/GuZhouModel.h"
#include "game/widgets/GrowthLine.h"
#include "ui/windows/BaseLayer.h"

/// What the three tabs share: the current and the next step of the line in a growth line, its stars and tier, and
/// "进阶", which asks the server at once. Each tab asks for its line's record when it is made and draws every record.
class GuZhouLinePage : public BaseLayer {
public:
    struct Line {
        std::string currentTitle, nextTitle;
        void (*infoRequest)();
        void (*upgradeRequest)();
    };

    GuZhouLinePage(std::string layout, Line line);

protected:
    void build() override;
    /// Draws the model's record of the line.
    virtual void updateView() = 0;

    GrowthLine& growth() { return get<GrowthLine>("growth"); }
    /// The growth line's boxes for a row, and the stars and tier of the current one; "进阶" grey at the top.
    void showSteps(const std::optional<GrowthLevel>& current, const std::optional<GrowthLevel>& next, int64_t star,
                   int64_t jie);
    /// The line's value as the digit strip writes it: "0:5" for 0.5, its glyph after 9 being the point.
    void showBigNumber(int64_t value);

private:
    Line line_;
};

/// The cut: a tier of ten stars, each step for magic crystals.
class QiegeSubView : public GuZhouLinePage {
public:
    QiegeSubView();

protected:
    void build() override;
    void updateView() override;
};

/// The demon seal: a level for demon-seal points, with the points held beside the cost.
class ZhenYaoSubView : public GuZhouLinePage {
public:
    ZhenYaoSubView();

protected:
    void build() override;
    void updateView() override;
};

/// The gu curse: a level for magic crystals, its effect animation, and the add-on skill "天蚕变".
class GuZhouSubView : public GuZhouLinePage {
public:
    GuZhouSubView();

protected:
    void build() override;
    void updateView() override;

private:
    void showSkillNote();
};
