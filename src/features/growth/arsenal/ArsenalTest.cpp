/*
 * Tests the arsenal in three settings: a client whose server messages the test delivers itself, a
 * client on the local server, and two roles that trade. The first checks toasts, shown texts and
 * the exact requests sent; the other two also look at the server's own records, above all whether
 * a stone keeps its binding when it is set, taken out, replaced or traded. The first two share the
 * grid touch of WithGrids, and the last two find goods through inBag().
 */
#include <array>
#include <optional>
#include <utility>

#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Roles.h"
#include "features/growth/arsenal/ArsenalComposeView.h"
#include "features/growth/arsenal/ArsenalModel.h"
#include "features/growth/arsenal/server/Armoury.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "proto/deal.pb.h"
#include "proto/equip.pb.h"
#include "proto/equip_fursuit.pb.h"
#include "proto/equip_fursuit.send.h"
#include "proto/role.pb.h"
#include "support/BagFixture.h"
#include "support/RoleFigures.h"
#include "support/RoleStates.h"
#include "support/TradingRoles.h"
#include "support/WorldTest.h"
#include "tables/equip_fursuit_fight.h"
#include "ui/lists/TableView.h"

namespace arsenalTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

/// Either client, with a touch on the icon of a grid's place, counted from 1.
template <class Client>
class WithGrids : public Client {
protected:
    // Names from the base need Client:: because the base is a template parameter. A failed
    // ASSERT_NE leaves only this helper, and the calling test goes on.
    static void tapCell(std::string_view grid, int index) {
        TableCell* cell = dynamic_cast<TableView&>(*Client::find(grid)).getCellByIndex(index);
        ASSERT_NE(cell, nullptr);
        Client::tap(*cell->getChildByName("icon"));
    }
};

// The cap is worn at position 921 and the armour at 922.
constexpr int64_t CAP = 20192101, ARMOUR = 20192201, STONE = 20041301;

/// A client whose server the test plays, with a role of rebirth tier 15 on server day 10.
class Arsenal : public WithGrids<BagFixture> {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        setGrade(15);
        frame();
        // Drops the requests sent while entering, so that a test compares only its own.
        requests();
    }

    void openTab(int tab) {
        // A frame passes after the opening and another after the tap, before the test looks at the
        // tab.
        openPanel(EventType::OPEN_CLOSE_ARSENAL_VIEW);
        frame();
        tap("tab" + std::to_string(tab));
        frame();
    }
};

TEST_F(Arsenal, TheGateNamesTheRebirthTierAndAnOpenPanelStaysAsItIs) {
    // One tier below the 15 that SetUp() gives, so the gate is the only thing in the way.
    setGrade(14);
    openPanel(EventType::OPEN_CLOSE_ARSENAL_VIEW);
    EXPECT_THAT(panels(), Not(Contains("ArsenalView")));
    EXPECT_FALSE(toasts().empty());
    closePanel(EventType::OPEN_CLOSE_ARSENAL_VIEW);

    setGrade(15);
    openTab(2);
    // Opening again must neither add a second panel nor leave tab 2.
    openPanel(EventType::OPEN_CLOSE_ARSENAL_VIEW);
    EXPECT_THAT(panels(), Contains("ArsenalView").Times(1));
    EXPECT_TRUE(shows("升10阶")) << "the tab shown stays";
}

TEST_F(Arsenal, AnUpgradeSucceedsOnlyWithCodeZeroAndARefusalShowsTheTablesText) {
    // Counts the model's signal, which shows apart from the toasts whether a reply was taken as a
    // success.
    int upgrades = 0;
    ArsenalModel::getInstance().update_upgrade_info.connect(*this, [&upgrades] { ++upgrades; });
    const size_t shown = toasts().size();
    // Neither code has a text, so both must pass without a toast; the negative one also shows that
    // the check is for any code but 0, not for positive ones.
    deliver<m_equip_fursuit_upgrade_toc>("err_code: -1");
    deliver<m_equip_fursuit_upgrade_toc>("err_code: 987654");
    EXPECT_EQ(toasts().size(), shown) << "a code without text shows nothing";
    EXPECT_EQ(upgrades, 0);
    deliver<m_equip_fursuit_upgrade_toc>("err_code: 8");
    EXPECT_EQ(toasts().size(), shown + 1);
    EXPECT_THAT(toasts(), Contains("材料数量不足")) << "the reply names no item for the text's placeholder";
    // An empty reply leaves err_code at 0, which is the success case.
    deliver<m_equip_fursuit_upgrade_toc>("");
    EXPECT_THAT(toasts(), Contains("升阶成功！"));
    EXPECT_EQ(upgrades, 1);
}

