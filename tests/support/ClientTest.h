#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "runtime/events/EventType.h"
#include "support/Sandbox.h"

class FakeSocket;
class Node;

namespace google::protobuf {
class Message;
}

using Texts = std::vector<std::string>;

/// A whole client without window, network or real time, driven from outside. docs/testing.md shows its use.
/// The fixture is an Owner, so a test can listen to events with `this`.
class ClientTest : public testing::Test, public Owner {
protected:
    using Message = google::protobuf::Message;

    /// Boots, starts every feature and connects; the player counts as in the world, on the server's tenth day.
    /// A fixture that wants less, or other launch options, overrides this and calls the steps itself.
    void SetUp() override;
    void TearDown() override { endLife(); }

    void boot();
    void boot(std::unique_ptr<FakeSocket> socket);
    void connect();
    /// Raises GAME_ENTER, on which features ask for their state.
    void enterGame();

    // --- The server

    /// Sends the client a reply over the wire and runs one frame.
    void deliver(const Message& reply);
    /// The same from Protocol Buffers text: deliver<m_bag_toc>("err_code: 0 goods { id: 7 }").
    template <class Reply>
    void deliver(const std::string& fields = "") {
        deliver(parse<Reply>(fields));
    }
    void deliverBytes(std::string bytes);

    template <class Record>
    static Record parse(const std::string& fields) {
        Record record;
        parseInto(record, fields);
        return record;
    }

    /// The requests sent since the last call, heartbeats aside, each as "m_bag_use_tos id: 7 num: 1".
    Texts requests();
    /// Only those whose kind begins so ("m_team_boss_"); the others are taken out too. For a test that waits long
    /// enough for other features' timed requests.
    Texts requests(std::string_view kindPrefix);
    /// Takes out the requests of one kind.
    template <class Request>
    std::vector<Request> sent() {
        std::vector<Request> found;
        for (const auto& body : takeBodies(Request::default_instance())) found.emplace_back().ParseFromString(body);
        return found;
    }

    FakeSocket& socket() { return *socket_; }

    /// A web request whose address holds a key is answered with the value; any other fails.
    std::map<std::string, std::string> webPages;
    Texts webRequests;

    // --- The map

    /// The scene's news of a new map without the scene itself: the map's id, its in-map panels (`MapPanels::arriveOn`),
    /// then CHANGED_MAP and CHANGED_MAP_A.
    static void mapChangedTo(int64_t mapId);

    // --- Time

    /// Runs a frame in which no time passes.
    static void frame();
    /// Runs frames of a fortieth of a second.
    static void advance(double seconds);
    /// Runs one long frame: for hours and days.
    static void skip(double seconds);

    // --- The screen

    /// Touches the visible node with this text or layout name, as a finger would: it fails on one that is covered.
    /// Among several, buttons go before captions and `which` counts from 1 in drawing order.
    static void tap(std::string_view textOrName, int which = 1);
    static void tap(Node& node);

    /// The visible node with this text or layout name, or null.
    static Node* find(std::string_view textOrName, int which = 1);
    /// Where the first sprite below `root` that draws this picture stands on the screen; empty when none does.
    static Rect pictureBox(Node& root, std::string_view picture);
    /// Every visible text in drawing order, of the screen or below one node.
    static Texts texts();
    static Texts texts(Node& root);
    /// The texts below the node with this layout name, run together.
    static std::string textOf(std::string_view name);
    /// Whether some visible text holds `piece`. On failure it prints what is shown.
    static testing::AssertionResult shows(std::string_view piece);
    /// The toasts and tips on the screen now.
    static Texts toasts();
    /// The newest toast or tip on the screen, or "".
    static std::string lastToast();
    /// The names of the open panels, bottom first.
    static Texts panels();
    /// Whether a panel of that class is open, on the panel stack or not.
    static bool isOpen(std::string_view panel);

    // --- Every panel

    /// The events that open a panel, in the order in which they became known; CLOSE_MISSION_VIEW only closes one.
    static std::vector<EventType> panelEvents();
    /// Opens every panel by its event, one over the other. Whether a panel opens soundly without its data is the panel
    /// sweep's business, so what fails on the way is tolerated.
    static void openEveryPanel();

    /// The log's lines, without their place, from the first call on.
    const Texts& logLines();

private:
    static void parseInto(Message& record, const std::string& fields);
    std::vector<std::string> takeBodies(const Message& kind);

    FakeSocket* socket_ = nullptr;
    Texts logLines_;
};
