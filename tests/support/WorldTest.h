#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "gallery/LocalWorld.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

class MonsterElement;

class SocketPeer;
namespace devserver {
class MapCopy;
}

/// A ClientTest whose server is the real local one: the veteran has logged in and stands in the main city.
/// `requests()` still shows what was sent, and `deliver` still slips a reply in beside the server's own.
class WorldTest : public ClientTest {
protected:
    /// For another role or server, override this and call `enterWorld`.
    void SetUp() override { enterWorld(); }
    void TearDown() override;

    /// Boots the client and starts the server, without logging in.
    void startWorld(const devserver::ServerOptions& options = {.openingDay = gallery::LocalWorld::SERVER_DAY});
    /// Does that unless it is done, and logs in.
    void enterWorld(const gallery::RoleChoice& role = {});
    /// Boots the client, opens the player's window and runs `setUp`, which logs in; from then on pictures are decoded
    /// on threads while frames go on, as in the player's window.
    void enterInAWindow(const std::function<void()>& setUp);
    /// From now on the server hears and says nothing, and the test plays its part as in a ClientTest.
    void leaveServer();
    /// Logs another player in by the peer's own socket and brings that role into the world.
    void joinWorld(SocketPeer& peer, devserver::Player& other);
    /// The own role kills, as the server sees it, the first living monster of the type on the copy.
    void killOnServer(devserver::MapCopy& copy, int64_t typeId);
    /// Whether the server has no copy of the map open.
    bool isClosed(int64_t mapId);
    /// Takes the role off the map to the main city, waits for the map's copy to close behind it, runs `meanwhile` and
    /// takes the role back (`LocalWorld::goTo`): the copy that opened again, null where the role is not on it.
    devserver::MapCopy* comeBackAfterItCloses(int64_t mapId, const std::function<void()>& meanwhile = {});
    /// Sets the server's clock to a time of its day ("20:05"), lets the activity calendar start and end what that
    /// covers, and sets aside the start prompts that ask the role somewhere.
    void setClock(const std::string& time);
    /// Runs a developer command for the own role, as the chat line's "//" does, and lets what it changes arrive.
    void command(const std::string& line);

    gallery::LocalWorld& world() { return world_.value(); }
    devserver::Server& server() { return world().server(); }
    /// The own role as the server keeps it.
    devserver::Player& player() { return world().player(); }
    template <class Domain>
    Domain& domain() {
        return world().domain<Domain>();
    }

    /// Runs a few frames: enough for several requests to follow on each other's replies.
    static void settle() { gallery::LocalWorld::settle(); }
    /// Runs frames until `done` holds; false when `seconds` of game time pass first.
    [[nodiscard]] static bool advanceUntil(const std::function<bool()>& done, double seconds = 30) {
        return gallery::LocalWorld::advanceUntil(done, seconds);
    }
    /// In a window: runs frames until `done` holds, each frame only once no picture is being decoded on a thread (for
    /// at most a minute of the machine's time in all); false when `seconds` of game time pass first. The game's
    /// seconds pass quicker than a loaded machine's threads decode a panel's pictures, which it waits for.
    [[nodiscard]] static bool advanceWithPicturesUntil(const std::function<bool()>& done, double seconds = 30);
    /// Runs frames until the role stands on the map `mapId`; false when `seconds` of game time pass first.
    [[nodiscard]] static bool advanceUntilOn(int64_t mapId, double seconds = 30) {
        return advanceUntil([mapId] { return gameGlobal().map.mapId == mapId; }, seconds);
    }
    /// Runs frames until the role has left the map `mapId`; false when `seconds` of game time pass first.
    [[nodiscard]] static bool advanceUntilOff(int64_t mapId, double seconds = 30) {
        return advanceUntil([mapId] { return gameGlobal().map.mapId != mapId; }, seconds);
    }

public:
    /// The monsters of that kind that the map shows (`ElementsManager::TYPE_GOD_OF_WAR`, `TYPE_CHILDREN`...).
    static std::vector<const MonsterElement*> monstersOfKind(int kind);

protected:
    /// Opens the bag and runs `refuse`, which sends a request that would move the role and waits for its refusal;
    /// then the server moves the role by itself, within the time that an unanswered request waits for its arrival.
    /// True when the bag is still open: the refusal ended the move, so that the later one left nothing behind.
    [[nodiscard]] bool aRefusalEndsItsMove(const std::function<void()>& refuse);

private:
    std::optional<gallery::LocalWorld> world_;
};

/// The same with a role that has just been created.
class BeginnerTest : public WorldTest {
protected:
    void SetUp() override { enterWorld({.veteran = false}); }
};

/// A world test in a window, as the player's, where pictures are decoded on threads while frames go on.
template <class Base = WorldTest>
class InAWindow : public Base {
protected:
    void SetUp() override {
        this->enterInAWindow([this] { Base::SetUp(); });
    }
};
