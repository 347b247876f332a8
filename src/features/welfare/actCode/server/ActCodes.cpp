#include "devserver/core/ErrorCodes.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/welfare_activate_code.pb.h"

namespace devserver {

/// Gift codes: EMBER2026 is taken once for each role, and its pack comes by mail, as the page says
/// ("兑换成功通过邮件发送"); any other code is refused.
class ActCodes : public Domain {
    static constexpr char CODE[] = "EMBER2026";
    static constexpr config::Item PACK{21000101, 5, true};

    void init() override { on(&ActCodes::redeem); }

    void redeem(Player& player, const moxproto::m_welfare_activate_code_tos& request) {
        moxproto::m_welfare_activate_code_toc reply;
        int64_t& taken = player.counters[std::string("actCode.") + CODE];
        if (request.code() != CODE) {
            reply.set_err_code(1);
            reply.set_reason("激活码无效");
        } else if (taken > 0) {
            reply.set_err_code(ERR_ALREADY_FETCHED);
        } else {
            taken = 1;
            domain<Letters>().send(player, rewardLetters::giftCode({PACK}));
        }
        player.send(reply);
    }
};
DEVSERVER_DOMAIN(ActCodes);

}  // namespace devserver
