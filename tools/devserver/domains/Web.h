#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "devserver/core/Domain.h"
#include "platform/net/Http.h"

namespace devserver {

struct WebRequest {
    /// Decoded, with doubled slashes made single.
    std::string path;
    std::map<std::string, std::string> query;
    /// What the groups of the route's pattern matched.
    std::vector<std::string> groups;

    /// Empty when absent.
    std::string parameter(const std::string& name) const;
};

struct WebReply {
    std::string body;
    int status = 200;
    std::map<std::string, std::string> headers;
};

/// The web side: other domains add routes in their `init`. Requests arrive on threads of their own, but a route is
/// always called inside `Server::poll`, like any other handler. Ranges are cut from the whole reply.
class Web : public Domain {
public:
    using Route = std::function<WebReply(const WebRequest&)>;

    Web();
    ~Web() override;

    /// Answers the paths that end in `pattern`, a regular expression that starts with "/". Of several routes that
    /// fit, the one added last answers, so a test can replace one.
    void route(const std::string& pattern, Route answer);
    /// Answers without a socket, also when the web side is not served: for `Http::intercept`.
    HttpResponse fetch(const std::string& url);

    /// "http://127.0.0.1:18080".
    std::string origin() const;
    /// The base address that a client is given.
    std::string serviceUrl() const { return origin() + "/game/"; }

private:
    struct Entry;
    class Host;

    void init() override;
    void poll() override;
    void addClientOptions(std::vector<std::string>& options) const override;
    WebReply answer(WebRequest request);

    std::vector<Entry> routes_;
    std::unique_ptr<Host> host_;
};

}  // namespace devserver
