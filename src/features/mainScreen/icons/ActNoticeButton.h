#pragma once

#include "ui/windows/BaseLayer.h"

/// The button beside the player's head that announces the most important running activity.
class ActNoticeButton : public BaseLayer {
protected:
    void build() override;

private:
    void actNoticeChangeHandler();
    void click();
    void addActGuide();
    void showBubble(const std::string& layoutName, const std::string& words);
    /// With an activity, its bubble then counts as seen.
    void setActGuideCutDown(int64_t seconds, std::optional<int64_t> actId = {});

    /// Stays while the button is hidden, so that an activity which comes back gets no new bubble.
    std::optional<int64_t> currentActId_;
    Handle<Node> actGuideAni_;
    Timer countDown_;
};
