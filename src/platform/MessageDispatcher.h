#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/Singleton.h"
#include "platform/net/Frame.h"

class GameSocket;

enum NativeQuery {
    NATIVE_QUERY_DOMAIN_URL = 1,
    NATIVE_QUERY_PLATFORM = 2,
    NATIVE_QUERY_UPDATE_SCREEN = 3,
    NATIVE_QUERY_INFO = 4,
    NATIVE_QUERY_CPP_VERSION = 8,
    NATIVE_QUERY_LIB_VERSION = 9,
    NATIVE_QUERY_BUILTIN_PACKAGES = 13,
};

enum class ApkStatus { Done = 0, CannotCreateFile = 1, NetworkError = 2, BadAddress = 3, UnpackError = 4, Other = 5 };

struct ExitDialog {
    std::string title;
    std::string message;
    std::string confirmText;
    std::string cancelText;
};

/// The game's door to the machine: the game socket, facts about the edition, the installer, the browser, the exit.
class MessageDispatcher : public Singleton<MessageDispatcher>, private Owner {
public:
    static constexpr int STATE_CONNECTED = 0;
    static constexpr int STATE_DISCONNECTED = 1;
    static constexpr std::string_view INSTALLER_NAME = "w9zevi.apk";

    /// One handler a slot; a later one replaces it. All are called from the frame loop.
    struct Handlers {
        std::function<void(const Frame&)> message;
        std::function<void(int state)> netState;
        std::function<void(ApkStatus)> apkStatus;
        std::function<void(int percent, int64_t done, int64_t total)> downloadProgress;
        /// An account name that the platform supplies for the login screen.
        std::function<void(const std::string& account)> loginInput;
        /// Shows the exit dialog and calls `exit` when it is confirmed; a desktop has no such dialog of its own.
        std::function<void(const ExitDialog&)> exitDialog;
    };

    MessageDispatcher();
    ~MessageDispatcher() override;

    std::string callBackForSkrip(NativeQuery query) const;
    bool isDebug() const;
    bool isNetConnected() const;
    /// The key of the local settings under which `name` is kept for the service at `baseAddress`.
    std::string keyOfSomeThing(std::string_view name, std::string_view baseAddress) const;

    /// Opens the game socket; the outcome comes through `handlers.netState`.
    void startNetWork(const std::string& address, int port);
    /// Closes it; `handlers.netState` hears of that in the next frame.
    void closeNetWork();
    void sendMessageToServer(std::string_view bytes);
    void setSocket(std::unique_ptr<GameSocket> socket);

    /// Fetches a short text; `done` gets the empty text when that fails.
    void getFileContentByUrl(const Owner& owner, std::string url, std::function<void(const std::string&)> done);

    std::string getDiskCacheDir() const;
    /// Downloads the installer into `folder`, reporting through `downloadProgress` and `apkStatus`.
    void startDownloadApk(std::string url, const std::string& folder);
    void openApkFile(const std::string& path);
    void deleteUpgradeFile();
    /// Shows an http or https page in the system's browser; any other address is refused.
    void openUrl(const std::string& url);

    void arpgexit(const ExitDialog& dialog);
    /// Asks the program to end.
    void exit() const { exitRequested.emit(); }

    Handlers handlers;
    Signal<> exitRequested;
    /// An address or file is to be handed to the system; the program that owns the window does that.
    Signal<const std::string&> openRequested;

private:
    void pollSocket();
    void receive(std::string_view bytes);
    void reportState(int state);

    std::unique_ptr<GameSocket> socket_;
    FrameReader reader_;
    /// Lives while a connection is open or being opened.
    Owner connection_;
    bool socketInUse_ = false;
    Owner installerDownload_;
};
