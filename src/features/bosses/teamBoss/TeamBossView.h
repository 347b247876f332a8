#pragma once

#include <vector>

#include "base/Lifetime.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "ui/windows/BaseLayer.h"

class TableCell;
class TableView;
class TeamBossCreateView;
class TeamBossSubView;

/// The team bosses' tab: a card for each team boss with today's entries left and its drops, and the buttons that
/// open the rooms of the chosen one or create a room.
class TeamBossView : public BaseLayer {
public:
    TeamBossView();

    /// Chooses a team boss and opens its rooms.
    void openTeamSubViewFromFbId(int64_t fbId);

protected:
    void build() override;

private:
    void createTableView();
    void updateItem(TableCell& cell, int index);
    void updateView(const std::vector<TeamBossTimesEntry>& times);
    /// Joins the room of a call for teammates that was followed in chat, once the tab can open rooms.
    void joinChatCall();
    void onJoinHandler(int state, bool request);
    void onCreateHandler();
    int64_t usedToday(int64_t fbId) const;

    int selectIndex_ = 1;
    bool isMsgRecived_ = false;
    std::vector<TeamBossTimesEntry> fb_times_;
    TableView* table_ = nullptr;
    Handle<TeamBossSubView> sub_;
    Handle<TeamBossCreateView> create_;
};
