/*
 * Gathers device and channel facts from the phone, the SDK and the launch options, mostly behind
 * an edition check that gives an empty or default text elsewhere. The update decision builds on
 * them: `needCheckUpdate` chooses a device id and `isDeveloperDevice` looks it up in the
 * configured list.
 */
#include "platform/bridges/Device.h"

#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/Bridges.h"
#include "platform/formats/Documents.h"
#include "platform/storage/UserDefault.h"

namespace {

/// Where the install package keeps its channel id.
constexpr char CHANNEL_ENTRY[] = "installentry";

const LaunchOptions& launch() {
    return LaunchOptions::getInstance();
}

std::string askPhone(std::string_view method) {
    return Bridges::phone().call(method).value_or("");
}

}  // namespace

// `isDeveloperDevice` compares the whole id, so a line feed left in it, as in "AB12\n", would
// prevent a match.
std::string getAndroidFacNo() {
    return launch().isAndroid() ? text::replaceAll(askPhone("getUniID"), "\n", "") : "";
}

std::string getIosFacNo() {
    return launch().isIos() ? IosInteractive::getIosUUID() : "";
}

std::string GetPhonePLatForm() {
    return launch().channel;
}

std::string GetLoginPlatformInJava() {
    return Bridges::sdk() ? Bridges::sdk()->getLoginKind() : "";
}

std::string Helper::getPhoneIMEI() {
    return launch().isAndroid() ? askPhone("getIMEI") : "";
}

// The inner lookup leaves the line feed on the value, and the trim takes it off: "MODEL x86_64\n"
// gives "x86_64" for "MODEL". A missing key gives the empty text.
std::string Helper::getDeviceInfByKey(std::string_view key) {
    if (launch().isDesktop()) return "";
    return std::string(text::trim(UpdateHelper::getDeviceInfByKey(key, askPhone("getDeviceInf")).value_or("")));
}

std::string Helper::getRoleAuthChannelTag() {
    return launch().isAndroid() ? askPhone("getChannelTag") : "";
}

namespace UpdateHelper {

bool isIosDevice() {
    return launch().isIos();
}

std::string getChannel() {
    if (!launch().isAndroid()) return "default";
    return AndroidInteractive::callJavaMethod("getChannelID", {{"key", CHANNEL_ENTRY}});
}

std::string get_file_md5(const std::string& path) {
    return AndroidInteractive::callJavaMethod("getFileMD5", {{"path", path}});
}

// In "MODEL x86_64\nSYSTEM_INF Linux\n" the key "SYSTEM_INF" is found at 13 and its line feed at
// 29; the value starts at 13 + 10 + 1 = 24, and six characters give "Linux\n". For a missing key
// `line` is `npos`, the second search then fails as well, and so the one test on `end` covers both
// cases.
std::optional<std::string> getDeviceInfByKey(std::string_view key, std::string_view information) {
    const size_t line = information.find(std::string(key) + " ");
    const size_t end = information.find('\n', line);
    if (end == std::string_view::npos) return std::nullopt;
    const size_t value = line + key.size() + 1;
    return std::string(information.substr(value, end + 1 - value));
}

bool isDeveloperDevice(std::string_view deviceId) {
    if (deviceId.empty() || UserDefault::getString("nodevice") == "nodevice") return false;
    const nlohmann::json devices = documents::loadJson("config/device.json");
    // `contains` is false for entries that are not objects and must come first, since reading an
    // absent key of a const object is undefined.
    return devices.is_array() && std::ranges::any_of(devices, [&](const nlohmann::json& device) {
               return device.contains("facno") && device["facno"] == std::string(deviceId);
           });
}

// The launcher's id goes before the Android one. On iOS without a launcher id the fallback is
// empty, which counts as no developer's device, so the check is needed.
bool needCheckUpdate() {
    if (launch().isDesktop()) return false;
    const std::string& uuid = Bridges::getInstance().UUID;
    return !isDeveloperDevice(uuid.empty() ? getAndroidFacNo() : uuid);
}

}  // namespace UpdateHelper
