#include <fmt/format.h>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Bag.h"
#include "features/marriage/children/ChildrenMainView.h"
#include "features/marriage/marriage/server/Marriages.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "proto/children.pb.h"
#include "proto/children.send.h"
#include "proto/gm.send.h"
#include "proto/marriage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "tables/children_create.h"
#include "tables/children_level.h"

namespace childrenInWorldTest {

namespace {

using testing::Contains;
using testing::Not;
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

// The veteran comes married with two children: his spouse, whom another client may play, has them too, under the
// same ids, and the same love.
TEST_F(ChildrenInWorld, TheVeteransSpouseHasHisChildrenAndHisLove) {
    devserver::Player* partner = domain<devserver::Marriages>().partnerOf(player());
    ASSERT_TRUE(partner);
    devserver::LocalPeer spouse(server());
    spouse.play(*partner);
    spouse.send(moxproto::m_children_info_tos());
    spouse.send(moxproto::m_marriage_info_tos());
    const auto ids = [](const auto& children) {
        std::vector<int64_t> all;
        for (const auto& child : children) all.push_back(child.children_id());
        return all;
    };
    const auto heard = spouse.take<moxproto::m_children_info_toc>();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(ids(heard[0].children_list()), ids(devserver::Marriages::of(player()).children_list()));
    EXPECT_EQ(heard[0].children_list_size(), 2);
    const auto record = spouse.take<moxproto::m_marriage_info_toc>();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.back().intimacy(), devserver::Marriages::of(player()).intimacy());
    EXPECT_EQ(record.back().intimacy(), 8'800);
}

// Each parent holds a copy of a child, and the other parent's panels show it from the records that parent is told: a
// level gained or a slot opened by one parent is told to the other too, whose open panel showed the child as it was.
TEST_F(ChildrenInWorld, WhatOneParentRaisesInTheChildIsToldToTheOther) {
    devserver::Player* partner = domain<devserver::Marriages>().partnerOf(player());
    ASSERT_TRUE(partner);
    devserver::LocalPeer spouse(server());
    spouse.play(*partner);
    const moxproto::p_children first = devserver::Marriages::of(player()).children_list(0);
    const int64_t id = first.children_id();
    const int64_t need = gameconfig::children_level().at(first.children_level() + 1).exp();
    for (devserver::Player* parent : {&player(), partner})
        for (auto& child : *devserver::Marriages::of(*parent).mutable_children_list())
            if (child.children_id() == id) child.set_children_exp(need);
    // The child as the spouse last heard of it in its children list and in its marriage record.
    const auto heard = [&](const auto& field) {
        const auto children = spouse.take<moxproto::m_children_info_toc>();
        const auto records = spouse.take<moxproto::m_marriage_info_toc>();
        std::vector<int64_t> told;
        const auto find = [&](const auto& list) {
            for (const auto& child : list)
                if (child.children_id() == id) told.push_back(field(child));
        };
        if (!children.empty()) find(children.back().children_list());
        if (!records.empty()) find(records.back().children_list());
        return told;
    };
    heard([](const auto& child) { return child.children_level(); });

    send::m_children_up_level_tos(id);
    settle();
    const int64_t level = first.children_level() + 1;
    EXPECT_EQ(heard([](const auto& child) { return child.children_level(); }), (std::vector<int64_t>{level, level}));

    send::m_children_skill_num_add_tos(id, first.skill_hole_num() + 1);
    settle();
    const int64_t holes = first.skill_hole_num() + 1;
    EXPECT_EQ(heard([](const auto& child) { return int64_t{child.skill_hole_num()}; }),
              (std::vector<int64_t>{holes, holes}));
}

// A child's rating is what its gifts are worth: 霜儿, of 卓越 (9000, 1500 and 750 at first) and talent 1700.
TEST_F(ChildrenInWorld, TheAttributesTabRatesTheChildByItsFirstFiguresAndTalent) {
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    settle();
    EXPECT_TRUE(shows("霜儿"));
    EXPECT_EQ(textOf("score"), "评分：4850");
}

// Each parent keeps a copy of the child, and a piece is worn on the copy of the one who put it on: the other parent
// may not give the child up while it wears it, or the piece would be lost with the child.
TEST_F(ChildrenInWorld, TheOtherParentCannotGiveUpAChildThatWearsAPiece) {
    constexpr int64_t CLOTHES = 20051201;
    devserver::Player* partner = domain<devserver::Marriages>().partnerOf(player());
    ASSERT_TRUE(partner);
    devserver::LocalPeer spouse(server());
    spouse.play(*partner);
    // A child born to both: one of the two that the role had before makes room for it.
    const auto& children = devserver::Marriages::of(player()).children_list();
    const auto resting = std::ranges::find_if(children, [this](const moxproto::p_children& child) {
        return child.children_id() != devserver::Marriages::of(player()).cur_battle_id();
    });
    ASSERT_NE(resting, children.end());
    send::m_children_hualing_tos(resting->children_id());
    send::m_gm_command_tos("love 140000");
    send::m_children_open_birth_tos();
    settle();
    send::m_children_birth_tos(1, 2);
    settle();
    const int64_t childId = children.at(children.size() - 1).children_id();
    ASSERT_NE(devserver::Marriages::of(*partner).children_list_size(), 0);
    const auto& held = devserver::Bag::container(player()).goods();
    const auto clothes = std::ranges::find_if(held, [](const auto& goods) { return goods.typeid_() == CLOTHES; });
    ASSERT_NE(clothes, held.end());
    send::m_children_equip_load_tos(childId, clothes->id());
    settle();
    ASSERT_EQ(devserver::Bag::count(player(), CLOTHES), 0) << "worn";

    moxproto::m_children_hualing_tos giveUp;
    giveUp.set_children_id(childId);
    spouse.take<moxproto::m_children_hualing_toc>();
    spouse.send(giveUp);
    const auto replies = spouse.take<moxproto::m_children_hualing_toc>();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].reason(), "子女有装备未脱下");
    EXPECT_TRUE(std::ranges::any_of(devserver::Marriages::of(player()).children_list(),
                                    [&](const auto& child) { return child.children_id() == childId; }));
}

