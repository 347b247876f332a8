#pragma once

#include "features/quests/MissionPrompt.h"
#include "features/quests/mission/MissionEvents.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// What an NPC says about a quest, and its rewards. Going on accepts the quest or hands it in.
class MissionView : public MissionPrompt {
public:
    explicit MissionView(const OpenCloseRequest& request);
    void handle_mission();
    /// The loose pictures of its dialog for the request: the box's and the head of the NPC that speaks, of the quest
    /// that the request names, else of the first that its NPC offers, else of the main quest, which the tracker leads
    /// to.
    static std::vector<std::string> picturesAhead(const OpenCloseRequest& request);

private:
    void build() override;
    void onTouchEnded(const Touch&) override { handle_mission(); }
    void showSpeech(BaseLayer& box) const;
    void showRewards(BaseLayer& box) const;
    void playVoice() const;
    void autoContinuingMission();

    MissionPtr mission_;
};

/// The experience quest that leads to the bounties. It shows the main quest as it was on opening.
class MissionAcceptView : public BasePanel {
public:
    explicit MissionAcceptView(const OpenCloseRequest& request);

private:
    void build() override;
    void showRewards();
    void createButtonFunc(int status);
    void accepMission();
    void claim();

    bool hasOffer_;
    MissionPtr missionVO_;
};

/// Sends a newcomer into the levelling instance after a short count-down.
class MissionAutoEnterFbView : public MissionPrompt {
private:
    void build() override;
    void handle_mission();

    Deadline enter_;
};

/// A speech bubble that any touch removes.
class MissionGuideTip : public BaseLayer {
public:
    struct Options {
        int dir = 1;  ///< the tail is on the left for 1, on the right for 2
        std::string say{};
        Size csize{400, 70};
    };
    explicit MissionGuideTip(const Options& options);

private:
    void onTouchEnded(const Touch&) override { removeFromParent(); }
};
