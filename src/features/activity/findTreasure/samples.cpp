#include "gallery/Samples.h"
#include "proto/exchange_npc.pb.h"

namespace gallery {
namespace {

/// The record lists what players of the server exchanged, which the local server learns only as they exchange.
const Samples findTreasureSamples{
    {.name = "ExchangeRecordView",
     .open = openingThen(
         EventType::OPEN_CLOSE_EXCHANGE_RECORD_VIEW,
         pushing<moxproto::m_exchange_npc_log_toc>("deal_logs { role_name: '青鸾' item_id: 20000601 is_suit: true } "
                                                   "deal_logs { role_name: '听雪楼主' item_id: 22700101 } "
                                                   "deal_logs { role_name: '霜原老将' item_id: 604004 }"))},
};

}  // namespace
}  // namespace gallery
