#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/core/Server.h"

namespace devserver {

/// One subject that the server keeps real state for: roles, maps, the bag. A domain is a file of domains/, or of the
/// server/ folder of a feature, that ends with DEVSERVER_DOMAIN; nothing else lists it. Domains call each other through
/// `domain<T>()` and tell news by signal.
class Domain : public Owner {
public:
    /// Registers handlers and connects to other domains, all of which exist by now.
    virtual void init() {}
    /// On every poll of the server, whether or not time has passed.
    virtual void poll() {}
    /// At the server's beats, twenty a second (`seconds` is a beat's), where `needsTick` holds.
    virtual void tick(double /*seconds*/) {}
    /// Whether `tick` has anything to do at the coming beat: something under way that counts the beats, or a time that
    /// has come. The server leaves a domain out of the beats where it says no, so a domain that ticks must say when it
    /// needs to, and a beat left out must be one whose tick would have changed nothing. Asked at every beat, so cheap.
    virtual bool needsTick() const { return false; }

    virtual void onConnect(Session&) {}
    /// A role has just been made: give it what a beginner has.
    virtual void onCreate(Player&) {}
    /// After `onCreate`, for the ready-made role: give it what a veteran has, so that every panel has much to show.
    virtual void onCreateVeteran(Player&) {}
    /// The client has entered the world, for the first time on this connection, and now hears what is pushed.
    virtual void onEnterGame(Player&) {}
    virtual void onLogout(Player&) {}
    /// Adds what a client must be started with to find this server.
    virtual void addClientOptions(std::vector<std::string>&) const {}

protected:
    Server& server() const { return *server_; }
    template <class Other>
    Other& domain() const {
        return server_->domain<Other>();
    }

    /// Handles the request kind that is the handler's second parameter. One that takes a `Player` is called only for
    /// a client with a role.
    /// The server's clock, in seconds since 1970; the number of today (see `Calendar`).
    int64_t now() const { return server_->calendar().now(); }
    int64_t today() const { return server_->calendar().today(); }

    template <class Self, class Request>
    void on(void (Self::*handler)(Player&, const Request&)) {
        server_->handle(Request::default_instance(), [this, handler](Session& session, const Message& request) {
            if (session.player)
                (static_cast<Self*>(this)->*handler)(*session.player, static_cast<const Request&>(request));
        });
    }
    template <class Self, class Request>
    void on(void (Self::*handler)(Session&, const Request&)) {
        server_->handle(Request::default_instance(), [this, handler](Session& session, const Message& request) {
            (static_cast<Self*>(this)->*handler)(session, static_cast<const Request&>(request));
        });
    }

    /// Calls the handler for every role that hears one of the news (`Server::changed`).
    template <class Handler>
    void onNews(std::initializer_list<News> news, Handler handler) {
        server_->changed.connect(*this, [subjects = std::vector<News>(news), handler](Player& player, News subject) {
            if (std::ranges::find(subjects, subject) != subjects.end()) handler(player);
        });
    }
    /// Answers each handler again, in order, as if the client had asked, to every role in the game that hears one of
    /// the news: for a state that a panel left open shows and that nothing in the client asks for again when it
    /// changes. A handler takes the role and a request, which comes empty, or the role alone.
    template <class... Handlers>
    void againOn(std::initializer_list<News> news, Handlers... handlers) {
        static_assert(sizeof...(handlers) > 0, "nothing to answer again");
        onNews(news, [this, handlers...](Player& player) { (answerAgain(handlers, player), ...); });
    }
    /// The same as a new day begins: for a state counted by the day, such as the day's entries or draws.
    template <class... Handlers>
    void againOnNewDay(Handlers... handlers) {
        againOn({News::Day}, handlers...);
    }

private:
    friend class Server;

    template <class Self, class Request>
    void answerAgain(void (Self::*handler)(Player&, const Request&), Player& player) {
        (static_cast<Self*>(this)->*handler)(player, Request::default_instance());
    }
    template <class Self>
    void answerAgain(void (Self::*handler)(Player&), Player& player) {
        (static_cast<Self*>(this)->*handler)(player);
    }
    template <class Self>
    void answerAgain(void (Self::*handler)(Player&) const, Player& player) {
        (static_cast<const Self*>(this)->*handler)(player);
    }

    Server* server_ = nullptr;
};

using DomainFactory = std::unique_ptr<Domain> (*)();
/// By name, so that their order does not depend on the linker.
std::map<std::string, DomainFactory>& domainFactories();

}  // namespace devserver

#define DEVSERVER_DOMAIN(Type)                                                                               \
    [[maybe_unused]] static const bool registered##Type =                                                    \
        devserver::domainFactories()                                                                         \
            .emplace(#Type, []() -> std::unique_ptr<devserver::Domain> { return std::make_unique<Type>(); }) \
            .second
