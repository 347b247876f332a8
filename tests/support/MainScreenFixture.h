#pragma once

#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"

/// The veteran before the main screen, with the test playing the server.
class MainScreenFixture : public WorldTest {
protected:
    void SetUp() override {
        enterWorld();
        leaveServer();
        advance(3);  // some features ask for their state a little after the entry
        requests();
    }

    static MainUIModel& model() { return MainUIModel::getInstance(); }
    static MainUIFrame& screen() { return *MainUIController::getMainUIView(); }
    static Node& part(std::string_view name) { return *screen().findByName(name); }

    static void editRole(const std::function<void(moxproto::p_role_detail&)>& edit) {
        RoleModel::getInstance().setModel(edit);
    }
    static void setState(int state) {
        dispatchEvent<EventType::CHANGE_MAINUI_STATE>({state});
        advance(0.3);
    }
    /// Only as far as the main screen can tell.
    static void standOn(int64_t mapId) {
        gameGlobal().map.mapId = mapId;
        screen().updateState(MAINUI_STATE_NORMAL);
    }
    void rebuildScreen() {
        screen().removeFromParent();
        enterGame();
        advance(0.3);
    }
};
