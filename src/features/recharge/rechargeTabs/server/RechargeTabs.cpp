#include "devserver/domains/Payments.h"
#include "proto/recharge_tabs.pb.h"

namespace devserver {

/// The month card's term, the funds and the lifetime recharge, as the recharge panel's tabs report them. This server
/// sells no fund and keeps no reward of any of them, so none waits: the tabs that would fetch them are not part of the
/// client.
class RechargeTabs : public Domain {
    void init() override {
        on(&RechargeTabs::monthCard);
        on(&RechargeTabs::history);
        on(&RechargeTabs::funds);
        on(&RechargeTabs::dayRebate);
        server().changed.connect(*this, [this](Player& player, const std::string& subject) {
            if (subject == "monthcard") monthCard(player, {});
            if (subject == "recharge") history(player, {});
        });
    }

    void monthCard(Player& player, const moxproto::m_month_card_info_tos&) {
        moxproto::m_month_card_info_toc reply;
        const int64_t end = player.counters[Payments::MONTH_CARD_END];
        reply.set_end_time(end > now() ? end : 0);
        player.send(reply);
    }

    void history(Player& player, const moxproto::m_lishi_recharge_info_tos&) {
        moxproto::m_lishi_recharge_info_toc reply;
        reply.set_total_pay_money(player.counters[Payments::RECHARGED_MONEY]);
        player.send(reply);
    }

    void funds(Player& player, const moxproto::m_growth_fund_info_tos&) {
        player.send(moxproto::m_growth_fund_info_toc());
    }

    void dayRebate(Player& player, const moxproto::m_day_rebate_info_tos&) {
        player.send(moxproto::m_day_rebate_info_toc());
    }
};

DEVSERVER_DOMAIN(RechargeTabs);

}  // namespace devserver
