/*
 * Fills the three requests of the login from the shared state, the device and the publisher's SDK,
 * and returns them to the caller for sending. Helpers settle what differs by platform: the token,
 * the channel tag and the platform name. A platform picked by hand goes before gamePlatForm in the
 * auth and creation requests, while the QR request sends gamePlatForm as it is.
 */
#include "features/login/LoginRequests.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "features/login/QRAccountInfo.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/Device.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"

namespace login {
namespace {

/// Sent where no publisher's SDK gives a token.
constexpr char PLACEHOLDER_TOKEN[] = "000";
constexpr size_t QQ_ACCOUNT_BYTES = 32, WEIXIN_ACCOUNT_BYTES = 28;

std::string channelNumberOr(const std::string& fallback) {
    const std::string& number = Version::getInstance().ChannelNumber;
    return number == Version::NO_CHANNEL ? fallback : number;
}

// An SDK channel that differs from the platform name is reported itself. Where the two are equal,
// the channel number takes its place, or the platform name if there is no number.
std::string reportedChannelTag() {
    const DataGlobal& data = dataGlobal();
    return data.dsbSdkChannel != data.gamePlatForm ? data.dsbSdkChannel : channelNumberOr(data.gamePlatForm);
}

int64_t chosenServerId() {
    // A missing choice is only logged: the request still goes out with server 0.
    if (commonConfig().serverId == 0) gprint("服务器id为空");
    return commonConfig().serverId;
}

bool isTencentKind(const std::string& kind) {
    return isOneOf(kind, {"qq", "weixin"});
}

/// On Windows the length of a Tencent account tells whether it is QQ's or WeChat's.
std::string loginPlatform(const std::string& account) {
    // Only a channel of three parts with qq or weixin in the middle is changed: a 32-byte account
    // turns "a_weixin_b" into "a_qq_b", and a 28-byte one does the reverse. Other lengths keep the
    // channel.
    std::string channel = dataGlobal().manulSelectPlatform().value_or(dataGlobal().gamePlatForm);
    auto parts = text::split(channel, "_");
    if (!gameGlobal().isWindows || parts.size() != 3 || !isTencentKind(parts[1])) return channel;
    if (account.size() == QQ_ACCOUNT_BYTES) parts[1] = "qq";
    if (account.size() == WEIXIN_ACCOUNT_BYTES) parts[1] = "weixin";
    return text::join(parts, "_");
}

// A platform picked by hand wins. Otherwise, on the Android QQ platform, the middle of three parts
// is replaced by what the Java side reports, but only if that is qq or weixin; any other answer
// leaves gamePlatForm unchanged.
std::string newRolePlatform() {
    const DataGlobal& data = dataGlobal();
    if (const auto& picked = data.manulSelectPlatform()) return *picked;
    auto parts = text::split(data.gamePlatForm, "_");
    if (data.isAndroidQQPlatform() && parts.size() == 3 && isTencentKind(GetLoginPlatformInJava())) {
        parts[1] = GetLoginPlatformInJava();
    }
    return text::join(parts, "_");
}

// The token comes from the Android SDK, from the iOS bridge or, without either, from the launch
// options, where the placeholder fills in for an empty one. Only the first two give extras, each
// sent as name=value.
void addCredentials(moxproto::m_role_auth_tos& request) {
    BridgeRecord extras;
    if (const auto* sdk = Sdk::getCurSdk(); sdk && gameGlobal().isAndroid) {
        request.set_key(sdk->getLoginToken());
        extras = sdk->getExtraParams();
    } else if (gameGlobal().iosPlat && !dataGlobal().isNoSdkPlatform()) {
        request.set_key(SdkSkripUtil::getToken());
        extras = SdkSkripUtil::getExtraParams();
    } else {
        const std::string& issued = LaunchOptions::getInstance().loginToken;
        request.set_key(issued.empty() ? PLACEHOLDER_TOKEN : issued);
    }
    for (const auto& [name, value] : extras) request.add_extra_params(name + "=" + value);
}

// A template, because the auth and QR requests are separate message types that merely have these
// setters in common.
template <class Request>
void describeClient(Request& request) {
    request.set_brand(Helper::getDeviceInfByKey("MODEL"));
    request.set_brand_type(Helper::getDeviceInfByKey("SYSTEM_INF"));
    request.set_channel_tag(reportedChannelTag());
    request.set_client_version(Version::getInstance().currentVersion);
}

}  // namespace

moxproto::m_role_auth_tos authRequest(const std::string& account) {
    moxproto::m_role_auth_tos request;
    request.set_account_name(account);
    addCredentials(request);
    describeClient(request);
    request.set_fac_no(deviceNumber());
    request.set_imei(Helper::getPhoneIMEI());
    request.set_login_platform(loginPlatform(account));
    request.set_server_id(chosenServerId());
    request.set_netstatus(GameGlobal::get_net_status());
    return request;
}

moxproto::m_qr_code_auth_tos qrAuthRequest(const QRAccountInfo& account) {
    moxproto::m_qr_code_auth_tos request;
    request.set_account_name(account.account_name);
    request.set_token(account.token);
    request.set_token_expire_time(account.token_expire_time);
    describeClient(request);
    request.set_fac_no(getAndroidFacNo());
    request.set_login_platform(dataGlobal().gamePlatForm);
    // The server is the one named in the scanned code, not the one in commonConfig.
    request.set_server_id(account.server_id);
    return request;
}

moxproto::m_role_add_tos createRoleRequest(std::string name, int sex, int category) {
    moxproto::m_role_add_tos request;
    request.set_role_name(std::move(name));
    request.set_sex(sex);
    request.set_head(1);
    request.set_category(category);
    request.set_task_id(1);
    // On this platform channel_tag stays unset, and misc_param carries a tag from Helper instead
    // of the reported one.
    if (dataGlobal().isAndroidQQPlatform()) {
        request.set_misc_param(Helper::getRoleAuthChannelTag());
    } else {
        request.set_misc_param(reportedChannelTag());
        request.set_channel_tag(channelNumberOr(dataGlobal().dsbSdkChannel));
    }
    request.set_platform(newRolePlatform());
    request.set_fac_no(deviceNumber());
    request.set_server_id(chosenServerId());
    return request;
}

std::string deviceNumber() {
    return gameGlobal().iosPlat ? getIosFacNo() : getAndroidFacNo();
}

}  // namespace login
