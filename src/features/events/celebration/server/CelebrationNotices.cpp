#include "devserver/core/Domain.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"
#include "devserver/domains/GoodsErrors.h"
#include "features/events/celebration/server/CelebrationTiers.h"
#include "proto/festival_activity.pb.h"

namespace devserver {
namespace {

/// A tab with a daily gift to claim and the mark of today that its rule in `server.txtpb` gives the role once it is
/// claimed.
struct CelebrationClaimableTab {
    int32_t type;
    const char* mark;
};
constexpr CelebrationClaimableTab CLAIMABLE_TABS[] = {
    {22, "celebration.gift"},  // the festival gift
    {20, "celebration.boss"},  // the random boss's scroll
};

}  // namespace

/// The red dots of the celebration's tabs, which the server pushes and the client never asks for: a tab is listed
/// while its gift waits, so that its dot and the main screen's go out once it is claimed. The claims themselves are
/// the script's rules, but the tiers' of the cumulative recharge, the treasure-hunt gifts and the consumption gifts
/// (`CelebrationTiers`); this pushes the list as the role enters, after each claim, after a recharge, a spending or a
/// draw of the treasure hunt and as a day begins.
class CelebrationNotices : public Domain {
    void init() override {
        on(&CelebrationNotices::claim);
        server().changed.connect(*this, [this](Player& player, News subject) {
            if (subject == News::Recharge) celebrationRecharge().note(server(), player);
            if (subject == News::Spend) celebrationConsumption().note(server(), player);
            if (subject != News::Hunt) return;
            // The celebration stays open under the treasure hunt that its rows lead to: their progress follows each
            // draw.
            celebrationTreasureGifts().note(server(), player);
            celebrationTreasureGifts().tell(server(), player);
        });
        againOn({News::Day, News::Recharge, News::Spend, News::Hunt}, &CelebrationNotices::push);
    }

    void onEnterGame(Player& player) override { push(player); }

    void claim(Player& player, const moxproto::m_festival_activity_fetch_tos& request) {
        const CelebrationTiers* tab = celebrationTiersOf(request.type());
        if (!tab)
            server().scripts().answer(player, request);
        else if (const int code = tab->claim(server(), player, request.id()))
            refuseByNotice(player, code);
        push(player);
    }

    void push(Player& player) const {
        moxproto::m_festival_activity_reward_list_toc list;
        for (const CelebrationClaimableTab& tab : CLAIMABLE_TABS)
            if (!player.hasMark(tab.mark)) list.add_type_list(tab.type);
        for (const CelebrationTiers* tab : celebrationTierTabs())
            if (tab->hasGift(server(), player)) list.add_type_list(tab->type());
        player.send(list);
    }
};

DEVSERVER_DOMAIN(CelebrationNotices);

}  // namespace devserver
