/*
 * Two fixtures for the challenge tests: one where the test itself delivers the server's messages,
 * and one that plays in a world on the local server and reaches into its domains.
 */
#pragma once

#include <functional>
#include <map>

#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/instances/InstanceEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"

/// An item that takes the role into the rebirth temple, and fills a cell of the bag.
constexpr int64_t REBIRTH_SCROLL = 20000761;

/// A client whose server the test plays.
class ChallengeRules : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        changeRole([](auto& attr) { attr.set_category(1); });
    }

    void arriveOn(int64_t mapId) {
        mapChangedTo(mapId);
        // Arriving also starts a countdown that ends 600 seconds after the current server time.
        SpareTime time;
        time.countdown = gameGlobal().serverTime + 600;
        dispatchEvent<EventType::UPDATE_SPARE_TIME>(time);
        requests();
    }

    void changeRole(const std::function<void(moxproto::p_role_attr&)>& change) {
        // The attributes are edited in place inside the role model; requests that this causes are
        // discarded.
        RoleModel::getInstance().setModel([&change](auto& role) { change(*role.mutable_attr()); });
        requests();
    }
};

/// The veteran on the local server.
class ChallengePlay : public WorldTest {
protected:
    void killAll() {
        auto& monsters = domain<devserver::Monsters>();
        auto& copy = *domain<devserver::Maps>().copyOf(player());
        // Loops over a copy, because a kill may change the map of monsters while the loop is still
        // running.
        for (const auto& [id, monster] : std::map(copy.monsters)) {
            if (!monsters.canBeFought(id)) continue;
            monsters.provoke(id, player());
            monsters.kill(copy, id);
        }
        advance(0.3);
    }

    void open(EventType panel) {
        openPanel(panel);
        settle();
    }

    static int64_t currentMap() { return gameGlobal().map.mapId; }
};
