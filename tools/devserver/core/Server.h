#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Signal.h"
#include "devserver/core/Calendar.h"
#include "devserver/core/Deeds.h"
#include "devserver/core/HeapShare.h"
#include "devserver/core/News.h"
#include "devserver/core/Player.h"
#include "devserver/core/Session.h"

namespace devserver {

class Domain;
class Listener;
class Scripts;

inline constexpr char EVERY_ACCOUNT[] = "*";

struct ServerOptions {
    /// Of the game socket, on loopback; 0 takes any free one.
    int port = 0;
    /// Whether to serve the web side as well, and where.
    bool web = false;
    int webPort = 0;
    /// Where roles, and the server's own state (its merge), are saved between runs; empty saves nothing.
    std::filesystem::path dataFolder;
    /// Which day of the server's life today is; the opening day is 1.
    int openingDay = 8;
    /// Where the clock stands within today when the server starts, in seconds after midnight; none keeps the device's
    /// time of day.
    std::optional<int> startSecondOfDay{};
    /// Whether logins are answered as on a review server, for which the client simplifies its screens.
    bool review = false;
    /// The channel (agent) whose rows of the per-channel tables the client picks.
    std::string agent = "default";
    /// The accounts whose clients may give developer commands; `EVERY_ACCOUNT` lets every one, as tests and the gallery
    /// do. The server program names none unless asked.
    std::set<std::string> developers = {EVERY_ACCOUNT};
};

/// The local game server: connections, roles, and the routing of requests to domains or, failing that, to scripts.
/// It does its work inside `poll` and nowhere else, by the common clock, so a test can run it beside the client.
class Server {
public:
    using Handler = std::function<void(Session&, const Message&)>;

    /// Throws when the port is taken.
    explicit Server(ServerOptions options = {});
    ~Server();

    /// Of one connection in one poll, so that a flooding client cannot starve the others; the rest waits.
    static constexpr int MOST_FRAMES_PER_POLL = 64;

    /// Takes what has arrived, answers it, lets the time pass that has passed, and sends.
    void poll();

    /// The beats at which the domains tick, twenty a second.
    static constexpr int64_t BEAT_MS = 50;
    /// Whether that beat ends a whole period of `seconds` counted from the server's start: every twentieth beat for 1.
    bool atEvery(double seconds) const;

    const ServerOptions& options() const { return options_; }
    int port() const;
    /// The server's clock, its days since opening, and the days of the week.
    Calendar& calendar() { return calendar_; }
    const Calendar& calendar() const { return calendar_; }
    std::vector<std::string> clientOptions() const;

    template <class T>
    T& domain() {
        return static_cast<T&>(*domainsByType_.at(typeid(T)));
    }
    Scripts& scripts() { return *scripts_; }

    /// Saves what the server keeps of its own beside the roles (the merge's day) now, rather than at the next round of
    /// saving: a change that a developer's command makes.
    void saveState() const;

    /// Makes a role. `describe` fills in what the domains' `onCreate` rely on.
    Player& createPlayer(std::string account, std::string name, const std::function<void(Player&)>& describe);
    void makeVeteran(Player& player);
    Player* findPlayer(int64_t id);
    Player* findPlayerByAccount(std::string_view account);
    Player* findPlayerByName(std::string_view name);
    /// All roles, by id.
    std::vector<Player*> players();
    /// Those whose client has entered the world.
    std::vector<Player*> playersInGame();
    bool isInGame(const Player& player) const { return inGame_.contains(player.id); }
    void broadcast(const Message& message);

    /// Gives the session its role, and closes any other session that had it.
    void logIn(Session& session, Player& player);
    /// The client has entered the world; only the first call of a session has an effect.
    void enterGame(Player& player);

    /// A new connection. Whoever carries its bytes calls `feed` and empties `outbox`.
    Session& openSession();
    /// Cuts every connection, as a failing network would.
    void dropConnections();
    /// Acts as if the session's client had sent `request`.
    void dispatch(Session& session, const Message& request);
    void handle(const Message& prototype, Handler handler);

    /// The client has entered the world, as the domains' `onEnterGame` is about to tell them.
    Signal<Player&> entered;
    /// A request that neither a domain nor a script answered, by name.
    Signal<const std::string&> unanswered;
    /// News that something a role's state follows has changed: a new day, a recharge, gold spent. The scripts push the
    /// states that follow it; domains may connect as well.
    Signal<Player&, News> changed;
    /// A deed done by a role, raised where it is done, for the domains that count such deeds.
    Signal<Player&, const Deed&> did;

private:
    void serve(Session& session);
    void logOut(Session& session);
    void advanceTime();
    void loadPlayers();
    void loadState();
    /// Moves a role file that does not parse out of the way, so that no new role is written over it.
    void keepAside(const std::filesystem::path& file) const;
    /// Writes the role when it differs from what was last written of it.
    void save(const Player& player);
    /// Every role, online or not: the peers and partners whom a role's commands tie to it change offline.
    void saveAll();
    void tell(void (Domain::*news)(Player&), Player& player);

    /// What the members and the body of the constructor allocate is the server's; let go at its end.
    std::optional<HeapShare::Scope> constructing_{std::in_place};
    ServerOptions options_;
    Calendar calendar_;
    int64_t lastTickMs_;
    int64_t beat_ = 0;
    int64_t lastSaveMs_;
    std::map<int64_t, std::unique_ptr<Player>> players_;
    /// The text last written of each role.
    std::map<int64_t, std::string> written_;
    /// The highest role id taken, by a role or by the name of a file in the roles' folder.
    int64_t lastId_ = 0;
    std::set<int64_t> inGame_;
    std::vector<std::unique_ptr<Session>> sessions_;
    std::map<std::string, Handler> handlers_;
    std::unique_ptr<Scripts> scripts_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<Domain>> domains_;
    std::map<std::type_index, Domain*> domainsByType_;
};

}  // namespace devserver