TEST_F(Arsenal, ThePiecesAreTheWornInPositionOrderThenTheBagsThenEmptyPlacesUpToTwenty) {
    // Sent with position 922 first, so the expected order can come only from the positions, not
    // from the message.
    deliver<m_equip_list_toc>(
        "equips { id: 90 typeid: 20192201 num: 1 loadposition: 922 } "
        "equips { id: 91 typeid: 20192101 num: 1 loadposition: 921 }");
    GoodsList pieces = ArsenalModel::pieceList();
    ASSERT_EQ(pieces.size(), 20u);
    EXPECT_EQ(pieces.at(0)->id(), 91);
    EXPECT_EQ(pieces.at(1)->id(), 90);
    EXPECT_EQ(pieces.at(2)->id(), 0);
    // 25 in the bag and 2 worn make 27, more than the 20 places, so no filler follows and the last
    // entry is a real cap.
    for (int id = 1; id <= 25; ++id) hold(id, CAP);
    pieces = ArsenalModel::pieceList();
    EXPECT_EQ(pieces.size(), 27u);
    EXPECT_EQ(pieces.back()->typeId(), CAP);
}

TEST_F(Arsenal, TheUpgradeTabShowsTheNextLevelItsCostAndAtTheTopOnlyAFullMark) {
    // Three edge levels: 0 for a piece never upgraded, 900 for the top, and -5 for a value below
    // the table.
    hold(1, CAP, 1, "fursuit_level: 0");
    hold(2, ARMOUR, 1, "fursuit_level: 900");
    hold(3, ARMOUR, 1, "fursuit_level: -5");
    openTab(2);
    // Nothing is selected yet, so this tap may only show the tip; the request list further down
    // proves that it sent nothing.
    tap("升10阶");
    EXPECT_THAT(toasts(), Contains("请选择需要升阶的物品"));
    tapCell("grid", 1);
    EXPECT_TRUE(shows("1级人鱼帽"));
    EXPECT_TRUE(shows("2级人鱼帽"));
    EXPECT_TRUE(shows("消耗材料："));
    tapCell("grid", 2);
    EXPECT_TRUE(shows("900级翼狮甲"));
    // At the top there is no next level, so the cost and the required tier disappear along with
    // it.
    EXPECT_TRUE(shows("已满级"));
    EXPECT_FALSE(shows("消耗材料："));
    EXPECT_FALSE(shows("需要转生等级："));
    tap("升10阶");
    // A full piece is sent as well, and op_num carries the ten levels of the button.
    EXPECT_EQ(requests(), Texts{"m_equip_fursuit_upgrade_tos equip_id: 2 op_num: 10"});
    tapCell("grid", 3);
    EXPECT_TRUE(shows("1级翼狮甲")) << "a level below the rows counts as the first";
    EXPECT_TRUE(shows("2级翼狮甲"));
}

