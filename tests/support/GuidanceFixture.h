/*
 * Enters the world as a level 110 role, leaves the server and starts from an empty quest list,
 * after which a test hands out quests and role attributes itself.
 */
#pragma once

#include <fmt/format.h>

#include "base/Text.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "proto/mission.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

/// A young role in the city, whose quests the test hands out.
class Guidance : public WorldTest {
protected:
    void SetUp() override {
        enterWorld({.level = 110});
        leaveServer();
        hold({});
        // Drops what the entry made the client ask, so that a test's first look at the requests
        // finds its own.
        requests();
    }

    // One entry in protobuf text format: `quest(5, 1)` gives "list { id: 5 current_status: 1  } ".
    // The space at the end lets `hold` join entries with nothing between.
    static std::string quest(int64_t id, int status, const std::string& more = "") {
        return fmt::format("list {{ id: {} current_status: {} {} }} ", id, status, more);
    }
    void hold(const Texts& quests) { deliver<moxproto::m_mission_list_toc>(text::join(quests, "")); }

    static void setRole(const std::function<void(moxproto::p_role_attr&)>& edit) {
        RoleModel::getInstance().setModel([&](auto& role) { edit(*role.mutable_attr()); });
    }
    static bool isMainScreenHidden() { return MainUIModel::getInstance().getMainUIState() == MAINUI_STATE_HIDDEN; }
    static bool isUnderWay() { return ElementsManager::getMyPlayer().isUnderWay(); }

    /// Keeps the last open request of a panel.
    void overhear(EventType event) {
        listenPanel(this, event, [this](const OpenCloseRequest& request) { heard_ = request; });
    }
    // Empty until a request is heard.
    std::optional<OpenCloseRequest> heard_;
};
