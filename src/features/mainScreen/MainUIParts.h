#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Singleton.h"
#include "ui/windows/BaseLayer.h"

/// What the frame asks of the activity icons and the mini-map.
class ActivityAreaPart : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    virtual void updateForNotifySafeArea(bool inSafeArea) = 0;
    virtual void updateForClickArrow(bool folded) = 0;
    virtual void updateFloorlayerPosition(bool inInstance, bool folded) = 0;
    virtual void showGuaJiAndMapBtn(bool inInstance) = 0;
    virtual void updateClickBtn(bool showInstanceButtons) = 0;
    /// An instance in which the fold arrow folds, as it does outside.
    virtual bool isInSelfFuben() const = 0;
    /// Points the player at the mini-map.
    virtual void createMapGuideTip() = 0;
    virtual Node* getBtnByKey(const std::string& key) = 0;
    virtual Node* getBtnByFloorWeight(int floor, int64_t weight) = 0;
};

class ChatBoxPart : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    virtual void setVisibleEnable(bool shown) { setVisible(shown); }
    virtual Node* getBagBtn() = 0;
    virtual Node* getGodWarBtn() = 0;
};

class QuestTrackerPart : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    /// The frame has decided whether the tracker belongs on this map; the frame does the moving.
    virtual void setIsVisable(bool shown) = 0;
    virtual void showMissionFlyShape(bool shown) = 0;
};

/// The strip of pushes above the chat box, which shows more than its own box holds.
class PushStripPart : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    /// In world space, what it shows over the whole of its icons' bob, and what stands on them.
    virtual Rect drawnBox() const = 0;
    /// Lays its pushes out to fit one of these rooms at its home (in its parent's units, from its bottom left corner),
    /// whichever leaves them largest.
    virtual void fitInto(std::vector<Size> rooms) = 0;
};

/// Where features put their parts into the main screen, from their `init`:
///     mainUIParts().chatBox = Node::make<MainUIChatView>;
/// The frame makes each once and places it by the name of its member; see docs/main-screen.md.
struct MainUIParts : Singleton<MainUIParts> {
    template <class Part, class... Args>
    using Factory = std::function<std::unique_ptr<Part>(Args...)>;

    Factory<ActivityAreaPart> activityArea;
    Factory<ChatBoxPart> chatBox;
    Factory<QuestTrackerPart> questTracker;
    Factory<Node> skillBar;
    Factory<Node, int /*skillLayout*/> reviewSkillBar;
    Factory<PushStripPart> pushStrip;
    Factory<Node> leftButtons;
    /// Stands in the head's row of buttons.
    Factory<Node> activityNotice;
};

inline MainUIParts& mainUIParts() {
    return MainUIParts::getInstance();
}
