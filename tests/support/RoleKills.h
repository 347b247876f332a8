#pragma once

#include <gtest/gtest.h>

#include "devserver/core/Server.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"

/// The killer's blow, which the victim, on the killer's map, does not survive; the victim stands up again at once, to
/// be killed again.
inline void killRole(devserver::Server& server, devserver::Player& victim, devserver::Player& killer) {
    devserver::MapCopy* copy = server.domain<devserver::Maps>().copyOf(victim);
    ASSERT_NE(copy, nullptr);
    server.domain<devserver::Combat>().hurt(*copy, devserver::actorOf(victim), 1'000'000'000'000,
                                            devserver::actorOf(killer));
    ASSERT_TRUE(devserver::Combat::isDead(victim));
    server.domain<devserver::Combat>().revive(victim);
}
