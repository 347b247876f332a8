#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the game can learn about the device that it runs on. Each text is empty where the device has none.

std::string getAndroidFacNo();
std::string getIosFacNo();
/// The platform name that the web services know this edition by.
std::string GetPhonePLatForm();
/// "qq" or "weixin": how the player of the QQ edition logged in.
std::string GetLoginPlatformInJava();

namespace Helper {

std::string getPhoneIMEI();
/// "MODEL" or "SYSTEM_INF".
std::string getDeviceInfByKey(std::string_view key);
std::string getRoleAuthChannelTag();

}  // namespace Helper

namespace UpdateHelper {

bool isIosDevice();
/// The channel id inside the Android install package; "default" elsewhere.
std::string getChannel();
std::string get_file_md5(const std::string& path);
/// From lines of key, blank and value: the value with its line feed.
std::optional<std::string> getDeviceInfByKey(std::string_view key, std::string_view information);

/// Whether "config/device.json" lists the id as a developer's, unless the setting "nodevice" switches the list off.
bool isDeveloperDevice(std::string_view deviceId);
/// Desktops and developers' devices start the build that they have.
bool needCheckUpdate();

}  // namespace UpdateHelper
