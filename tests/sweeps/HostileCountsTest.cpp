#include <fmt/format.h>
#include <limits>

#include "features/inventory/depot/DepotModel.h"
#include "features/welfare/idleReward/IdleRewardModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "proto/depot.pb.h"
#include "proto/guaji.pb.h"
#include "proto/item.pb.h"
#include "proto/offline.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "tables/guaji.h"

namespace hostileCountsTest {

using namespace moxproto;

namespace {

/// A count or a level from the server that bounds a loop (cells to make, a level to search down from) is held to
/// the range of its table or screen: the largest and a negative value each end as the range's edge would, at once.
using HostileCounts = ClientTest;

TEST_F(HostileCounts, AreHeldToTheRangeOfTheirTables) {
    enterGame();
    config::substitute(gameconfig::guaji, "onlineId,v0Time,v2Time\n1,3600,7200\n");
    struct Case {
        int sent;
        int bagCells, depotCells;
        size_t idleRewardCells;
        std::string practiceLeft;
    };
    constexpr int IDLE_REWARD_MOST_CELLS = 1000;
    for (const auto& [sent, bagCells, depotCells, idleRewardCells, practiceLeft] :
         {Case{std::numeric_limits<int>::max(), BagModel::BAG_MAX_GRID_NUM, DepotModel::DEPOT_MAX_GRID_NUM,
               IDLE_REWARD_MOST_CELLS, "2小时0分钟0秒"},
          Case{-1, 0, 0, 0, "0小时0分钟0秒"}}) {
        SCOPED_TRACE(sent);
        deliver<m_item_extend_bag_toc>(fmt::format("grid_number: {}", sent));
        EXPECT_EQ(BagModel::getInstance().getOpenedBagItemCount(), bagCells);
        deliver<m_depot_info_toc>(fmt::format("depot_num: {}", sent));
        EXPECT_EQ(DepotModel::getInstance().getOpenedDepotItemCount(), depotCells);
        deliver<m_offline_depot_info_toc>(fmt::format("depot_num: {}", sent));
        EXPECT_EQ(IdleRewardModel::getInstance().getDepotModel().size(), idleRewardCells);

        // The idle practice's allowance is searched from the role's VIP level down.
        RoleModel::getInstance().setModel([sent](p_role_detail& role) { role.mutable_attr()->set_vip_level(sent); });
        openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
        deliver<m_guaji_info_toc>("time: 0 exp: 10");
        EXPECT_EQ(textOf("time"), practiceLeft);
        closePanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    }
}

}  // namespace

}  // namespace hostileCountsTest
