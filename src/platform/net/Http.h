#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Singleton.h"

struct HttpRequest {
    /// Only http and https addresses are followed, also in redirections.
    std::string url;
    /// Bounds connecting and a transfer that stalls; one that keeps delivering is never cut off.
    int timeoutSeconds = 10;
    /// Ends the transfer when the headers are in.
    bool headersOnly = false;
    /// When set, the body goes to this file instead of into the response.
    std::filesystem::path saveTo;
    /// Asks for the bytes from here on and appends them to the file. If the server sends all, the file starts anew.
    int64_t resumeFrom = 0;
    /// With `saveTo`, the most that the file may hold, a resumed part included. A transfer that would go beyond it
    /// ends in `TooLarge`, and the file is removed. 0 sets no bound.
    int64_t maxFileBytes = 0;
    /// With `saveTo`, gives the SHA-256 of the whole file, reckoned as the bytes arrive.
    bool digestFile = false;
    /// Bytes received and expected (0 when unknown) by this transfer; at most once a frame.
    std::function<void(int64_t done, int64_t total)> onProgress;
};

struct HttpResponse {
    enum class Error { None, BadAddress, Network, CannotWrite, TooLarge };

    Error error = Error::None;
    int status = 200;
    std::string body;
    /// The header lines of the last answer, as sent.
    std::string headers;
    /// The announced length of the body, 0 when there was none.
    int64_t contentLength = 0;
    /// Of the file, when the request asked for it and the transfer was complete.
    std::string sha256;

    bool ok() const { return error == Error::None && status >= 200 && status < 300; }
    /// The value of a header, whatever the case of its name.
    std::optional<std::string> header(std::string_view name) const;
};

/// Web requests that never block a frame. Callbacks come from the frame loop, never from inside `get`.
class Http : public Singleton<Http>, private Owner {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    Http();
    ~Http() override;

    /// Starts a GET, which is abandoned when `owner` ends.
    static void get(const Owner& owner, HttpRequest request, Callback done);
    /// Starts a GET whose answer nobody wants.
    static void notify(std::string url);
    /// The number of requests whose callback is still to come.
    static size_t pending();

    /// When set, it is asked first, and a request that it answers never reaches the network.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> intercept;

private:
    class Transfer;

    /// Whether the web library has been bound. The first request that goes to the network binds it on a thread of its
    /// own, so that the frame which asks goes on meanwhile: the login screen asks before its first frame is drawn.
    bool bound();
    void poll();
    void pollNextFrame();

    /// Made by the first request that goes to the network.
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    bool pollPosted_ = false;
    std::future<bool> binding_;
};
