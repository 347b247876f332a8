#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Singleton.h"
#include "platform/bridges/PhoneApp.h"
#include "platform/bridges/PublisherSdk.h"

/// The phone's application and the publisher's SDK that this run talks to.
class Bridges : public Singleton<Bridges> {
public:
    Bridges();

    static PhoneApp& phone() { return *getInstance().phone_; }
    /// Null in an edition without one.
    static PublisherSdk* sdk() { return getInstance().sdk_.get(); }

    /// For the time before the client boots.
    static void setSdk(std::unique_ptr<PublisherSdk> sdk) { getInstance().sdk_ = std::move(sdk); }

    /// The device id that the launcher found; empty when there is none.
    std::string UUID;
    /// The launcher of a build that was sent in for review sets this.
    bool iosAudit = false;

private:
    std::unique_ptr<PhoneApp> phone_;
    std::unique_ptr<PublisherSdk> sdk_;
};

namespace Sdk {

/// The SDK of the running Android edition, or null.
PublisherSdk* getCurSdk();

}  // namespace Sdk

// The iOS SDK. Without one these do nothing and give empty results.

namespace SdkSkripInterface {

bool isInit();
void doLogin();
void doLoginout();
void showExt(int page, const std::string& title);

}  // namespace SdkSkripInterface

namespace SdkSkripUtil {

void setLoginCallback(const Owner& owner, PublisherSdk::Callback callback);
std::string getUid();
std::string getToken();
BridgeRecord getExtraParams();
void enterGameCallback();
void roleLevelChangedHandler();
/// Shows the text, then ends the program.
void exitGame(const std::string& text);

}  // namespace SdkSkripUtil

namespace MsdkController {

/// Logs in to the game server, which must be connected, through the QQ SDK.
void loginConnect(const std::string& account);

}  // namespace MsdkController

namespace AndroidInteractive {

void setPushMessage(const PushMessage& message);
/// The result comes through `Bridges::phone().scanned`.
void startScanQRLogin();
/// A static method of the main activity, such as "exitGameNow". Empty when the call fails.
std::string callJavaMethod(std::string_view method, const BridgeRecord& arguments = {});

}  // namespace AndroidInteractive

namespace IosInteractive {

/// A class method of the application, such as "exitApplication". Empty when the call fails.
std::string getOneValueFromObjectc(std::string_view method, const BridgeRecord& arguments = {});
void startMp4(const std::string& name, const std::string& type);
bool isWifiConnected();
std::string getIosUUID();

}  // namespace IosInteractive
