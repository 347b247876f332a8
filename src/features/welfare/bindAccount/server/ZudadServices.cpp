#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "devserver/domains/Web.h"

namespace devserver {
namespace {

/// Draw codes count up from here, one for each role and server that asks.
constexpr int64_t FIRST_DRAW_CODE = 802'001;
constexpr int BOUND = 0, ALREADY_BOUND = 55, REFUSED = 1;

/// The streaming partner's account-binding web service: a draw code for each role, and one account for each device.
class ZudadServices : public Domain {
    void init() override {
        Web& web = domain<Web>();
        web.route("/api/getrewardcode\\.php", [this](const WebRequest& request) {
            const std::string role = request.parameter("serverid") + "/" + request.parameter("role_id");
            if (request.parameter("role_id").empty()) return WebReply{"error"};
            auto [code, added] =
                drawCodes_.try_emplace(role, FIRST_DRAW_CODE + static_cast<int64_t>(drawCodes_.size()));
            return WebReply{text::number(code->second)};
        });
        web.route("/api/douyureward\\.php", [this](const WebRequest& request) {
            return WebReply{bind(request.parameter("account"), request.parameter("facno")).dump()};
        });
    }

    nlohmann::json bind(const std::string& account, const std::string& device) {
        if (text::trim(account).empty()) return {{"code", REFUSED}, {"msg", "账号不能为空"}};
        if (const auto bound = boundAccounts_.find(device); bound != boundAccounts_.end())
            return {{"code", ALREADY_BOUND}, {"msg", "该手机已绑定斗鱼账号：" + bound->second}};
        for (const auto& [_, taken] : boundAccounts_)
            if (taken == account) return {{"code", REFUSED}, {"msg", "该斗鱼账号已被绑定"}};
        boundAccounts_[device] = account;
        return {{"code", BOUND}, {"msg", "3000鱼丸将在1-2小时内到达斗鱼账号：" + account}};
    }

    std::map<std::string, int64_t> drawCodes_;
    /// By device id.
    std::map<std::string, std::string> boundAccounts_;
};

DEVSERVER_DOMAIN(ZudadServices);

}  // namespace
}  // namespace devserver
