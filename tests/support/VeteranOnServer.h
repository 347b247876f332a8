#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "devserver/core/LocalPeer.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"

/// The local server with the ready-made veteran in the world through a client without a socket, for a test that
/// sends it requests and moves the server's clock.
class VeteranOnServer : public testing::Test {
protected:
    VeteranOnServer() { peer.play(veteran); }

    /// The developer's `day N`: today becomes that server day.
    void moveTo(int day) {
        ASSERT_EQ(server.domain<devserver::GameMaster>().run(veteran, fmt::format("day {}", day)), "");
    }

    devserver::Server server;
    devserver::LocalPeer peer{server};
    devserver::Player& veteran = server.domain<devserver::Accounts>().veteran();
};
