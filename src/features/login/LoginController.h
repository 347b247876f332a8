#pragma once

#include <memory>
#include <optional>
#include <string>

#include "features/login/QRAccountInfo.h"
#include "runtime/Controller.h"

class LoginView;

namespace moxproto {
class m_role_add_toc;
class m_role_auth_toc;
class m_role_chose_toc;
class m_system_error_toc;
}  // namespace moxproto

/// How far a new player has come, for the operator's statistics.
enum StepRecord { STEP_RECORD_CREATE_ROLE = 10, STEP_RECORD_LOADING = 20, STEP_RECORD_WELCOME_CLOSED = 30 };

/// Carries the player from the login screen into the world, and back into it after each reconnect.
/// docs/protocol.md gives the order of the messages.
class LoginController : public Controller<LoginController> {
public:
    LoginController();
    ~LoginController() override;
    void init();

    /// Null while the login screen is closed.
    LoginView* getLoginView() const;
    /// Puts an account name into the login screen.
    void exeView(const std::string& account);
    void onScanResultHandler(const std::string& accountString);

    void sendAuthRequest(std::string_view accountName);
    void sendQRCodeAuthRequest();
    void resendAuthRequest() { sendAuthRequest(lastAuthAccount_); }
    // What follows each connect, unless the server has forbidden it.
    void sendReloginRequest(const std::string& accountName);
    void sendQRCodeReloginRequest();

    static void sendRoleNameRequest(int sex);
    void sendCreateRoleRequest(std::string_view name, int sex, int category);

    /// Hands the role that the server sent to the models. From now on a role is handed over as it arrives.
    void setGameInfo();
    /// Starts the game now, or as soon as the scene and the role are there.
    void finishLoading();
    /// Asks the scene to enter the role's map.
    void startGame();

    /// The key of this login in the stored lists of recent servers and roles.
    std::string currentSelectServerName;
    std::optional<QRAccountInfo> qrCodeParam;

private:
    struct Screens;

    void roleAuthInfoHandler(const moxproto::m_role_auth_toc& reply);
    void onAuthRefused(const moxproto::m_role_auth_toc& reply);
    void createRoleHandler(const moxproto::m_role_add_toc& reply);
    void roleInfoHandler(const moxproto::m_role_chose_toc& reply);
    void system_error_changeHandler(const moxproto::m_system_error_toc& reply);
    void checkForcedReinstall();
    static void startNextLoading();
    /// The login is asked of the server, after which the loading screen may open.
    void loadingComesSoon();
    void applyRole(const moxproto::m_role_chose_toc& role);
    void reportEntryToPublisher() const;

    std::unique_ptr<Screens> screens_;
    std::string lastAuthAccount_;
    std::unique_ptr<moxproto::m_role_chose_toc> pendingRoleData_;
    int newRoleCategory_ = 1;
    bool reloginBlocked_ = false;
    bool roleCreatedThisRun_ = false;
    bool gameInfoReady_ = false;
    bool startRequested_ = false;
};
