#include "devserver/domains/Bag.h"
#include "features/marriage/marriage/server/Marriages.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "proto/marriage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "tables/children_create.h"
#include "tables/children_level.h"

namespace childrenInWorldTest {

namespace {

using testing::Contains;
using ChildrenInWorld = WorldTest;

// The growth pill that the children's panel offers to buy when a level's experience is short gives the child that
// experience: each pill the experience of the child's next level.
TEST_F(ChildrenInWorld, TheGrowthPillFromTheBagGivesTheChildItsNextLevelsExperience) {
    const int64_t pill = gameconfig::children_create().atRowNumber(1).desert_item();
    const auto& child = devserver::Marriages::of(player()).children_list(0);
    const int64_t before = child.children_exp();
    const int64_t perPill = gameconfig::children_level().at(child.children_level() + 1).exp();
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), pill, 2));
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);  // the client tells of a child that it has heard of
    settle();

    dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(pill));
    settle();
    EXPECT_EQ(devserver::Marriages::of(player()).children_list(0).children_exp(), before + perPill);
    EXPECT_EQ(devserver::Bag::count(player(), pill), 1);
    EXPECT_THAT(toasts(), Contains(fmt::format("恭喜您的子女【{}】获得{}点升级经验", child.children_name(), perPill)));
}

// An experience item carries its experience in its goods record; one that carries none is refused and stays.
TEST_F(ChildrenInWorld, AnExperienceItemGivesTheExperienceItsRecordCarries) {
    constexpr int64_t EXPERIENCE_ITEM = 41200001;
    const auto experience = [this] { return devserver::Marriages::of(player()).children_list(0).children_exp(); };
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    for (const int64_t carried : {int64_t{2'500}, int64_t{0}}) {
        auto goods = devserver::Bag::make(player(), {EXPERIENCE_ITEM, 1});
        goods.set_exp(carried);
        ASSERT_TRUE(domain<devserver::Bag>().put(player(), goods));
        settle();
        const int64_t before = experience();
        dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().getBagGoodsById(goods.id()));
        settle();
        EXPECT_EQ(experience(), before + carried);
        EXPECT_EQ(devserver::Bag::count(player(), EXPERIENCE_ITEM), carried ? 0 : 1) << carried;
    }
}

}  // namespace

}  // namespace childrenInWorldTest
