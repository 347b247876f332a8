/*
 * Puts the player on a fixed cell of the main city before each test and gathers chosen events as
 * texts in one list. A test first asks for the events it cares about, then acts, and compares the
 * list with what it expects; nothing is recorded unasked.
 */
#pragma once

#include <fmt/format.h>
#include <utility>

#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneView.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

/// The veteran in the main city's square, with a record of the events that a test asks for.
class SceneFixture : public WorldTest {
protected:
    static constexpr int64_t MEADOW = 100003, MINE = 100007, HERDSWOMAN = 10000206, RECYCLER = 10000216;
    static constexpr int64_t MEADOW_BEAST = 10030001, HERB = 10020101;
    static constexpr Cell SQUARE{83, 63};

    // The world is entered before the role is placed, and settled last, so a test starts with the
    // move done.
    void SetUp() override {
        enterWorld();
        maps().place(player(), SQUARE);
        settle();
    }

    void record(EventType event, std::string name) {
        listenAny(this, {event}, [this, name = std::move(name)] { heard.push_back(name); });
    }
    /// Records "talk <npc id>" for each dialogue that is opened.
    void recordTalks() {
        // Requests that do not open the view are skipped; one without an npc id is kept as "talk
        // 0".
        listenPanel(this, EventType::OPEN_NPC_TALK_VIEW, [this](const OpenCloseRequest& request) {
            if (request.opens()) heard.push_back(fmt::format("talk {}", request.npcid.value_or(0)));
        });
    }

    devserver::Maps& maps() { return domain<devserver::Maps>(); }
    static MyPlayer& me() { return ElementsManager::getMyPlayer(); }
    static int64_t mapId() { return gameGlobal().map.mapId; }
    static Vec2 pointOf(Cell cell) { return SceneView::getInstance().worldPointOf(cell); }

    // In order of arrival with repeats kept, so an event heard twice shows up twice.
    Texts heard;
};