TEST_F(Arsenal, AStoneGoesInFromItsTipAndASuitWithoutStateCountsNone) {
    // The piece has a stone but no suit state, so the view makes up the 0 of 10 that is expected
    // below.
    hold(1, CAP, 1, "fursuit_stone_list { type_id: 20041301 grade: 1 kind: 413 }");
    hold(2, STONE, 3);
    openTab(3);
    // Touched before any piece is chosen, which gives the tip and no request.
    tapCell("stones", 1);
    EXPECT_THAT(toasts(), Contains("请先从兽魂装备中选择想要镶嵌的装备！"));
    tapCell("pieces", 1);
    EXPECT_TRUE(shows("1阶风元晶套装（0/10） 伤害+50 未激活"));
    tap("拆 卸");
    // The exact list also shows that no alert stood between the tap and the request.
    EXPECT_EQ(requests(), Texts{"m_equip_fursuit_stone_down_tos equip_id: 1"}) << "a free removal asks nothing";
    tapCell("stones", 1);
    tap("镶嵌");
    EXPECT_EQ(requests(), Texts{"m_equip_fursuit_stone_up_tos equip_id: 1 stone_id: 2"});
    // This record has no stone, while the piece in the bag still does. That the suit line remains
    // shows that the tab read its list again and found piece 1 by id.
    deliver<m_equip_fursuit_stone_up_toc>("new_equip { id: 1 typeid: 20192101 }");
    EXPECT_THAT(toasts(), Contains("镶嵌成功！"));
    EXPECT_TRUE(shows("（0/10）")) << "the piece stays chosen";
}

TEST_F(Arsenal, TheComposeTabListsTheClassesRecipesAndAWornPieceAsksBeforeComposing) {
    // For a role of category 2, row 1 fits the class, row 2 belongs to category 1 and must drop
    // out, and row 3 with roleType 0 is open to each class. That leaves two titles, in the order
    // of sortid 22 and 24.
    config::substitute(gameconfig::compose,
                       "id,roleType,titleName,composeId,sortid,material1,num1,material3,num3\n"
                       "1,2,兽魂装备,20192101,22,20000711,20,20000710,5\n"
                       "2,1,战士专属,20192201,23,20000711,20,0,0\n"
                       "3,0,风元晶,20041302,24,20041301,3,0,0\n");
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    EXPECT_EQ(ArsenalComposeView::tabTitles(), (std::vector<std::string>{"兽魂装备", "风元晶"}));
    // Wearing the cap that the first recipe makes is what brings up the question before composing.
    deliver<m_equip_list_toc>("equips { id: 91 typeid: 20192101 num: 1 loadposition: 921 }");
    openTab(1);
    EXPECT_TRUE(shows("1阶人鱼帽 已穿戴"));
    // The recipe needs two materials, yet all eight places are filled.
    EXPECT_EQ(find("materials")->getChildren().size(), 8u) << "a cost or a gap in each of the eight places";
    tap("合 成");
    EXPECT_TRUE(shows("当前已穿戴该装备，是否继续合成？"));
    tap("cancel");
    EXPECT_EQ(requests(), Texts{});
    // An empty list takes the cap off, so the next tap composes without the question.
    deliver<m_equip_list_toc>("");
    frame();
    EXPECT_TRUE(shows("1阶人鱼帽 未穿戴"));
    tap("合 成");
    EXPECT_EQ(requests(), Texts{"m_item_compose_tos compose_id: 20192101 number: 1"});
}

/// On the local server, with worn and bagged pieces, stones and material.
class ArsenalInWorld : public WithGrids<WorldTest> {
    void SetUp() override { enterWorld({.prepare = devserver::Armoury::prepareArmourer}); }
};

