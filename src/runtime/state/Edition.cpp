/*
 * Matches the channel id of the launch options to answer which edition is running. The constructor
 * copies the id into the public fields and into channel_, which nothing here changes afterwards,
 * so a later write to gamePlatForm does not reach the predicates. Only the two Google checks
 * prefer a channel picked by hand.
 */
#include "runtime/state/Edition.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "platform/LaunchOptions.h"

// An edition id is publisher, store and title, joined by "_".

namespace {

const LaunchOptions& launch() {
    return LaunchOptions::getInstance();
}

// Needs exactly three parts and otherwise gives an empty string: "5086_iosappstore_syj" gives
// "iosappstore", while "debug" gives "".
std::string storeOf(const std::string& channel) {
    const auto parts = text::split(channel, "_");
    return parts.size() == 3 ? parts[1] : "";
}

}  // namespace

// The later initialisers read gamePlatForm, which works because the class declares it first. In an
// id without "_", find returns npos and the whole id becomes the short key.
Edition::Edition()
    : gamePlatForm(launch().channel),
      dsbSdkChannel(gamePlatForm),
      fuck58channel(gamePlatForm.substr(0, gamePlatForm.find('_'))),
      channel_(gamePlatForm) {}

// An empty optional ends the pick but leaves dsbSdkChannel as it is.
void Edition::setManulSelectPlatform(std::optional<std::string> channel) {
    picked_ = std::move(channel);
    if (picked_ && launch().platform == PlatformKind::Windows) dsbSdkChannel = *picked_;
}

bool Edition::isdebugPlatform() const {
    return channel_.starts_with("debug") || channel_ == "all";
}

bool Edition::isNoSdkPlatform() const {
    return isdebugPlatform() || isOneOf(channel_, {"qudaoceshi", "banshudebug", "xinbantiyan"});
}

bool Edition::isQqGameworld() const {
    return channel_ == "qqGameworld";
}

bool Edition::isQRLogin() const {
    return launch().isAndroid() && channel_ == "saomabangding";
}

bool Edition::isNeedStartMovie() const {
    return launch().isIos() || (launch().isAndroid() && isdebugPlatform());
}

bool Edition::isGooglePlatform() const {
    return picked_.value_or(channel_).starts_with("google");
}

// Either prefix will do, so each Google channel counts here as well.
bool Edition::isSouthAsiaGooglePlatform() const {
    return isGooglePlatform() || picked_.value_or(channel_).starts_with("dny");
}

bool Edition::isAppstore() const {
    return storeOf(channel_).starts_with("iosappstore");
}

// Excludes one store instead of requiring one: on iOS an id without three parts passes too, which
// isAppstore would refuse.
bool Edition::isIosAppstore() const {
    return launch().isIos() && !storeOf(channel_).starts_with("iosjailbreak");
}

bool Edition::isIos5086_iosappstore_syjPlatform() const {
    return channel_ == "5086_iosappstore_syj";
}

bool Edition::isAndroidQQPlatform() const {
    return channel_ == "zevi_qq_syj";
}

bool Edition::isAndroidFusionQQPlatform() const {
    return text::contains(channel_, "ysdk");
}

bool Edition::isAndroidUCPlatform() const {
    return channel_ == "zevi_uc_syj";
}

bool Edition::isAndroidBaiduPlatform() const {
    return channel_ == "zevi_baidu_syj";
}

bool Edition::isAndroidHolbexPlatform() const {
    return channel_ == "holbex_android_syj";
}

bool Edition::isAndroidZZIBPlatform() const {
    return channel_ == "zzib_android_syj";
}

bool Edition::isAndroid58dokPlatform() const {
    return isOneOf(channel_, {"58dok_android_syj", "58dok_android2_syj"});
}

bool Edition::isAndroid5086Platform() const {
    return isOneOf(channel_, {"5086_android_syj", "5086_android2_syj"});
}

std::int64_t Edition::getCppVersion() const {
    return text::toInt(launch().nativeVersion).value_or(0);
}

// Text that does not parse gives 0, which fails each of the largeThenVersion checks.
std::int64_t Edition::getWiVersion() const {
    return text::toInt(launch().libraryVersion).value_or(0);
}