// Through the skill tab against the local server: a book of the next level into an empty slot skips no level and is
// learnt, as the tab promised by asking nothing.
TEST_F(ChildrenInWorld, ABookOfTheNextLevelIsLearntIntoAnEmptySlot) {
    constexpr int64_t HEAVY_STRIKE_BOOK = 2990201;  // 初阶重击I, of a family that the first slot does not hold
    const auto first = [this] { return devserver::Marriages::of(player()).children_list(0); };
    send::m_children_skill_num_add_tos(first().children_id(), first().skill_hole_num() + 1);
    // The only book in the bag, so the first of the tab's grid.
    for (const int64_t book : {2990101, 2990102, 2990103})
        domain<devserver::Bag>().remove(player(), book, devserver::Bag::count(player(), book));
    send::m_gm_command_tos(fmt::format("give {} 1", HEAVY_STRIKE_BOOK));
    settle();
    const int slot = first().skill_hole_num();
    ASSERT_GE(slot, 2);
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = ChildrenMainView::SKILL_TAB});
    settle();
    tap(fmt::format("slot{}", slot));
    tap("book");
    ASSERT_TRUE(shows("技能名称：初阶重击I")) << "the book chosen";
    tap("学习");
    settle();
    EXPECT_THAT(toasts(), Not(Contains("无法学习")));
    EXPECT_EQ(devserver::Bag::count(player(), HEAVY_STRIKE_BOOK), 0) << "spent";
    EXPECT_TRUE(std::ranges::any_of(first().children_skill(), [slot](const moxproto::p_children_skill& skill) {
        return skill.skill_hole_id() == slot && skill.skill_id() == 22001;
    }));
    EXPECT_TRUE(shows("技能名称：初阶重击I"));
}

}  // namespace

}  // namespace childrenInWorldTest
