#pragma once

#include "ui/controls/UIButton.h"
#include "ui/windows/BaseLayer.h"

/// The row that takes the icons' place inside an instance: team, leave, and the button that brings the icons back.
class InstanceButtons : public BaseLayer {
public:
    explicit InstanceButtons(std::function<void()> showIcons) : showIcons_(std::move(showIcons)) {}

    /// An instance without the button that brings the icons back.
    static bool isInSelfFuben();

    /// Makes the buttons of the current map; none outside an instance.
    void rebuild(bool inInstance);
    bool hasLeaveButton() const { return static_cast<bool>(leaveBtn_); }
    /// Shows or hides them: the leave button, shown and touchable only where the map has one to show, and the team
    /// button, the button that brings the icons back and the leave guide with them.
    void setFbBtnsIsVisable(bool visible);
    void showLeaveGuide();

protected:
    void build() override;

private:
    void addToNextSlot(std::string name, std::unique_ptr<Node> button);
    void addTeamButton();
    void addLeaveButton();
    void askToLeave();

    std::function<void()> showIcons_;
    Handle<Node> slots_, leaveAlertView_, guideAni_;
    Handle<UIButton> leaveBtn_;
};
