/*
 * Puts a client under test into a world run by the real local server. A socket that both records
 * and forwards joins the two: startWorld boots the client with it before the server exists, and
 * enterWorld then logs a role in. The helpers after that act on the server's own domains and run
 * client frames until the effect shows. Once leaveServer drops the real connection, the same
 * socket goes on as a plain fake one.
 */
#include "support/WorldTest.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"

#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Web.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "gallery/Screen.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"
#include "runtime/events/Dispatcher.h"
#include "support/FakeSocket.h"
#include "support/SocketPeer.h"

namespace {

/// The real socket, with a fake one's record of what is written and its means of playing the server.
class TappedSocket : public FakeSocket {
public:
    TappedSocket() {
        // The handlers are looked up when an event comes, so those that the client sets after
        // construction are reached too.
        wire_->onConnected = [this] { onConnected(); };
        wire_->onClosed = [this] { onClosed(); };
        wire_->onData = [this](std::string_view bytes) { onData(bytes); };
    }

    void connect(const std::string& address, int port) override {
        FakeSocket::connect(address, port);
        if (wire_) wire_->connect(address, port);
    }
    void close() override {
        FakeSocket::close();
        if (wire_) wire_->close();
    }
    void write(std::string_view bytes) override {
        FakeSocket::write(bytes);
        if (wire_) wire_->write(bytes);
    }
    void poll() override {
        if (wire_) wire_->poll();
        FakeSocket::poll();
    }

    void cutWire() { wire_.reset(); }

private:
    std::unique_ptr<GameSocket> wire_ = GameSocket::createTcp();
};

}  // namespace

void WorldTest::TearDown() {
    // The client goes down first, while the server it talks to still exists.
    ClientTest::TearDown();
    world_.reset();
}

void WorldTest::startWorld(const devserver::ServerOptions& options) {
    boot(std::make_unique<TappedSocket>());
    world_.emplace(options);

    // The local server's web side answers what `webPages` does not.
    auto& intercept = Http::getInstance().intercept;
    // The earlier hook is copied into the new one, which would otherwise call itself. The hook
    // lives in the Http singleton, so it holds a handle that it tests before use.
    intercept = [pages = intercept,
                 world = Handle(*world_)](const HttpRequest& request) -> std::optional<HttpResponse> {
        const auto response = pages(request);
        // Only a network error passes on to the server; no answer at all is returned as it is.
        const bool passOn = response && response->error == HttpResponse::Error::Network && world;
        return passOn ? world->domain<devserver::Web>().fetch(request.url) : response;
    };
}

void WorldTest::enterWorld(const gallery::RoleChoice& role) {
    if (!world_) startWorld();
    world().enter(role);
    // What logging in sent is dropped, so that a test sees only its own requests.
    socket().writes.clear();
    // A role that arrives in a safe area is greeted with a toast.
    for (Node* toast : screen::findAll("toast")) toast->removeFromParent();
}

void WorldTest::enterInAWindow(const std::function<void()>& setUp) {
    startWorld();
    Stage::getInstance().openWindow("test");
    setUp();
    Stage::getInstance().setDecodingInBackground(true);
}

bool WorldTest::advanceWithPicturesUntil(const std::function<bool()>& done, double seconds) {
    // One deadline for all frames together: waits of 40 and 20 seconds use it up, and later frames
    // no longer wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    return advanceUntil(
        [&] {
            while (TextureCache::getInstance().isDecoding() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return done();
        },
        seconds);
}

void WorldTest::joinWorld(SocketPeer& peer, devserver::Player& other) {
    peer.send(domain<devserver::Accounts>().loginRequest(other.account));
    // A failed assertion leaves only this method, so the caller goes on without the other role.
    ASSERT_TRUE(advanceUntil([&] {
        peer.poll();
        return other.session != nullptr;
    }));
    server().enterGame(other);
}

void WorldTest::setClock(const std::string& time) {
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "time " + time), "");
    advance(1);
    while (find("取 消")) tap("取 消");
}

void WorldTest::command(const std::string& line) {
    // The command's answer is dropped: unlike in setClock, a refusal fails nothing here.
    domain<devserver::GameMaster>().run(player(), line);
    settle();
}

void WorldTest::killOnServer(devserver::MapCopy& copy, int64_t typeId) {
    const auto monster = std::ranges::find_if(copy.monsters, [typeId](const auto& entry) {
        return entry.second.typeid_() == typeId && entry.second.hp() > 0;
    });
    ASSERT_NE(monster, copy.monsters.end()) << typeId;
    // The id is copied out, so that nothing below relies on the iterator while the server changes
    // its monsters.
    const int64_t id = monster->first;
    // The kill itself names no player; this call is what brings the own role in.
    domain<devserver::Monsters>().provoke(id, player());
    domain<devserver::Monsters>().kill(copy, id);
}

bool WorldTest::isClosed(int64_t mapId) {
    return std::ranges::none_of(domain<devserver::Maps>().copies(),
                                [mapId](const devserver::MapCopy* copy) { return copy->mapId == mapId; });
}

devserver::MapCopy* WorldTest::comeBackAfterItCloses(int64_t mapId, const std::function<void()>& meanwhile) {
    world().goTo(MAIN_CITY_MAP_ID);
    // These checks do not stop the method, which returns a value and so cannot use the ASSERT
    // macros.
    EXPECT_TRUE(advanceUntilOff(mapId));
    EXPECT_TRUE(advanceUntil([&] { return isClosed(mapId); }, 5)) << "the copy closes behind the last role";
    if (meanwhile) meanwhile();
    world().goTo(mapId);
    EXPECT_TRUE(advanceUntilOn(mapId));
    settle();
    return domain<devserver::Maps>().copyOf(player());
}

void WorldTest::leaveServer() {
    // The cast holds only after startWorld, which boots with this socket type.
    static_cast<TappedSocket&>(socket()).cutWire();
}

bool WorldTest::aRefusalEndsItsMove(const std::function<void()>& refuse) {
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    const std::string bag = panels().back();
    refuse();
    // The role must start on another map, or the wait below ends at once and proves nothing.
    domain<devserver::Maps>().moveTo(player(), SOCIAL_MAP_ID);
    if (!advanceUntilOn(SOCIAL_MAP_ID)) return false;
    settle();
    const auto open = panels();
    return std::ranges::find(open, bag) != open.end();
}

std::vector<const MonsterElement*> WorldTest::monstersOfKind(int kind) {
    std::vector<const MonsterElement*> found;
    // Dead monsters count too, unlike in `standing`.
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
        if (monster->eletype == kind) found.push_back(monster);
    return found;
}