TEST_F(ArsenalInWorld, APieceRisesTenLevelsAndAWornStoneCountsTowardsTheSuit) {
    openPanel(EventType::OPEN_CLOSE_ARSENAL_VIEW);
    settle();
    tap("tab2");
    settle();
    tapCell("grid", 1);
    // Taken just before the upgrade, so that the difference below comes from the ten levels alone.
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("升10阶");
    settle();
    EXPECT_THAT(toasts(), Contains("升阶成功！"));
    // From level 1, ten levels up.
    EXPECT_EQ(WornModel::getInstance().getEquipsByLoadPosition(921)->p_goods().fursuit_level, 11);
    EXPECT_TRUE(shows("11级人鱼帽"));
    // The worn cap's level 11 row takes the place of its level 1 row among the role's attributes.
    const int category = myRole().category();
    const auto was = gameconfig::equip_fursuit_fight().at(1), is = gameconfig::equip_fursuit_fight().at(11);
    // Categories count from 1 and the array from 0: category 2 gives "magic" here and "hp2" below.
    const std::string attack = std::array{"attack", "magic", "daoshu"}.at(category - 1);
    const std::string life = "hp" + std::to_string(category);
    const RoleFigures gain = RoleFigures::ofServer(player()) - before;
    EXPECT_EQ(gain.attack, is.cell(attack).asInt() - was.cell(attack).asInt());
    EXPECT_EQ(gain.defence, is.defense() - was.defense());
    EXPECT_EQ(gain.magicDefence, is.mofang() - was.mofang());
    EXPECT_EQ(gain.life, is.cell(life).asInt() - was.cell(life).asInt());
    // Only the direction is checked for power, while the other figures must match the table
    // exactly.
    EXPECT_GT(gain.power, 0);
    expectToldAndShown(player());
    EXPECT_THAT(textOf("currentLine1"), testing::EndsWith("：+" + text::number(is.cell(attack).asInt())));

    tap("tab3");
    settle();
    tapCell("pieces", 2);  // the armour, worn without a stone
    tapCell("stones", 1);
    tap("镶嵌");
    settle();
    EXPECT_THAT(toasts(), Contains("镶嵌成功！"));
    // One stone was set here and the suit counts two, so the other was already worn.
    EXPECT_TRUE(shows("1阶风元晶套装（2/10）"));
}

/// The goods id of the first stack of a type in the bag, and whether it is bound; nothing when the bag has none.
std::optional<std::pair<int64_t, bool>> inBag(devserver::Player& player, int64_t typeId) {
    // The first match wins, so the bound flag is clear only while the bag holds one stack of the
    // type. The id is what stone requests take.
    for (const auto& goods : devserver::Bag::container(player).goods())
        if (goods.typeid_() == typeId) return std::pair{goods.id(), goods.bind()};
    return std::nullopt;
}

// A piece's stone record names only the type: a bound stone, set and taken out again, or put back by the stone that
// takes its place, once came back free to trade.
TEST_F(ArsenalInWorld, AStoneComesBackFromItsPieceAsBoundAsItWent) {
    // The two stones are of different types because inBag() tells them apart by type alone.
    constexpr int64_t ARMOUR_POSITION = 922, BOUND_STONE = 20041303, FREE_STONE = 20041304;
    // The last argument is the bound flag, the property followed through the rest of the test.
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), BOUND_STONE, 1, true));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), FREE_STONE, 1, false));
    int64_t armour = 0;
    for (const auto& goods : devserver::Equipment::worn(player()))
        if (goods.loadposition() == ARMOUR_POSITION) armour = goods.id();
    // Without the armour, the requests below would name piece 0 and say nothing about binding.
    ASSERT_NE(armour, 0);
    settle();

    send::m_equip_fursuit_stone_up_tos(armour, true, inBag(player(), BOUND_STONE)->first);
    settle();
    // The stone has left the bag, so the one found after the removal has really come back.
    EXPECT_EQ(inBag(player(), BOUND_STONE), std::nullopt) << "set";
    send::m_equip_fursuit_stone_down_tos(armour, true);
    settle();
    // Must stop the test here, since the next line reads through the optional.
    ASSERT_TRUE(inBag(player(), BOUND_STONE));
    EXPECT_TRUE(inBag(player(), BOUND_STONE)->second) << "taken out";

    send::m_equip_fursuit_stone_up_tos(armour, true, inBag(player(), BOUND_STONE)->first);
    settle();
    // Sent with the bound stone still in the piece: the server swaps them and puts the old one
    // back in the bag.
    send::m_equip_fursuit_stone_up_tos(armour, true, inBag(player(), FREE_STONE)->first);
    settle();
    ASSERT_TRUE(inBag(player(), BOUND_STONE));
    EXPECT_TRUE(inBag(player(), BOUND_STONE)->second) << "put back by another stone";
    send::m_equip_fursuit_stone_down_tos(armour, true);
    settle();
    ASSERT_TRUE(inBag(player(), FREE_STONE));
    // The other direction: the binding belongs to the stone that left and must not pass to the one
    // that replaced it.
    EXPECT_FALSE(inBag(player(), FREE_STONE)->second) << "a free stone stays free on the piece that a bound one left";
}

