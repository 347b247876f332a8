#include "config/ActIconConstant.h"
#include "devserver/core/Domain.h"
#include "proto/main_ui.pb.h"

namespace devserver {
namespace {

using namespace ActIconConstant;

/// What a young server has running.
constexpr Id RUNNING[] = {
    MEI_RI_CHONG_ZHI,
    RANKMART,
    LEI_JI_LIAN_CHONG,
    REBATE_ACTIVITY,
    XUNBAO,
    YUE_KA,
    TOU_ZI_JI_HUA,
    ICON_RUNETOWER,
    SERVER_OPEN_ACTIVITY,
    OPEN_SERVER_PACKAGE,
    QINGDIAN_ACTIVITY,
    SEVENDAY_ACTIVITY,
    DAILYCONSUME,
    ICON_GIFTFASHION,
    ICON_ZHANLING,
};

/// Tells the client which activity icons are on.
class ActivitySwitches : public Domain {
    void onEnterGame(Player& player) override {
        moxproto::m_icon_list_toc list;
        for (const Id id : RUNNING) list.add_icon_list(id);
        player.send(list);
    }
};

DEVSERVER_DOMAIN(ActivitySwitches);

}  // namespace
}  // namespace devserver
