/*
 * Builds the addresses that the login asks, from channel, device, version and settings, without
 * sending a request itself. requestPlatform and getDeviceKind settle what the client presents
 * itself as, and serviceBase or a configured address gives the host. Free values in the queries go
 * through urlEncode, so that an "&" in one cannot start another parameter.
 */
#include "features/login/servers/WebAddresses.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "base/WebAddress.h"
#include "features/login/servers/ServerList.h"
#include "platform/MessageDispatcher.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/Device.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"

namespace login {
namespace {

using text::urlEncode;

/// Without a final "/".
std::string serviceBase() {
    // The final slash goes because the callers put their own "/" after the base.
    std::string base = MessageDispatcher::getInstance().callBackForSkrip(NATIVE_QUERY_DOMAIN_URL);
    if (base.ends_with('/')) base.pop_back();
    return base;
}

/// The platform that the list and notice services are asked for.
std::string requestPlatform() {
    const DataGlobal& data = dataGlobal();
    const std::string& scanned = commonConfig().platform_name;
    // The first match wins: a platform picked by hand, then the configured one, then the developer
    // cases, then the channel names below, and the phone's own platform last. A configured
    // "debugrelease" thus asks for "debug" whatever the channel is.
    if (const auto& picked = data.manulSelectPlatform()) return *picked;
    if (!scanned.empty()) return scanned == "debugrelease" ? "debug" : scanned;
    if (data.isDevelopDevice || data.gamePlatForm == "all") return "developer";
    if (data.gamePlatForm == "debugiosany") return "iosdev";
    if (data.gamePlatForm == "weixin") return "qq";
    return isDeveloperName(localPlatformName()) ? localPlatformName() : GetPhonePLatForm();
}

/// Windows stands in for either kind of phone.
const char* getDeviceKind(bool windowsPlaysIos) {
    if (gameGlobal().isAndroid) return "android";
    if (gameGlobal().iosPlat) return "ios";
    if (gameGlobal().isWindows) return windowsPlaysIos ? "ios" : "android";
    return "all";
}

const char* getPlatFormStr(std::string_view platform) {
    return getDeviceKind(text::contains(platform, "iosappstore"));
}

}  // namespace

std::string serverListAddress() {
    const std::string& channel = dataGlobal().gamePlatForm;
    const Version& version = Version::getInstance();
    const std::string platform = urlEncode(requestPlatform());
    // The channel number is sent only for this one channel, and only while no platform is
    // configured; otherwise the query says "all".
    const bool numbered = channel == "xx_xx_xx" && commonConfig().platform_name.empty();
    const std::string base = gameGlobal().isWindows && channel == "windows"
                                 ? fmt::format("{}/debugserverlists/{}/", webOrigin(gameGlobal().donmain_url), platform)
                                 : serviceBase();
    const auto library = text::toInt(MessageDispatcher::getInstance().callBackForSkrip(NATIVE_QUERY_LIB_VERSION));
    return fmt::format("{}/newnewserverlists.php?platform={}&channelnumber={}&device={}&version={}&uuid={}&libver={}",
                       base, platform, numbered ? urlEncode(version.ChannelNumber) : "all",
                       getDeviceKind(text::contains(channel, "ios")), urlEncode(version.currentVersion),
                       urlEncode(Bridges::getInstance().UUID), library.value_or(0));
}

std::string noticeAddress() {
    // Kept unencoded because getPlatFormStr searches the plain name; it is encoded where it enters
    // the query.
    const std::string platform = requestPlatform();
    const std::string base =
        gameGlobal().isWindows ? commonConfig().WindowUrl + "/" : trimPlatform(commonConfig().gDomainURL);
    return fmt::format("{}notice/{}.php?platform={}&device={}", base,
                       urlEncode(Version::getInstance().gameVersionInfo[1]), urlEncode(platform),
                       getPlatFormStr(platform));
}

// Only the part before "%%" counts; without that mark, find gives npos and substr keeps the whole
// text. The colon in the comparison below makes the host match to its end, so "game1" does not
// match "game10:80".
std::string championAddress(const std::string& serverAddress) {
    std::string origin = webOrigin(serverAddress.substr(0, serverAddress.find("%%")));
    // A game server on the machine of the web services shares their port.
    if (commonConfig().WindowUrl.starts_with(origin + ":")) origin = commonConfig().WindowUrl;
    return origin + "/api/get_familylol_champion.php?platform=" + urlEncode(dataGlobal().gamePlatForm);
}

// Whatever is not iosPlat asks under "android".
std::string upgradeCheckAddress() {
    const Version& version = Version::getInstance();
    return fmt::format("{}/{}/upgrade.php?channelnumber={}&version={}", serviceBase(),
                       gameGlobal().iosPlat ? "ios" : "android", urlEncode(version.ChannelNumber),
                       urlEncode(version.currentVersion));
}

// Version "1.2.3" gives a path that ends in android/1.2.3/apk/release_1.2.3.apk.
std::string installerAddress(const std::string& version) {
    return fmt::format("{0}/android/{1}/apk/release_{1}.apk", serviceBase(), version);
}

}  // namespace login
