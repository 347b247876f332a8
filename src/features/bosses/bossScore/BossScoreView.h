#pragma once

#include "ui/windows/BaseLayer.h"

class PageView;
class TableCell;
struct Touch;

/// How one of the two boss score tabs differs from the other.
struct BossScoreLook {
    std::string layout;
    Size pageSize;
    Vec2 glowCentre;  ///< of a star's animation, on the star
};

/// A boss score tab: the track drawn as pages of ten stars, the bonus of the levels activated, the costs of the next
/// one and the button that activates it.
class BossScorePage : public BaseLayer {
public:
    /// The level's digits, a loose picture that either hall's score page draws.
    static constexpr const char* LEVEL_DIGITS = "number/bossScore.png";

    explicit BossScorePage(BossScoreLook look);

    /// The tutorial's finger on the activate button, when the next level can be activated now; then the pages anew.
    void updateSilver();

protected:
    void build() override;
    void onTouchEnded(const Touch& touch) override;

private:
    struct Check {
        bool points = true, silver = true, grade = true;
        bool passes() const { return points && silver && grade; }
    };

    Check checkScoreLevelUp() const;
    void onLevel();
    void updateAttrView();
    void updateCosts();
    void createPageView();
    void updateItem(TableCell& cell, int page);
    void onStar(int level, Node& star);
    void activate();
    void turnTo(int page);
    void pageChangedHandler(int page);
    void createTips(int level, Node& star);
    void clearTipNode();

    BossScoreLook look_;
    int64_t level_ = 1;
    bool told_ = false;
    int totalPage_ = 1;
    int currPageIndex_ = 1;
    Handle<Node> tip_;
    PageView* pages_ = nullptr;
};

/// The second tab of the boss instance panel.
class BossScoreView : public BossScorePage {
public:
    BossScoreView() : BossScorePage({"BossScoreView", {465, 480}, {31, 31}}) {}
};

/// The third tab of the all-bosses panel.
class BossScoreView2 : public BossScorePage {
public:
    BossScoreView2() : BossScorePage({"BossScoreView2", {488, 480}, {20, 20}}) {}
};
