/*
 * Plays the server list and the game server to a client that has not logged in yet. `SetUp` only
 * lays out a server list and boots nothing, so a test can still replace the list or the edition
 * before `start`. From there `logIn` goes through the screen as a player would, and the fake
 * socket has to accept the connection before the request can be read.
 */
#pragma once

#include "base/Bytes.h"
#include "engine/Stage.h"
#include "features/login/LoginController.h"
#include "platform/LaunchOptions.h"
#include "proto/login.pb.h"
#include "runtime/util/UserKeys.h"
#include "support/ClientTest.h"
#include "support/FakeSocket.h"

/// A client before the login, whose game server and web services the test plays.
class LoginFixture : public ClientTest {
protected:
    struct Listed {
        std::string name, status = "0", time = "2020-01-01", ip = "10.0.0.1", clientver;
    };

    void SetUp() override { serveList({{"1服"}, {"2服", "0", "2020-02-02", "10.0.0.2"}, {"3服", "1"}, {"4服", "2"}}); }

    /// The first server is the default.
    static std::string binaryList(const std::vector<Listed>& servers, const std::string& maintenance = "") {
        // The head repeats the first server's name, so an empty `servers` throws here. Each server
        // then takes seven strings, in this fixed order, the last one empty.
        ByteWriter list;
        list.u16(0).string16(servers.at(0).name).u16(servers.size()).string16(maintenance);
        for (const Listed& server : servers) {
            list.string16(server.name).string16(server.ip).string16("7000").string16(server.status);
            list.string16(server.time).string16(server.clientver).string16("");
        }
        return list.bytes();
    }

    void serveList(const std::vector<Listed>& servers) { webPages["newnewserverlists"] = binaryList(servers); }

    static void useEdition(PlatformKind platform, const char* channel) {
        LaunchOptions::getInstance().platform = platform;
        LaunchOptions::getInstance().channel = channel;
    }

    /// Boots and opens the login screen, without the notice board.
    void start() {
        boot();
        openLogin();
    }

    static void openLogin() {
        openPanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
        advance(0.3);
        // The notice board would otherwise stay open beside the login screen.
        closePanel(EventType::OPEN_CLOSE_NOTICE_VIEW);
    }

    static void type(std::string_view box, const std::string& text) {
        tap(box);
        // Control+A selects what the box already holds and Backspace clears it; without them the
        // text would be added to an account filled in before.
        Stage::getInstance().pressKey({.key = Key::Character, .character = 'a', .control = true});
        Stage::getInstance().pressKey(Key::Backspace);
        Stage::getInstance().typeText(text);
    }

    void acceptConnection() {
        socket().accept();
        advance(0.1);
    }

    /// Gives the request that the server got.
    moxproto::m_role_auth_tos logIn(const std::string& account) {
        type("account", account);
        tap("loginBtn");
        acceptConnection();
        // Throws when no request went out, which ends the test here.
        return sent<moxproto::m_role_auth_tos>().at(0);
    }

    static void pickServer(const std::string& name) {
        tap("serverBtn");
        advance(0.3);
        tap(name);
    }
};
