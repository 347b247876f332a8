/*
 * Runs web requests side by side through libcurl's multi interface, driven by a poll that is
 * posted to the Inbox while transfers remain. get wraps a request in a Transfer and gives it a
 * ready answer, starts it, or leaves it waiting until libcurl has been loaded on another thread.
 * poll starts the waiting ones, lets curl work, ends those that curl has finished, and then has
 * each report to its owner. Curl's callbacks only collect data; progress and answers are told from
 * report alone, so those callbacks may start requests themselves.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <fstream>

#include "base/Failure.h"
#include "base/Inbox.h"
#include "base/Text.h"
#include "platform/LateLibrary.h"
#include "platform/formats/Digest.h"

namespace {

// clang-format off
#define CURL_FUNCTIONS(X) \
    X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_cleanup) X(curl_multi_init) \
    X(curl_multi_cleanup) X(curl_multi_add_handle) X(curl_multi_remove_handle) X(curl_multi_perform) \
    X(curl_multi_info_read)
// clang-format on
LATE_FUNCTIONS(Curl, CURL_FUNCTIONS)

/// Null when the web library is not installed.
const Curl* curl() {
    return lateLibrary<Curl>("libcurl.so.4");
}

constexpr long MAX_REDIRECTIONS = 5;
constexpr long RECEIVE_BUFFER_BYTES = 512 * 1024;
/// An answer kept in memory is a list or a notice; anything larger is a broken service.
constexpr size_t MAX_BODY_BYTES = 32 * 1024 * 1024;
constexpr int STATUS_PARTIAL_CONTENT = 206;

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    // The colon makes the whole name match: "content" does not find "Content-Length: 5". The first
    // matching line wins.
    const std::string prefix = text::toLower(name) + ":";
    for (const std::string& line : text::split(headers, "\n")) {
        if (text::toLower(line).starts_with(prefix)) return std::string(text::trim(line.substr(prefix.size())));
    }
    return std::nullopt;
}

// One request from queue to answer: answer or start, then end when curl is done, and report until
// it gives true. Curl holds this object's address, so a Transfer must stay where it was created;
// transfers_ therefore keeps pointers.
class Http::Transfer {
public:
    Transfer(const Owner& owner, HttpRequest request, Callback done)
        : owner_(owner.life()), request_(std::move(request)), done_(std::move(done)) {}

    ~Transfer() {
        if (!easy_) return;
        curl()->curl_multi_remove_handle(multi_, easy_);
        curl()->curl_easy_cleanup(easy_);
    }

    void answer(HttpResponse response) {
        response_ = std::move(response);
        started_ = finished_ = true;
    }

    bool started() const { return started_; }

    /// Makes `multi` on the first transfer that goes to the network.
    void start(CURLM*& multi) {
        started_ = true;
        const std::string url = text::toLower(request_.url);
        if (!url.starts_with("http://") && !url.starts_with("https://")) {
            return answer({.error = HttpResponse::Error::BadAddress, .status = 0});
        }
        if (!curl()) return answer({.error = HttpResponse::Error::Network, .status = 0});
        if (!multi) multi = curl()->curl_multi_init();
        multi_ = multi;
        easy_ = curl()->curl_easy_init();
        const long timeout = request_.timeoutSeconds;
        curl()->curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
        curl()->curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl()->curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl()->curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, MAX_REDIRECTIONS);
        curl()->curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl()->curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
        curl()->curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, timeout);
        // These two limit a stall, not the whole download: it ends when less than 1 byte a second
        // arrives for timeout seconds, however long a steady transfer takes.
        curl()->curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl()->curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, timeout);
        curl()->curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, receive<&Transfer::takeHeader>);
        curl()->curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl()->curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, receive<&Transfer::takeBody>);
        curl()->curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl()->curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        if (request_.resumeFrom > 0)
            curl()->curl_easy_setopt(easy_, CURLOPT_RANGE, fmt::format("{}-", request_.resumeFrom).c_str());
        curl()->curl_multi_add_handle(multi, easy_);
    }

    void end(CURLcode result) {
        readStatus();
        finished_ = true;
        // An empty answer never reaches takeBody, so its file is made here.
        if (result == CURLE_OK && savesBody() && !file_.is_open()) openFile();
        if (file_.is_open()) file_.close();
        // The order matters: when takeBody returns false, curl ends with CURLE_WRITE_ERROR, which
        // would count as a network error if the file's own state were not asked first.
        if (tooLarge_) {
            std::error_code ignored;
            std::filesystem::remove(request_.saveTo, ignored);
            response_.error = HttpResponse::Error::TooLarge;
        } else if (!file_) {
            response_.error = HttpResponse::Error::CannotWrite;
        } else if (result == CURLE_URL_MALFORMAT || result == CURLE_UNSUPPORTED_PROTOCOL) {
            response_.error = HttpResponse::Error::BadAddress;
        } else if (result != CURLE_OK && !(request_.headersOnly && result == CURLE_WRITE_ERROR)) {
            // With headersOnly, takeBody refuses the first bytes on purpose, so that write error
            // counts as success. A body above MAX_BODY_BYTES ends here.
            response_.error = HttpResponse::Error::Network;
        } else if (request_.digestFile && savesBody()) {
            response_.sha256 = digest_.finish();
        }
    }

    /// Tells the owner what is new; true when the transfer is over.
    bool report() {
        if (owner_.alive() && request_.onProgress && received_ != reported_) {
            reported_ = received_;
            guarded("download progress", [&] { request_.onProgress(received_, response_.contentLength); });
        }
        if (finished_ && owner_.alive() && done_) guarded("web answer", [&] { done_(response_); });
        // A dead owner ends the transfer as well, since nobody waits for the answer; destroying it
        // then stops the download.
        return finished_ || !owner_.alive();
    }

private:
    template <bool (Transfer::*Take)(std::string_view)>
    static size_t receive(char* bytes, size_t, size_t size, void* transfer) {
        return (static_cast<Transfer*>(transfer)->*Take)({bytes, size}) ? size : 0;
    }

    bool takeHeader(std::string_view line) {
        // Each answer in a chain of redirections begins with its status line, so only the last
        // answer's headers are kept.
        if (line.starts_with("HTTP/")) response_.headers.clear();
        response_.headers += line;
        return true;
    }

    bool takeBody(std::string_view bytes) {
        if (request_.headersOnly || !owner_.alive()) return false;
        // savesBody and ok depend on the status, which curl knows by the time the body comes.
        readStatus();
        if (response_.ok()) received_ += static_cast<int64_t>(bytes.size());
        if (!savesBody()) return (response_.body += bytes).size() <= MAX_BODY_BYTES;
        if (!file_.is_open()) openFile();
        fileBytes_ += static_cast<int64_t>(bytes.size());
        if (request_.maxFileBytes > 0 && fileBytes_ > request_.maxFileBytes) {
            tooLarge_ = true;
            return false;
        }
        if (request_.digestFile) digest_.add(bytes);
        return file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good();
    }

    /// An error page must not land in the file that a later attempt resumes.
    bool savesBody() const { return !request_.saveTo.empty() && response_.ok(); }

    void openFile() {
        std::error_code ignored;
        std::filesystem::create_directories(request_.saveTo.parent_path(), ignored);
        // A server may ignore the range and send the whole file with 200. So with resumeFrom 1000,
        // a 206 sets the file to 1000 bytes and appends; any other good status empties it and
        // counts from 0.
        const bool resumes = request_.resumeFrom > 0 && response_.status == STATUS_PARTIAL_CONTENT;
        if (resumes) std::filesystem::resize_file(request_.saveTo, request_.resumeFrom, ignored);
        fileBytes_ = resumes ? request_.resumeFrom : 0;
        // The bytes already on disk go into the digest first, after the cut, so that it covers the
        // whole file in order.
        if (resumes && request_.digestFile && !digest_.addFile(request_.saveTo)) return;
        file_.open(request_.saveTo, std::ios::binary | (resumes ? std::ios::app : std::ios::trunc));
    }

    void readStatus() {
        long status = 0;
        curl_off_t length = 0;
        curl()->curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        curl()->curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        response_.status = static_cast<int>(status);
        // Curl gives -1 for an unknown length, which becomes 0.
        response_.contentLength = std::max<int64_t>(length, 0);
    }

    LifeToken owner_;
    HttpRequest request_;
    Callback done_;
    HttpResponse response_;
    std::ofstream file_;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    int64_t received_ = 0;
    int64_t reported_ = 0;
    /// What the file holds, a resumed part included.
    int64_t fileBytes_ = 0;
    digest::Sha256 digest_;
    bool tooLarge_ = false;
    bool started_ = false;
    bool finished_ = false;
};

Http::Http() = default;

Http::~Http() {
    // Their destructors take handles out of multi_, so they must run before it is cleaned up.
    transfers_.clear();
    if (multi_) curl()->curl_multi_cleanup(multi_);
}

void Http::get(const Owner& owner, HttpRequest request, Callback done) {
    Http& self = getInstance();
    auto intercepted = self.intercept ? self.intercept(request) : std::nullopt;
    auto& transfer =
        self.transfers_.emplace_back(std::make_unique<Transfer>(owner, std::move(request), std::move(done)));
    if (intercepted) {
        // Only stored here: report hands it over in a later poll, so done is not called from
        // inside get.
        transfer->answer(std::move(*intercepted));
    } else if (self.bound()) {
        transfer->start(self.multi_);
    }
    self.pollNextFrame();
}

void Http::notify(std::string url) {
    get(getInstance(), {.url = std::move(url)}, nullptr);
}

size_t Http::pending() {
    return existing() ? existing()->transfers_.size() : 0;
}

void Http::pollNextFrame() {
    if (!std::exchange(pollPosted_, true)) Inbox::post(guard([this] { poll(); }));
}

bool Http::bound() {
    // The first call starts loading the library on another thread; each call then only looks
    // whether that has finished, without waiting.
    if (!binding_.valid()) binding_ = std::async(std::launch::async, [] { return curl() != nullptr; });
    return binding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Http::poll() {
    // Cleared before any callback runs, so that a request made in one can post the next poll.
    pollPosted_ = false;
    if (bound()) {
        for (const auto& transfer : transfers_) {
            if (!transfer->started()) transfer->start(multi_);
        }
    }
    int count = 0;
    if (multi_) curl()->curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = multi_ ? curl()->curl_multi_info_read(multi_, &count) : nullptr) {
        Transfer* transfer = nullptr;
        curl()->curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The handle stays in the multi for now, because curl's message is valid only until its
        // handle is removed; the reset below removes it.
        transfer->end(message->data.result);
    }
    // By index: a callback may start further requests, which wait for the next frame.
    for (size_t i = 0, known = transfers_.size(); i < known; ++i) {
        // Finished ones become null rather than being erased, which keeps the indices valid until
        // the loop is over.
        if (transfers_[i]->report()) transfers_[i].reset();
    }
    std::erase(transfers_, nullptr);
    if (!transfers_.empty()) pollNextFrame();
}