// The note that a piece's stone was bound stays with the role that set it: a piece holding a bound stone once went to
// another role, who took the stone out free. Such a piece stays; one with a free stone goes, and is the new owner's.
TEST(ArsenalTrade, APieceHoldingABoundStoneStaysAndOneWithAFreeStoneGoesAsTheNewOwners) {
    constexpr int64_t CAP = 20192101, ARMOUR = 20192201, BOUND_STONE = 20041303, FREE_STONE = 20041304;
    using devserver::Bag;
    TradingRoles trade;
    devserver::Server& server = trade.server_;
    devserver::Player &seller = trade.seller_, &buyer = trade.buyer_;
    devserver::LocalPeer &sellerPeer = trade.sellerPeer_, &buyerPeer = trade.buyerPeer_;
    server.domain<devserver::Roles>().addMoney(buyer, MONEY_TYPE_GOLD, 1000000);
    ASSERT_TRUE(server.domain<Bag>().add(seller, {{CAP, 1}, {ARMOUR, 1}, {BOUND_STONE, 1, true}, {FREE_STONE, 1}}));
    // value() throws when the bag lacks the goods, so a missing item ends the test at once.
    const auto idOf = [](devserver::Player& role, int64_t typeId) { return inBag(role, typeId).value().first; };
    const int64_t cap = idOf(seller, CAP), armour = idOf(seller, ARMOUR);
    // The cap gets the bound stone and the armour the free one; nothing else about the two pieces
    // is set apart.
    for (const auto& [piece, stone] : {std::pair{cap, BOUND_STONE}, {armour, FREE_STONE}}) {
        m_equip_fursuit_stone_up_tos inlay;
        inlay.set_equip_id(piece);
        inlay.set_stone_id(idOf(seller, stone));
        sellerPeer.send(inlay);
    }
    // Both stones must be in place before the trade, or the refusal below would prove nothing.
    ASSERT_EQ(sellerPeer.take<m_equip_fursuit_stone_up_toc>().size(), 2);

    // One lock message per piece gives one reply per piece, in the same order: locks[0] is the
    // cap, locks[1] the armour.
    for (const int64_t piece : {cap, armour}) {
        m_exchange_lock_tos lock;
        lock.add_goods(piece);
        sellerPeer.send(lock);
    }
    const auto locks = sellerPeer.take<m_exchange_lock_toc>();
    ASSERT_EQ(locks.size(), 2);
    EXPECT_EQ(locks[0].reason(), "该物品不能交易") << "the cap holds a bound stone";
    EXPECT_TRUE(locks[1].succ()) << "the armour holds a free one";
    // The buyer offers nothing but still locks; both sides lock, then both confirm.
    buyerPeer.send(m_exchange_lock_tos());
    sellerPeer.send(m_exchange_confirm_tos());
    buyerPeer.send(m_exchange_confirm_tos());

    // The refused cap is still the seller's after a trade that otherwise went through.
    EXPECT_TRUE(Bag::container(seller).find(cap));
    const auto* traded = Bag::container(buyer).find(armour);
    ASSERT_TRUE(traded);
    // Moving the piece between bags is not enough; its record must name the buyer as well.
    EXPECT_EQ(traded->roleid(), buyer.id);
    m_equip_fursuit_stone_down_tos takeOut;
    // Only the id is set, as the armour lies in the buyer's bag and is not worn.
    takeOut.set_equip_id(armour);
    buyerPeer.send(takeOut);
    ASSERT_TRUE(inBag(buyer, FREE_STONE));
    // The stone comes out for the new owner as free as the seller put it in.
    EXPECT_FALSE(inBag(buyer, FREE_STONE)->second);
}

}  // namespace

}  // namespace arsenalTest
