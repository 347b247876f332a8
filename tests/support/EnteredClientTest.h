#pragma once

#include "support/ClientTest.h"

/// A client that has just entered the world, with the requests of the entry dropped, for a feature's tests that look
/// at the requests of its own panels. Unlike SettledClientTest it lets no time pass, so that delayed requests of the
/// entry are still to come.
class EnteredClientTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        requests();
    }
};
