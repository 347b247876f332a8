/*
 * Serves HTTP on loopback while keeping the routes on the polling thread. A worker thread turns
 * each request into a call with a promise, queues it and blocks on the future; `poll` empties the
 * queue, runs the matching route and fulfils the promise. The two sides share the queue and the
 * closing flag, both under one mutex, so a route needs no lock of its own against the workers.
 * `fetch` enters at the same `answer` without the queue or a socket.
 */
#include "devserver/domains/Web.h"

#include <httplib.h>
#include <future>
#include <regex>

#include "base/Failure.h"
#include "base/Kept.h"
#include "base/Log.h"

namespace devserver {
namespace {

constexpr char LOOPBACK[] = "127.0.0.1";
constexpr int WORKER_COUNT = 4;
constexpr int OK = 200, WEB_NOT_FOUND = 404, SERVER_ERROR = 500, UNAVAILABLE = 503;

}  // namespace

std::string WebRequest::parameter(const std::string& name) const {
    const auto found = query.find(name);
    return found == query.end() ? "" : found->second;
}

// The compiled pattern is shared with the cache in `route`, so servers of one process can hold the
// same regex.
struct Web::Entry {
    std::shared_ptr<const std::regex> pattern;
    Route answer;
};

/// The listening socket and its threads, each of which waits until the polling thread has answered its request.
class Web::Host {
public:
    // Passes from a worker to the queue and on to the polling thread; the worker keeps just the
    // future of `reply`.
    struct Call {
        WebRequest request;
        std::promise<WebReply> reply;
    };

    explicit Host(int port) {
        http_.new_task_queue = [] { return new httplib::ThreadPool(WORKER_COUNT); };
        // One request a connection: a kept-alive connection would hold one of the four workers
        // while idle.
        http_.set_keep_alive_max_count(1);
        // The library's default would let a second server share the port.
        http_.set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        http_.Get(".*", [this](const httplib::Request& request, httplib::Response& out) { serve(request, out); });
        // Binding happens before the thread starts, so a taken port throws while there is nothing
        // to join. Port 0 yields the number that the system chose.
        port_ = port == 0 ? http_.bind_to_any_port(LOOPBACK) : http_.bind_to_port(LOOPBACK, port) ? port : -1;
        if (port_ < 0) throw std::runtime_error(fmt::format("the web port {} is taken", port));
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // A server that is not yet running would not hear `stop`.
        while (!http_.is_running()) std::this_thread::yield();
    }

    ~Host() {
        {
            // The flag goes up first, so that no call can join the queue after `take` has emptied
            // it. The block ends before `take`, which locks the same mutex.
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        // A worker still blocked on its future would keep the pool from ending, and `join` would
        // wait forever.
        for (Call& call : take()) call.reply.set_value({.status = UNAVAILABLE});
        http_.stop();
        thread_.join();
    }

    int port() const { return port_; }

    std::vector<Call> take() {
        const std::lock_guard lock(mutex_);
        // The calls leave the queue under the lock but are answered outside it; those that arrive
        // meanwhile wait for the next poll.
        return std::exchange(waiting_, {});
    }

private:
    std::future<WebReply> submit(const httplib::Request& request) {
        Call call{.request = {.path = request.path, .query = {request.params.begin(), request.params.end()}}};
        // Taken before the call is moved away, since the promise goes with it.
        auto reply = call.reply.get_future();
        const std::lock_guard lock(mutex_);
        if (closing_) {
            call.reply.set_value({.status = UNAVAILABLE});
        } else {
            waiting_.push_back(std::move(call));
        }
        return reply;
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        const WebReply reply = submit(request).get();
        // Left unset, the status becomes 200 or, for a range, 206.
        if (reply.status != OK) response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        response.set_content(reply.body, "application/octet-stream");
    }

    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Call> waiting_;
    bool closing_ = false;
};

// Defined here, where `Entry` and `Host` are complete types.
Web::Web() = default;
Web::~Web() = default;

void Web::init() {
    if (server().options().web) host_ = std::make_unique<Host>(server().options().webPort);
}

void Web::poll() {
    if (!host_) return;
    for (Host::Call& call : host_->take()) call.reply.set_value(answer(std::move(call.request)));
}

void Web::addClientOptions(std::vector<std::string>& options) const {
    if (host_) options.insert(options.end(), {"--service", serviceUrl()});
}

std::string Web::origin() const {
    // With port 0 configured, only the host knows the real port.
    return fmt::format("http://{}:{}", LOOPBACK, host_ ? host_->port() : server().options().webPort);
}

void Web::route(const std::string& pattern, Route answer) {
    // Every server routes the same patterns: each is compiled once a process.
    static Kept<std::map<std::string, std::shared_ptr<const std::regex>>> compiled;
    auto& expression = (*compiled)[pattern];
    if (!expression) expression = std::make_shared<const std::regex>(pattern + "$");
    // Added at the front, because `answer` takes the first entry that fits.
    routes_.insert(routes_.begin(), {expression, std::move(answer)});
}

WebReply Web::answer(WebRequest request) {
    const auto bothSlashes = [](char a, char b) { return a == '/' && b == '/'; };
    // Turns "//game///list" into "/game/list": `unique` keeps the first slash of each run.
    request.path.erase(std::unique(request.path.begin(), request.path.end(), bothSlashes), request.path.end());
    for (const Entry& route : routes_) {
        std::smatch match;
        if (!std::regex_search(request.path, match, *route.pattern)) continue;
        // Element 0 is the whole match, so the groups start at 1; a group that took no part
        // becomes an empty string.
        request.groups.assign(match.begin() + 1, match.end());
        // Stands as the reply unless the route returns one of its own.
        WebReply reply{.status = SERVER_ERROR};
        guarded("web route", [&] { reply = route.answer(request); });
        return reply;
    }
    gprint("no web page {}", request.path);
    return {.status = WEB_NOT_FOUND};
}

HttpResponse Web::fetch(const std::string& url) {
    static const std::regex form("[a-z]+://[^/]*([^?]*)[?]?(.*)");
    std::smatch parts;
    if (!std::regex_match(url, parts, form)) return {.error = HttpResponse::Error::BadAddress, .status = 0};
    httplib::Params query;
    httplib::detail::parse_query_text(parts[2], query);

    const WebReply reply = answer({.path = parts[1], .query = {query.begin(), query.end()}});
    HttpResponse response{.status = reply.status, .body = reply.body, .contentLength = std::ssize(reply.body)};
    for (const auto& [name, value] : reply.headers) response.headers += fmt::format("{}: {}\r\n", name, value);
    return response;
}

DEVSERVER_DOMAIN(Web);

}  // namespace devserver
