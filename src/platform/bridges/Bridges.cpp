/*
 * Routes the game's free functions to whatever backs this run: the publisher's SDK, the phone
 * application or `MessageDispatcher`. The iOS functions reach the SDK through `iosSdk()`, which is
 * null in other editions, so that they turn into no-ops or empty results; `Sdk::getCurSdk` draws
 * the same line for Android. Calls to the phone go through `Bridges::phone()`, which is filled at
 * construction and needs no such test.
 */
#include "platform/bridges/Bridges.h"

#include "platform/LaunchOptions.h"
#include "platform/MessageDispatcher.h"
#include "platform/bridges/DesktopApp.h"

namespace {

// Null for two reasons, another edition or no SDK set, so callers test once. `Bridges` keeps
// ownership, and `setSdk` destroys the former SDK: fetch the pointer anew instead of storing it.
PublisherSdk* iosSdk() {
    return LaunchOptions::getInstance().isIos() ? Bridges::sdk() : nullptr;
}

}  // namespace

// `phone()` dereferences without a test, so `phone_` must be filled here; `sdk_` may stay null.
Bridges::Bridges() : phone_(std::make_unique<DesktopApp>()) {}

PublisherSdk* Sdk::getCurSdk() {
    return LaunchOptions::getInstance().isAndroid() ? Bridges::sdk() : nullptr;
}

bool SdkSkripInterface::isInit() {
    return iosSdk() && iosSdk()->isInit();
}

void SdkSkripInterface::doLogin() {
    if (auto* sdk = iosSdk()) sdk->login();
}

void SdkSkripInterface::doLoginout() {
    if (auto* sdk = iosSdk()) sdk->logout();
}

void SdkSkripInterface::showExt(int page, const std::string& title) {
    if (auto* sdk = iosSdk()) sdk->showExt(page, title);
}

// Without an iOS SDK the callback is dropped, not kept for an SDK that is set later.
void SdkSkripUtil::setLoginCallback(const Owner& owner, PublisherSdk::Callback callback) {
    if (auto* sdk = iosSdk()) sdk->setLoginCallback(owner, std::move(callback));
}

std::string SdkSkripUtil::getUid() {
    return iosSdk() ? iosSdk()->getUserName() : "";
}

std::string SdkSkripUtil::getToken() {
    return iosSdk() ? iosSdk()->getLoginToken() : "";
}

BridgeRecord SdkSkripUtil::getExtraParams() {
    return iosSdk() ? iosSdk()->getExtraParams() : BridgeRecord();
}

void SdkSkripUtil::enterGameCallback() {
    if (auto* sdk = iosSdk()) sdk->enterGameCallback();
}

void SdkSkripUtil::roleLevelChangedHandler() {
    if (auto* sdk = iosSdk()) sdk->roleLevelChanged();
}

void SdkSkripUtil::exitGame(const std::string& text) {
    MessageDispatcher::getInstance().arpgexit({.title = "提示", .message = text, .confirmText = "确定"});
}

// Asks for no edition, so an Android or an iOS SDK gets the call alike. Without an SDK
// `gameLoginReady` is not emitted.
void MsdkController::loginConnect(const std::string& account) {
    if (auto* sdk = Bridges::sdk()) sdk->loginConnect(account);
}

void AndroidInteractive::setPushMessage(const PushMessage& message) {
    Bridges::phone().setPushMessage(message);
}

void AndroidInteractive::startScanQRLogin() {
    Bridges::phone().startScanQRLogin();
}

// A failed call and one that succeeds with nothing to say both give "". Use
// `Bridges::phone().call` where the difference matters.
std::string AndroidInteractive::callJavaMethod(std::string_view method, const BridgeRecord& arguments) {
    return Bridges::phone().call(method, arguments).value_or("");
}

std::string IosInteractive::getOneValueFromObjectc(std::string_view method, const BridgeRecord& arguments) {
    return Bridges::phone().call(method, arguments).value_or("");
}

void IosInteractive::startMp4(const std::string& name, const std::string& type) {
    Bridges::phone().startMp4(name, type);
}

bool IosInteractive::isWifiConnected() {
    return MessageDispatcher::getInstance().isNetConnected();
}

// Does not check the edition: with `DesktopApp` in place it gives the made-up device id.
// `getIosFacNo` adds that check.
std::string IosInteractive::getIosUUID() {
    return getOneValueFromObjectc("getIosUUID");
}
