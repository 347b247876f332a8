/*
 * Joins the game connection, web downloads and launch settings to the handlers that the game sets.
 * `startNetWork` connects and posts a poll that posts itself again each time; the bytes it brings
 * pass through `reader_`, which cuts them into frames for the message handler. Restarting the life
 * of `connection_` voids the queued poll and stops the handling of frames already read.
 * `socketInUse_` decides whether sending and closing do anything.
 */
#include "platform/MessageDispatcher.h"

#include "base/Batch.h"
#include "base/Failure.h"
#include "base/Inbox.h"
#include "base/Log.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/formats/Digest.h"
#include "platform/net/GameSocket.h"
#include "platform/net/Http.h"

namespace {

/// Calls a copy, so that a handler may replace itself.
template <class Handler, class... Args>
void call(Handler handler, const Args&... args) {
    // A handler that is not set is skipped, so callers need not check.
    if (handler) guarded("native callback", [&] { handler(args...); });
}

// The HTTP status counts only when the transfer itself met no error; a 404 is then told as a bad
// address.
ApkStatus statusOf(const HttpResponse& response) {
    switch (response.error) {
        case HttpResponse::Error::CannotWrite: return ApkStatus::CannotCreateFile;
        case HttpResponse::Error::Network: return ApkStatus::NetworkError;
        case HttpResponse::Error::BadAddress: return ApkStatus::BadAddress;
        case HttpResponse::Error::TooLarge: return ApkStatus::Other;
        case HttpResponse::Error::None: break;
    }
    if (response.ok()) return ApkStatus::Done;
    return response.status == 404 ? ApkStatus::BadAddress : ApkStatus::Other;
}

}  // namespace

MessageDispatcher::MessageDispatcher() = default;
MessageDispatcher::~MessageDispatcher() = default;

std::string MessageDispatcher::callBackForSkrip(NativeQuery query) const {
    const LaunchOptions& options = LaunchOptions::getInstance();
    switch (query) {
        case NATIVE_QUERY_DOMAIN_URL: return options.serviceUrl;
        case NATIVE_QUERY_PLATFORM: return options.channel;
        case NATIVE_QUERY_INFO: return fmt::format("embersong {} ({})", options.nativeVersion, options.channel);
        case NATIVE_QUERY_CPP_VERSION: return options.nativeVersion;
        case NATIVE_QUERY_LIB_VERSION: return options.libraryVersion;
        case NATIVE_QUERY_BUILTIN_PACKAGES: return std::to_string(options.builtinPackages);
        case NATIVE_QUERY_UPDATE_SCREEN: break;
    }
    // Reached for the screen query, which has no text to give.
    return "";
}

bool MessageDispatcher::isDebug() const {
    return LaunchOptions::getInstance().debug;
}

bool MessageDispatcher::isNetConnected() const {
    return LaunchOptions::getInstance().onWifi;
}

std::string MessageDispatcher::keyOfSomeThing(std::string_view name, std::string_view baseAddress) const {
    // The digest of the address keeps entries of the same name apart when they belong to different
    // services.
    return fmt::format("{}-{}", name, digest::md5(baseAddress));
}

// Takes ownership and drops any earlier socket. The new one must not be null, as its callbacks are
// set at once.
void MessageDispatcher::setSocket(std::unique_ptr<GameSocket> socket) {
    socket_ = std::move(socket);
    socket_->onConnected = [this] { reportState(STATE_CONNECTED); };
    socket_->onClosed = [this] { reportState(STATE_DISCONNECTED); };
    socket_->onData = [this](std::string_view bytes) { receive(bytes); };
}

// An address "a%%b" is dialled as "a"; one without "%%" is used whole. A socket set earlier is
// kept, and a TCP one is made only when there is none.
void MessageDispatcher::startNetWork(const std::string& address, int port) {
    if (!socket_) setSocket(GameSocket::createTcp());
    // Voids a poll left from an earlier connection, which would otherwise run on beside the new
    // one. The new reader likewise drops any half-received frame.
    connection_.restartLife();
    reader_ = {};
    socketInUse_ = true;
    // The server list may give a second name of the host behind "%%".
    socket_->connect(address.substr(0, address.find("%%")), port);
    Inbox::post(connection_.guard([this] { pollSocket(); }));
}

