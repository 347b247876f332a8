#include "gallery/Samples.h"
#include "proto/exchange_npc.pb.h"

namespace gallery {
namespace {

/// Opened again once the points are spent, after an opening that counted a deal the points could buy, the exchange
/// points at its close button.
void spendThePointsAndReopen(LocalWorld& world) {
    LocalWorld::tap("closeBtn");
    LocalWorld::settle();
    commanding({"t4_set_score 2 0"})(world);
    openPanel(EventType::OPEN_CLOSE_EXCHANGE_EQUIP_VIEW);
    LocalWorld::settle();
}

/// The record lists what players of the server exchanged, which the local server learns only as they exchange.
const Samples findTreasureSamples{
    {.name = "ExchangeEquipView.closeGuide", .view = "ExchangeEquipView", .then = spendThePointsAndReopen},
    {.name = "ExchangeRecordView",
     .open = openingThen(
         EventType::OPEN_CLOSE_EXCHANGE_RECORD_VIEW,
         pushing<moxproto::m_exchange_npc_log_toc>("deal_logs { role_name: '青鸾' item_id: 20000601 is_suit: true } "
                                                   "deal_logs { role_name: '听雪楼主' item_id: 22700101 } "
                                                   "deal_logs { role_name: '霜原老将' item_id: 604004 }"))},
};

}  // namespace
}  // namespace gallery
