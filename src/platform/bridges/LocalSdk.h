#pragma once

#include <vector>

#include "platform/bridges/PublisherSdk.h"

struct LocalSdkScript {
    /// Whether each step succeeds by itself in the next frame; otherwise it waits for its `finish...` call.
    bool initialises = true;
    bool logsIn = true;
    bool needLoginBtn = true;
    std::string userName = "player";
    /// Empty for the one that the local login service issued.
    std::string token;
    BridgeRecord extraParams;
};

/// A publisher's SDK without a publisher, so that the SDK editions run on a desktop and in tests.
class LocalSdk : public PublisherSdk {
public:
    explicit LocalSdk(LocalSdkScript results);
    /// Makes one the SDK of this run.
    static LocalSdk& install(LocalSdkScript results = {});

    void finishInit();
    void finishLogin();

    bool isInit() const override { return initialised_; }
    bool needLoginBtn() const override { return script.needLoginBtn; }
    void login(const std::string& kind = "") override;
    void logout() override;
    void loginConnect(const std::string& account) override;

    std::string getUserName() const override { return hasAccount_ ? script.userName : ""; }
    std::string getLoginToken() const override;
    BridgeRecord getExtraParams() const override { return script.extraParams; }
    std::string getLoginKind() const override { return kind_; }

    void enterGameCallback() override { note("enterGameCallback"); }
    void submitGameRoleInfo(const BridgeRecord& info = {}) override;
    void roleLevelChanged() override { note("roleLevelChanged"); }
    void showUserCenter() override { note("showUserCenter"); }
    void showExt(int page, const std::string& title) override { note("showExt", std::to_string(page) + " " + title); }

    LocalSdkScript script;
    /// What the game has asked for, in order: "login qq", "submitGameRoleInfo data_type=1".
    std::vector<std::string> calls;

private:
    void note(const std::string& call, const std::string& detail = "");

    bool initialised_ = false;
    bool hasAccount_ = false;
    std::string kind_ = "qq";
};
