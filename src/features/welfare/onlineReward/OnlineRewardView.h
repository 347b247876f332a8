#pragma once

#include <optional>

#include "features/welfare/WelfareHallPages.h"
#include "game/widgets/hall/EventHall.h"

/// The welfare hall "奖 励 大 厅": check-in, online gifts, all-people welfare, resource download, gift codes and
/// retrieval, each tab's page from its own feature; or, opened in its seven-day form, only the seven-day login.
class OnlineRewardView : public EventHall {
public:
    explicit OnlineRewardView(const OpenCloseRequest& request);

    /// The tab that the request asks for, the first where it names none; none for the seven-day form.
    static std::optional<WelfareTab> tabOf(const OpenCloseRequest& request);

protected:
    void build() override;
};
