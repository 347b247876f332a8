/*
 * Declares a frame that moves its parts as the state changes: updateview slides the skill bar and
 * the tracker and places the arrow, while onStateChanged unfolds the function bar in the menu
 * state. The handles stay empty until addOwnParts has filled them.
 */
#pragma once

#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/frame/TargetMarker.h"

class MainUIFuncRightView;
class UIButton;

/// The main screen of an ordinary server: its parts slide in and out with the state, and an arrow folds the icons.
class MainUIView : public MainUIFrame {
public:
    explicit MainUIView(MainUIOptions options = {}) : MainUIFrame(options) {}

    void updateRocketBtnVisable(bool shown) override;

protected:
    void addOwnParts() override;
    void updateview(int state) override;
    void onStateChanged() override;
    void onFoldChanged() override { placeArrow(getIsHideActivityView()); }
    void onRefitted() override;
    bool sharesPlaceWithIcons() const override { return true; }
    Node* findFuncButton(const std::string& key) override;

private:
    static void slide(Node& part, Vec2 to);
    // Counted in columns: the floor's icons up to its capacity, and when folded two more for the
    // mini map.
    static int getArrowOffset(bool folded);

    void addArrow();
    void addLeftButtons();
    void addPushStrip();
    std::vector<Size> pushStripRooms() const;
    void showSlidingParts(bool shown);
    void moveSkillBar(bool shown);
    void moveTracker(int state);
    bool isTrackerWanted() const;
    Vec2 arrowPosition(bool folded) const;
    void placeArrow(bool folded);
    void onArrowClicked();

    TargetMarker marker_{{.highlightsElement = true}};
    Handle<MainUIFuncRightView> funcView_;
    Handle<Node> skillView_;
    // Empty on an isShenHeFu server, where addArrow is not called.
    Handle<UIButton> arrow_;
};
