/*
 * Runs the game server in one loop: poll() takes in what clients sent, serves their requests,
 * advances domains and script timers, and sends the replies. A request goes to the handler
 * registered for its kind, else to the scripts. The server owns the sessions and roles; a session
 * and its role point to each other from logIn() until logOut(), and `inGame_` holds the ids of
 * those that have entered. Roles are saved on creation, on logging out, at intervals and at the
 * end, if there is a data folder.
 */
#include "devserver/core/Server.h"

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Failure.h"
#include "base/Log.h"
#include "base/Text.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/core/Domain.h"
#include "devserver/core/Listener.h"
#include "devserver/core/Scripts.h"
#include "platform/Files.h"

namespace devserver {
namespace {

/// After a longer stall (a debugger, a sleeping machine) the lost time is not made up.
constexpr int64_t MAX_CATCH_UP_MS = 10'000;
constexpr int64_t SAVE_INTERVAL_MS = 10'000;
constexpr int64_t FIRST_ROLE_ID = 100001;
/// The server's own state, in its data folder beside the roles' folder. A folder saved before there was one has none,
/// and loads as a server that has not merged.
constexpr char STATE_FILE[] = "server.json";
constexpr char MERGE_DAY[] = "merge_day";
/// A merge's day as saved must be a day of a server's life, as the developer's `day` gives them.
constexpr int64_t LATEST_MERGE_DAY = 99'999;

}  // namespace

// A static within a function is made at the first call, so the map is ready even for code that
// registers a factory while other statics are being set up.
std::map<std::string, DomainFactory>& domainFactories() {
    static std::map<std::string, DomainFactory> factories;
    return factories;
}

// The order matters: the saved state and the roles are loaded before the domains are made, and all
// domains are made and registered by type before the first init(), which can thus look up any
// other. A domain's own constructor runs before its `server_` is set.
Server::Server(ServerOptions options)
    : options_(std::move(options)),
      calendar_(options_.openingDay),
      lastTickMs_(Clock::ticksMs()),
      lastSaveMs_(lastTickMs_),
      scripts_(std::make_unique<Scripts>(*this)),
      listener_(std::make_unique<Listener>(*this, options_.port)) {
    if (options_.startSecondOfDay) calendar_.setTimeOfDay(*options_.startSecondOfDay);
    loadState();
    loadPlayers();
    for (const auto& [name, make] : domainFactories()) {
        Domain& domain = *domains_.emplace_back(make());
        domain.server_ = this;
        domainsByType_[typeid(domain)] = &domain;
    }
    for (const auto& domain : domains_) domain->init();
#ifndef NDEBUG
    // A developer's server and the tests read every shipped script at the start, once a process, as they are the same
    // for all: a misspelt news (`on`, `after`) or field fails there rather than going unheard.
    [[maybe_unused]] static const bool checked = (scripts_->checkAll(), true);
#endif
    constructing_.reset();
}

// Each step is guarded by itself, so one role that fails to log out does not keep the others from
// it.
Server::~Server() {
    for (const auto& session : sessions_) guarded("logging out", [&] { logOut(*session); });
    saveState();
    guarded("saving the roles", [&] { saveAll(); });
}

int Server::port() const {
    return listener_->port();
}

std::vector<std::string> Server::clientOptions() const {
    std::vector<std::string> options;
    for (const auto& domain : domains_) domain->addClientOptions(options);
    return options;
}

void Server::poll() {
    const HeapShare::Scope scope;
    listener_->receive();
    // Goes by index, since an iterator would not survive a session added to the vector meanwhile.
    for (size_t i = 0; i < sessions_.size(); ++i) serve(*sessions_[i]);
    for (const auto& domain : domains_) domain->poll();
    advanceTime();
    guarded("script timers", [&] { scripts_->tick(); });
    // Comes before the closing sessions are dropped, so that their last replies can still go out.
    // Dropped ones are set to null first and erased after the loop, which keeps the loop's
    // iterators valid.
    listener_->send();
    for (auto& session : sessions_) {
        if (!session->isClosing()) continue;
        guarded("logging out", [&] { logOut(*session); });
        session.reset();
    }
    std::erase(sessions_, nullptr);
}

// The bound keeps one busy client from holding up the others and the clock. An unreadable frame is
// logged and the next one is tried.
void Server::serve(Session& session) {
    for (int served = 0; served < MOST_FRAMES_PER_POLL; ++served) {
        const auto frame = session.nextFrame();
        if (!frame) return;
        const auto* kind = MessageCatalog::find(MessageKind::Direction::Request, messageKey(frame->moid, frame->miid));
        const std::unique_ptr<Message> request(kind ? kind->prototype->New() : nullptr);
        if (request && request->ParseFromString(frame->body)) {
            dispatch(session, *request);
        } else {
            logWarning("unreadable request {}/{}", frame->moid, frame->miid);
        }
    }
}

// A registered handler goes before the scripts, and the scripts are asked just for a session with
// a role. Scripts also call this for a `then` or a state, so calls can nest. An error stays within
// its request, as the whole of it is guarded.
void Server::dispatch(Session& session, const Message& request) {
    const HeapShare::Scope scope;
    const std::string& name = request.GetDescriptor()->name();
    guarded("server, " + name, [&] {
        if (const Handler* handler = findIn(handlers_, name)) return (*handler)(session, request);
        if (session.player && scripts_->answer(*session.player, request)) return;
        logWarning("no answer to {} {{ {} }}", name, session.player ? request.ShortDebugString() : "");
        unanswered.emit(name);
    });
}

// Throws on a second handler for a kind, since otherwise emplace() would silently keep the first.
void Server::handle(const Message& prototype, Handler handler) {
    const std::string& name = prototype.GetDescriptor()->name();
    if (!handlers_.emplace(name, std::move(handler)).second) throw std::logic_error("two handlers for " + name);
}

// Rounds to whole beats, at least one, so a time shorter than a beat means each beat. Were a beat
// 100 ms, 0.25 seconds would be llround(2.5) = 3 beats.
bool Server::atEvery(double seconds) const {
    const int64_t beats = std::max<int64_t>(1, std::llround(seconds * 1000 / BEAT_MS));
    return beat_ % beats == 0;
}

void Server::advanceTime() {
    const int64_t now = Clock::ticksMs();
    // `lastTickMs_` moves by whole beats, so the rest of a beat carries over to the next poll.
    // After a stall of 60,000 ms it starts 10,000 ms before now, and the other 50,000 are dropped.
    for (lastTickMs_ = std::max(lastTickMs_, now - MAX_CATCH_UP_MS); now - lastTickMs_ >= BEAT_MS;
         lastTickMs_ += BEAT_MS) {
        ++beat_;
        for (const auto& domain : domains_) {
            // Asked at the beat itself, since an earlier domain's tick may have given it something to do.
            if (domain->needsTick()) guarded("server tick", [&] { domain->tick(BEAT_MS / 1000.0); });
        }
    }
    if (now - lastSaveMs_ < SAVE_INTERVAL_MS) return;
    lastSaveMs_ = now;
    saveState();
    guarded("saving the roles", [&] { saveAll(); });
}

Session& Server::openSession() {
    Session& session = *sessions_.emplace_back(std::make_unique<Session>());
    for (const auto& domain : domains_) domain->onConnect(session);
    return session;
}

// Closes the sessions without removing them; poll() logs them out and drops them.
void Server::dropConnections() {
    for (const auto& session : sessions_) session->close();
}

// A new login takes the role over from its earlier session, which loses its role here, so its
// later removal cannot disturb the new link. This session's former role is logged out too, even
// when it is the same one, so it must enter the game again.
void Server::logIn(Session& session, Player& player) {
    if (Session* other = player.session; other && other != &session) {
        other->close();
        logOut(*other);
    }
    logOut(session);
    session.player = &player;
    player.session = &session;
}

void Server::enterGame(Player& player) {
    // The insertion makes a repeated entry do nothing. It comes before the news, so the role
    // already counts as in the game when the domains and scripts hear of it.
    if (!player.session || !inGame_.insert(player.id).second) return;
    entered.emit(player);
    tell(&Domain::onEnterGame, player);
    scripts_->greet(player);
}

void Server::logOut(Session& session) {
    // Clearing the link first makes a second call for the session do nothing. The save comes last,
    // to include what the domains change in onLogout().
    Player* player = std::exchange(session.player, nullptr);
    if (!player) return;
    player->session = nullptr;
    inGame_.erase(player->id);
    tell(&Domain::onLogout, *player);
    save(*player);
}

void Server::tell(void (Domain::*news)(Player&), Player& player) {
    for (const auto& domain : domains_) ((*domain).*news)(player);
}

Player& Server::createPlayer(std::string account, std::string name, const std::function<void(Player&)>& describe) {
    const HeapShare::Scope scope;
    // One above the highest id known, but never below FIRST_ROLE_ID: after 100007 comes 100008,
    // after 42 comes 100001.
    const int64_t id = lastId_ = std::max(lastId_ + 1, FIRST_ROLE_ID);
    Player& player = *(players_[id] = std::make_unique<Player>());
    player.id = id;
    player.account = std::move(account);
    player.name = std::move(name);
    player.clock = &calendar_;
    describe(player);
    tell(&Domain::onCreate, player);
    save(player);
    return player;
}

// Does not save by itself; the next save of the role writes what the domains changed.
void Server::makeVeteran(Player& player) {
    tell(&Domain::onCreateVeteran, player);
}

Player* Server::findPlayer(int64_t id) {
    const auto* player = findIn(players_, id);
    return player ? player->get() : nullptr;
}

Player* Server::findPlayerByAccount(std::string_view account) {
    const auto* entry = findIf(players_, [&](const auto& each) { return each.second->account == account; });
    return entry ? entry->second.get() : nullptr;
}

Player* Server::findPlayerByName(std::string_view name) {
    const auto* entry = findIf(players_, [&](const auto& each) { return each.second->name == name; });
    return entry ? entry->second.get() : nullptr;
}

std::vector<Player*> Server::players() {
    std::vector<Player*> all;
    for (const auto& [id, player] : players_) all.push_back(player.get());
    return all;
}

// The list is a copy, so a role may log out while a caller goes through it.
std::vector<Player*> Server::playersInGame() {
    std::vector<Player*> present;
    for (const int64_t id : inGame_) present.push_back(findPlayer(id));
    return present;
}

void Server::broadcast(const Message& message) {
    for (const Player* player : playersInGame()) player->send(message);
}

void Server::loadPlayers() {
    if (options_.dataFolder.empty()) return;
    std::error_code noFolder;
    // With the error code given, a missing folder yields no files instead of throwing, so a new
    // server starts without roles.
    for (const auto& file : std::filesystem::directory_iterator(options_.dataFolder / "roles", noFolder)) {
        if (file.path().extension() != ".json") continue;
        // The file's name holds its role's id even when its content does not parse.
        if (const auto named = text::toInt(file.path().stem().native())) lastId_ = std::max(lastId_, *named);
        const bool loaded = guarded(file.path().native(), [&] {
            auto player = Player::parse(files::read(file).value());
            player->clock = &calendar_;
            const int64_t id = player->id;
            if (players_.contains(id)) throw std::runtime_error(fmt::format("a second role with the id {}", id));
            lastId_ = std::max(lastId_, id);
            // Holds the role as serialized now, not the file's text, so the file is not written
            // again until the role changes.
            written_[id] = player->serialize();
            players_[id] = std::move(player);
        });
        if (!loaded) keepAside(file);
    }
}

void Server::loadState() {
    if (options_.dataFolder.empty()) return;
    const auto path = options_.dataFolder / STATE_FILE;
    if (!std::filesystem::exists(path)) return;
    guarded(path.native(), [&] {
        const auto json = nlohmann::json::parse(files::read(path).value());
        // The merge is kept as a day of the server's life, as the opening day is given: whatever the date of the run.
        const auto day = json.find(MERGE_DAY);
        if (day == json.end()) return;
        const int64_t saved = day->get<int64_t>();
        // The range is tested on 64 bits, before the cast to int below. A day outside it fails
        // like malformed JSON, and the server starts as one that has not merged.
        if (saved < 1 || saved > LATEST_MERGE_DAY) throw std::runtime_error(fmt::format("merge on day {}", saved));
        calendar_.setMergeDay(static_cast<int>(saved));
    });
}

void Server::saveState() const {
    if (options_.dataFolder.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    if (const auto day = calendar_.mergeDay()) json[MERGE_DAY] = *day;
    const auto path = options_.dataFolder / STATE_FILE;
    if (!files::write(path, json.dump(1))) logWarning("cannot write {}", path.native());
}

void Server::keepAside(const std::filesystem::path& file) const {
    std::filesystem::path aside;
    std::error_code error;
    // Looks for a free name, so that no earlier copy is overwritten: `7.json.unreadable`, then
    // `7.json.unreadable2`, and so on.
    for (int copy = 1; aside.empty() || std::filesystem::exists(aside, error); ++copy)
        aside = file.native() + (copy == 1 ? ".unreadable" : fmt::format(".unreadable{}", copy));
    std::filesystem::rename(file, aside, error);
    if (error) {
        logWarning("the role file {} does not load and cannot be moved aside: {}", file.native(), error.message());
    } else {
        logWarning("the role file {} does not load; kept as {}", file.native(), aside.native());
    }
}

void Server::save(const Player& player) {
    if (options_.dataFolder.empty()) return;
    std::string content = player.serialize();
    std::string& last = written_[player.id];
    // Spares the disk when nothing changed. `last` is set only after a successful write, so a
    // failed one is tried again at the next save.
    if (content == last) return;
    const auto path = options_.dataFolder / "roles" / fmt::format("{}.json", player.id);
    if (files::write(path, content)) {
        last = std::move(content);
    } else {
        logWarning("cannot write {}", path.native());
    }
}

void Server::saveAll() {
    for (const auto& [id, player] : players_) save(*player);
}

}  // namespace devserver