void MessageDispatcher::closeNetWork() {
    // The flag is cleared before the socket closes, so a second call returns here and does not
    // post the news again.
    if (!std::exchange(socketInUse_, false)) return;
    socket_->close();
    // The news below hangs on the dispatcher's own life, not on this one, so a new connection
    // started before it is delivered does not cancel it.
    connection_.restartLife();
    // Posted before any later connection is polled, so the news keeps its order.
    Inbox::post(guard([this] { call(handlers.netState, STATE_DISCONNECTED); }));
}

void MessageDispatcher::sendMessageToServer(std::string_view bytes) {
    // Without a connection in use the bytes are dropped silently.
    if (socketInUse_) socket_->write(bytes);
}

void MessageDispatcher::pollSocket() {
    // Posted before polling, under the present life: if the poll ends the connection, this next
    // turn is void. Posted afterwards, it would take the new life and go on polling a closed
    // socket.
    Inbox::post(connection_.guard([this] { pollSocket(); }));
    socket_->poll();
}

void MessageDispatcher::receive(std::string_view bytes) {
    reader_.feed(bytes);
    {
        // The messages of one read are handled as one batch: what their handlers leave to its end is done once.
        const Batch batch;
        // A handler may close the connection, and what came behind its message is then void.
        for (const LifeToken connection = connection_.life(); connection.alive();) {
            // One read may hold several frames or only part of one; an unfinished frame waits in
            // `reader_` for the next bytes.
            const auto frame = reader_.next();
            if (!frame) break;
            call(handlers.message, *frame);
        }
    }
    // Checked once the batch has ended, so the good frames ahead of the bad length have been
    // handled by then.
    if (reader_.broken()) {
        logWarning("impossible frame length from the server");
        closeNetWork();
    }
}

void MessageDispatcher::reportState(int state) {
    // The state is cleared before the handler hears of the loss, so the handler may start a new
    // connection at once without having it undone here.
    if (state != STATE_CONNECTED) {
        socketInUse_ = false;
        connection_.restartLife();
    }
    call(handlers.netState, state);
}

void MessageDispatcher::getFileContentByUrl(const Owner& owner, std::string url,
                                            std::function<void(const std::string&)> done) {
    // A failed request gives empty text, just as an empty body does.
    Http::get(owner, {.url = std::move(url)},
              [done = std::move(done)](const HttpResponse& response) { done(response.ok() ? response.body : ""); });
}

std::string MessageDispatcher::getDiskCacheDir() const {
    return Files::getInstance().writableFolder() / "cache";
}

void MessageDispatcher::startDownloadApk(std::string url, const std::string& folder) {
    // An earlier download still under way thus no longer reports to the handlers.
    installerDownload_.restartLife();
    const auto progress = [this](int64_t done, int64_t total) {
        // Multiplying first keeps the whole-number division useful: 50 of 200 gives 25. A total
        // that is zero or unknown gives 0 percent.
        call(handlers.downloadProgress, total > 0 ? static_cast<int>(done * 100 / total) : 0, done, total);
    };
    Http::get(installerDownload_,
              {.url = std::move(url), .saveTo = std::filesystem::path(folder) / INSTALLER_NAME, .onProgress = progress},
              [this](const HttpResponse& response) { call(handlers.apkStatus, statusOf(response)); });
}

void MessageDispatcher::openApkFile(const std::string& path) {
    // Emitted directly, since `openUrl` lets only web addresses through.
    openRequested.emit("file://" + path);
}

void MessageDispatcher::deleteUpgradeFile() {
    std::error_code ignored;
    // Finds the installer only if `startDownloadApk` was given this same folder. With the error
    // code, a failed removal does not throw.
    std::filesystem::remove(std::filesystem::path(getDiskCacheDir()) / INSTALLER_NAME, ignored);
}

void MessageDispatcher::openUrl(const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://")) {
        openRequested.emit(url);
    } else {
        logWarning("refused to open {}", url);
    }
}

void MessageDispatcher::arpgexit(const ExitDialog& dialog) {
    // Without a dialog handler there is nobody to ask, and the program exits straight away.
    if (handlers.exitDialog) {
        call(handlers.exitDialog, dialog);
    } else {
        exit();
    }
}
