#pragma once

#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIParts.h"

class MainUIElementHeadView;
struct SelectedElement;

/// A button of the main screen and the middle of it in world space. It tests false when there is none.
struct ScreenButton {
    ScreenButton(Node* node = nullptr);
    explicit operator bool() const { return button != nullptr; }

    Node* button;
    Vec2 position;
};

struct MainUIOptions {
    int state = MAINUI_STATE_NORMAL;
    bool isSafe = false;
};

/// The root of the main screen, as `MainUIController::getMainUIView` hands it to other features. It holds what the
/// ordinary screen and that of review servers share. Any part that a feature supplies may be missing.
class MainUIFrame : public BaseLayer {
public:
    /// On a cross-server map every state becomes the normal one.
    void updateState(int state);
    int getUIState() const { return ui_state_; }
    /// Remembers whether the role stands in a safe area, which the fold arrow's next placement follows, and tells the
    /// activity area.
    void updateForNotifySafeArea(bool inSafeArea);
    bool isInSafeArea() const { return isInSafeArea_; }

    /// Whether the activity icons are folded. Setting it moves nothing.
    bool getIsHideActivityView() const { return isHideActivityView_; }
    void setIsHideActivityView(bool folded) { isHideActivityView_ = folded; }
    /// Shows or hides the fold arrow.
    virtual void updateRocketBtnVisable(bool /*shown*/) {}
    /// The target head shares its place with the activity icons: call this after changing `isHideActIcon`.
    void updateElementHeadVisible();
    bool isInSelfFuben() const;

    /// "bag", "godofwar" or a key of `funcIcons`, which is the menu's arrow while the menu is shut.
    ScreenButton getFuncViewBtnByKey(const std::string& key);
    ScreenButton getActivityViewBtnByKey(const std::string& key);
    ScreenButton getActivityViewBtnByFloorWeight(int floor, int64_t weight);
    std::optional<Vec2> getActivityViewBtnPosByKey(const std::string& key);

    void setMisViewVisible(bool shown);
    void showMissionFlyShape(bool shown);

    /// What the floating windows keep clear of: the boxes of the parts and every button shown, in world space, but
    /// those of the parts that hold room of their own (the pushes, the left icons, the tracker).
    void listTaken(std::vector<Rect>& rects);
    /// The floating windows ask for room again now, for what shows or hides at once; a part that slides tells the
    /// room when it stands.
    void arrangeFloatingWindows();
    void keepRoomForNotices();

protected:
    /// Of the action that moves a part, so that its own actions go on.
    static constexpr int SLIDE_TAG = 7001;

    explicit MainUIFrame(MainUIOptions options);

    void build() final;
    /// Adds what only this kind of screen has.
    virtual void addOwnParts() = 0;
    /// Moves the parts for a state; `getUIState` is still the previous one.
    virtual void updateview(int /*state*/) {}
    /// Runs last in `updateState`.
    virtual void onStateChanged() = 0;
    virtual void onFoldChanged() {}
    /// The window has changed its shape, and the layout's elements are at their new places.
    virtual void onRefitted() = 0;
    /// Whether the target head has to give way to the activity icons.
    virtual bool sharesPlaceWithIcons() const = 0;
    virtual Node* findFuncButton(const std::string& key) = 0;

    /// Makes and places a feature's part, if there is one.
    template <class Part>
    Part* placePart(std::string_view name, const MainUIParts::Factory<Part>& factory) {
        return factory ? &place(name, factory()) : nullptr;
    }
    /// Where the layout has an element on a screen of the present size.
    Vec2 homeOf(std::string_view name) { return layout().getPosition(name, getContentSize()); }
    Vec2 trackerOutPosition();
    void toggleActivityView();

    bool isInFuBen_ = false;
    Handle<ActivityAreaPart> activityView_;
    Handle<ChatBoxPart> chatView_;
    Handle<QuestTrackerPart> missionView_;

private:
    void fitScreen();
    void addBottomLine();
    void listenToTheWorld();
    void showTarget(const SelectedElement& target);
    void guideToMap();

    MainUIOptions options_;
    int ui_state_;
    bool isHideActivityView_ = false;
    bool isInSafeArea_ = false;
    Handle<MainUIElementHeadView> elementHead_;
};
