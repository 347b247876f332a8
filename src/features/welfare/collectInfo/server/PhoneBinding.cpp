#include "base/Text.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "proto/kefu.pb.h"
#include "tables/kefu_info.h"

namespace devserver {
namespace {

constexpr int PHONE_AWARD = 2;
constexpr int64_t PHONE_REWARD_ROW = 2;
/// How long a number waits before it may be sent another code.
constexpr int64_t CODE_COOL_DOWN = 60;
/// No text message leaves the local server: the code of a number is its last six digits.
constexpr size_t CODE_DIGITS = 6;
constexpr size_t PHONE_DIGITS = 11;

bool isPhone(const std::string& text) {
    return text.size() == PHONE_DIGITS && text::isDigits(text);
}

/// Binds a phone number to the role once it has been sent a code and the code comes back, and grants the reward.
class PhoneBinding : public Domain {
    void init() override {
        on(&PhoneBinding::info);
        on(&PhoneBinding::getCode);
        on(&PhoneBinding::award);
    }

    void info(Player& player, const moxproto::m_kefu_info_tos&) { sendInfo(player); }

    static void sendInfo(Player& player) {
        moxproto::m_kefu_info_toc reply;
        reply.set_phone(player.counters["collectInfo.phone"]);
        player.send(reply);
    }

    void getCode(Player& player, const moxproto::m_kefu_get_code_tos& request) {
        int64_t& until = player.counters["collectInfo.codeUntil"];
        if (isPhone(request.phone()) && until <= now()) {
            until = now() + CODE_COOL_DOWN;
            player.counters["collectInfo.asked"] = std::stoll(request.phone());
        }
        moxproto::m_kefu_get_code_toc reply;
        reply.set_time(until);
        player.send(reply);
    }

    void award(Player& player, const moxproto::m_kefu_award_tos& request) {
        moxproto::m_kefu_award_toc reply;
        reply.set_type(request.type());
        if (request.type() == PHONE_AWARD) reply.set_err_code(bind(player, request));
        player.send(reply);
        if (reply.err_code() == 0 && request.type() == PHONE_AWARD) sendInfo(player);
    }

    int bind(Player& player, const moxproto::m_kefu_award_tos& request) {
        if (player.counters["collectInfo.phone"] != 0) return ERR_ALREADY_FETCHED;
        const std::string& phone = request.phone();
        if (!isPhone(phone) || player.counters["collectInfo.asked"] != std::stoll(phone) ||
            request.code() != phone.substr(PHONE_DIGITS - CODE_DIGITS))
            return ERR_CONDITION_NOT_MET;
        const auto row = gameconfig::kefu_info().find(PHONE_REWARD_ROW);
        std::vector<config::Item> items = row ? row->items() : std::vector<config::Item>{};
        for (auto& item : items) item.bind = true;
        if (!domain<Bag>().add(player, items)) return ERR_BAG_POS_NOT_ENOUGH;
        player.counters["collectInfo.phone"] = player.counters["collectInfo.asked"];
        return 0;
    }
};

DEVSERVER_DOMAIN(PhoneBinding);

}  // namespace
}  // namespace devserver
