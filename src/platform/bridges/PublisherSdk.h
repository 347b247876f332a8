#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"

/// Named texts that pass to or from a phone's own code.
using BridgeRecord = std::map<std::string, std::string>;

/// A publisher's account SDK, on Android or iOS. An edition's port derives from it; `LocalSdk` stands in elsewhere.
/// Results never come from inside the call that asked for them.
class PublisherSdk : public Owner {
public:
    using Callback = std::function<void()>;

    virtual bool isInit() const = 0;
    /// Whether the game must offer a button of its own that starts the login again.
    virtual bool needLoginBtn() const = 0;
    /// `kind` is "qq" or "weixin" on the QQ editions.
    virtual void login(const std::string& kind = "") = 0;
    virtual void logout() = 0;
    /// The QQ edition's way to the game server; it ends in `gameLoginReady`.
    virtual void loginConnect(const std::string& account) = 0;

    virtual std::string getUserName() const = 0;
    virtual std::string getLoginToken() const = 0;
    virtual BridgeRecord getExtraParams() const = 0;
    /// The kind of the last login.
    virtual std::string getLoginKind() const = 0;

    virtual void enterGameCallback() = 0;
    virtual void submitGameRoleInfo(const BridgeRecord& info = {}) = 0;
    virtual void roleLevelChanged() = 0;
    virtual void showUserCenter() = 0;
    virtual void showExt(int page, const std::string& title) = 0;

    // One callback of each kind; a later one replaces it, and it ends with its owner.
    void setInitCallback(const Owner& owner, Callback callback) { onInit_ = owner.guard(std::move(callback)); }
    void setLoginCallback(const Owner& owner, Callback callback) { onLogin_ = owner.guard(std::move(callback)); }
    void setLogoutCallback(const Owner& owner, Callback callback) { onLogout_ = owner.guard(std::move(callback)); }

    /// After the login callback of each successful login.
    Signal<> loggedIn;
    Signal<const std::string&> gameLoginReady;

protected:
    void reportInit() const { call(onInit_); }
    void reportLogin() const {
        call(onLogin_);
        loggedIn.emit();
    }
    void reportLogout() const { call(onLogout_); }

private:
    /// By value, so that a callback may replace itself.
    static void call(Callback callback) {  // NOLINT(performance-unnecessary-value-param)
        if (callback) callback();
    }

    Callback onInit_;
    Callback onLogin_;
    Callback onLogout_;
};
