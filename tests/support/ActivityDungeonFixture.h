/*
 * Gives activity tests a way to change maps, open the lottery panel with a chosen reply, and ask
 * whether a button is enabled.
 */
#pragma once

#include "features/instances/crossLottery/CrossLotteryEvents.h"
#include "game/scene/SceneEvents.h"
#include "proto/cross_lottery.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

/// A client on the maps of the activities.
class ActivityDungeons : public ClientTest {
protected:
    static int64_t now() { return gameGlobal().serverTime; }

    void arriveOn(int64_t mapId) {
        mapChangedTo(mapId);
        // Discards what the arrival requested, so a test sees only its own requests.
        requests();
    }

    void openLottery(const std::string& period) {
        openPanel(EventType::OPEN_CLOSE_CROSS_DUBAO_VIEW);
        EXPECT_EQ(requests(), Texts{"m_cross_lottery_info_tos"});
        deliver<moxproto::m_cross_lottery_info_toc>(period);
    }

    static bool isEnabled(std::string_view button, int which = 1) {
        // A node that is no UIButton counts as not enabled.
        const auto* found = dynamic_cast<UIButton*>(find(button, which));
        return found && found->isEnabled();
    }
};
