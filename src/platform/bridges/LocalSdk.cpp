/*
 * Plays a publisher's SDK from a script. Requests such as login and logout are noted in `calls`,
 * and their results are posted to `Inbox`, so they never arrive inside the request. Steps that the
 * script holds back wait for `finishInit` or `finishLogin`.
 */
#include "platform/bridges/LocalSdk.h"

#include "base/Inbox.h"
#include "base/Text.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/Bridges.h"

LocalSdk::LocalSdk(LocalSdkScript results) : script(std::move(results)) {
    // Posted because no init callback can be set before the constructor returns.
    if (script.initialises) Inbox::post(guard([this] { finishInit(); }));
}

// The reference is good until the next `setSdk`, which destroys this object.
LocalSdk& LocalSdk::install(LocalSdkScript results) {
    Bridges::setSdk(std::make_unique<LocalSdk>(std::move(results)));
    return static_cast<LocalSdk&>(*Bridges::sdk());
}

// The flag is set before the report, so the callback sees `isInit()` true; a second call reports
// nothing.
void LocalSdk::finishInit() {
    if (!std::exchange(initialised_, true)) reportInit();
}

// The account comes first, because login callbacks may read the name and token, which are empty
// without it.
void LocalSdk::finishLogin() {
    hasAccount_ = true;
    reportLogin();
}

// An empty kind keeps the previous one: after `login("weixin")`, `login()` still leaves "weixin".
void LocalSdk::login(const std::string& kind) {
    note("login", kind);
    if (!kind.empty()) kind_ = kind;
    if (script.logsIn) Inbox::post(guard([this] { finishLogin(); }));
}

std::string LocalSdk::getLoginToken() const {
    if (!hasAccount_) return "";
    return script.token.empty() ? LaunchOptions::getInstance().loginToken : script.token;
}

// The account is gone at once, though the logout callback runs later.
void LocalSdk::logout() {
    note("logout");
    hasAccount_ = false;
    Inbox::post(guard([this] { reportLogout(); }));
}

void LocalSdk::loginConnect(const std::string& account) {
    note("loginConnect", account);
    Inbox::post(guard([this, account] { gameLoginReady.emit(account); }));
}

// The record is a sorted map, so fields are noted by name: b=2 and a=1 give "a=1 b=2".
void LocalSdk::submitGameRoleInfo(const BridgeRecord& info) {
    std::vector<std::string> fields;
    for (const auto& [name, value] : info) fields.push_back(name + "=" + value);
    note("submitGameRoleInfo", text::join(fields, " "));
}

void LocalSdk::note(const std::string& call, const std::string& detail) {
    calls.push_back(detail.empty() ? call : call + " " + detail);
}
