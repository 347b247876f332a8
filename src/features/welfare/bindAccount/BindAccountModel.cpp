/*
 * Turns the web service's raw answers into checked optional values, builds the addresses that the
 * controller asks, and keeps the results in the device's storage. Parsing and storing are separate
 * steps: the controller stores a draw code or marks the account bound once the answer has passed
 * its parser. Addresses and storage keys are put together anew on each call, so they follow the
 * role and server of that moment.
 */
#include "features/welfare/bindAccount/BindAccountModel.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "game/role/RoleModel.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/Device.h"
#include "platform/storage/UserDefault.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr char DRAW_CODE_KEY[] = "douyurewardcode";
constexpr char BOUND_KEY[] = "bindZudAdAccount";
// Goes out as written, in both `facno` and `devicename`; the tests match this exact spelling.
constexpr char UNKNOWN_DEVICE[] = "unkown";

/// Each role of each server has a code of its own; the key keeps the name it has always had in front.
std::string drawCodeKey() {
    // Server 5 and role 12 give `douyurewardcode_5_12`. With another pattern, codes already stored
    // would no longer be found, and the page would ask again.
    return fmt::format("{}_{}_{}", DRAW_CODE_KEY, commonConfig().serverId, dataGlobal().myId);
}

struct DeviceIdentity {
    std::string facno;
    std::string name;
};

DeviceIdentity device() {
    if (gameGlobal().iosPlat) return {getIosFacNo(), "ios"};
    // A line break left in the id would be URL-encoded and sent as a part of it.
    if (gameGlobal().isAndroid) return {text::replaceAll(getAndroidFacNo(), "\n", ""), "android"};
    return {UNKNOWN_DEVICE, UNKNOWN_DEVICE};
}

/// The account-binding service of the chosen environment, whose web server differs between debug and release builds.
std::string serviceBase() {
    return commonConfig().WindowUrl;
}

}  // namespace

std::string BindAccountModel::storedDrawCode() {
    return UserDefault::getString(drawCodeKey());
}

void BindAccountModel::storeDrawCode(int64_t code) {
    UserDefault::setString(drawCodeKey(), text::number(code));
}

void BindAccountModel::markAccountBound() {
    // The key has no role or server in it, unlike the draw code's: the mark holds for the whole
    // device.
    UserDefault::setBool(BOUND_KEY, true);
}

std::optional<int64_t> BindAccountModel::drawCodeOf(const std::string& answer) {
    const std::string trimmed{text::trim(answer)};
    // 18 digits stay below the limit of int64_t, which has 19, so `stoll` cannot overflow. A sign
    // is no digit, so "-5" ends here.
    if (!text::isDigits(trimmed) || trimmed.size() > 18) return std::nullopt;
    const int64_t code = std::stoll(trimmed);
    // "0" passes the digit check and is refused here.
    return code > 0 ? std::optional(code) : std::nullopt;
}

std::optional<BindAccountModel::BindAnswer> BindAccountModel::bindAnswerOf(const std::string& answer) {
    // With `false` the parser throws nothing: bad text comes back as a discarded value.
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    BindAnswer result;
    // A missing or non-integer code leaves -1, which is neither `BOUND` nor `ALREADY_BOUND`, so
    // the controller shows the message and keeps the panel open.
    if (const auto code = json.find("code"); code != json.end() && code->is_number_integer())
        result.code = code->get<int64_t>();
    if (const auto msg = json.find("msg"); msg != json.end() && msg->is_string()) result.msg = msg->get<std::string>();
    return result;
}

std::string BindAccountModel::drawCodeAddress() {
    using text::urlEncode;
    const DeviceIdentity identity = device();
    // Free text is URL-encoded, so that an `&` in a role's name cannot start another parameter.
    return fmt::format(
        "{}/api/getrewardcode.php?serverid={}&rolename={}&role_id={}&facno={}&devicename={}&proxyname={}",
        serviceBase(), commonConfig().serverId, urlEncode(myRole().role_name()), dataGlobal().myId,
        urlEncode(identity.facno), urlEncode(identity.name), urlEncode(dataGlobal().gamePlatForm));
}

std::string BindAccountModel::bindAddress(const std::string& account) {
    using text::urlEncode;
    return fmt::format("{}/api/douyureward.php?serverid={}&account={}&roleid={}&facno={}", serviceBase(),
                       commonConfig().serverId, urlEncode(account), dataGlobal().myId, urlEncode(device().facno));
}

std::string BindAccountModel::eventPage() {
    return serviceBase() + "/zudad/";
}
