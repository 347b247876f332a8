#include <google/protobuf/text_format.h>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "features/artifacts/horcrux/HorcruxController.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "game/items/ItemActionEvents.h"
#include "game/social/SocialEvents.h"
#include "proto/hunqi.pb.h"
#include "proto/hunqi.send.h"
#include "proto/role.pb.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"
#include "tables/hunqiHole.h"
#include "ui/basics/RedPoint.h"
#include "ui/windows/PanelOpener.h"

namespace horcruxInWorldTest {

using namespace moxproto;
using testing::Contains;
using testing::HasSubstr;

namespace {

// An artifact of the shipped tables that fits every class.
constexpr int64_t FREE_A = 1440032;

class HorcruxInWorld : public WorldTest {
protected:
    static bool isOpen() { return PanelRegistry::find("HorcruxShareView")->isOpen(); }
    void SetUp() override {
        enterWorld({.prepare = [](devserver::Server&, devserver::Player& player) {
            player.saved<p_role_detail>().mutable_attr()->set_grade(20);
        }});
    }
};

TEST_F(HorcruxInWorld, AHuntedArtifactIsWornInHoleTwoAndCultivated) {
    ASSERT_TRUE(advanceUntil([] { return HorcruxModel::getInstance().getHunQiHoleInfo().has_value(); }));
    HorcruxModel& model = HorcruxModel::getInstance();
    const size_t depot = model.getHunQiDepotInfo()->size();
    // The veteran wears in holes 1 and 3; hole 2 is open and free.
    for (const auto& record : *model.getHunQiDepotInfo()) HorcruxController::m_hunqi_equip_tos(1, record.typeid_);
    settle();
    ASSERT_EQ(model.getHunQiDepotInfo()->size(), depot - 1) << "only hole 2 was free";
    send::m_hunqi_equip_tos(2, model.getEquipByPositionIndex().at(2).typeid_);
    settle();

    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW, {.index = 1});
    settle();
    tap("tab1");
    tap("picture");
    ASSERT_TRUE(advanceUntil([&] { return model.getHunQiDepotInfo()->size() == depot + 1; }));
    EXPECT_THAT(toasts(), Contains(HasSubstr("恭喜获得【")));
    const int64_t hunted = model.getHunQiDepotInfo()->back().typeid_;
    tap("tab2");
    settle();
    dispatchEvent<EventType::M_HORCRUX_PUTON_PUTOUT>({HorcruxWearing::Tag::PutOn, GoodsModel::create(hunted)});
    ASSERT_TRUE(advanceUntil([&] { return model.hasLoadedHunQi(hunted); }));
    EXPECT_EQ(model.getEquipByPositionIndex().at(2).typeid_, hunted);

    tap("tab3");
    settle();
    dispatchEvent<events::M_HORCRUX_TRAIN_ITEM_CLICK>({.goodsModel = GoodsModel::create(hunted)});
    tap("一键培养");
    ASSERT_TRUE(advanceUntil([&] { return model.getHorcruxInfo(hunted).reinforce_result == 2; }));
    EXPECT_THAT(toasts(), Contains(HasSubstr("至2级")));
}

TEST_F(HorcruxInWorld, AnOpeningThatCannotBePaidIsRefusedInWordsAndUsesNoTry) {
    ASSERT_TRUE(advanceUntil([] { return HorcruxModel::getInstance().getHunQiHoleInfo().has_value(); }));
    const HorcruxModel& model = HorcruxModel::getInstance();
    // The veteran has three holes open: the fourth is the next, paid in its stones or in diamonds.
    const auto hole = gameconfig::hunqiHole().at(4);
    auto& bag = domain<devserver::Bag>();
    const int64_t stones = devserver::Bag::count(player(), hole.needItem1());
    bag.remove(player(), hole.needItem1(), stones);
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD, -devserver::Roles::money(player(), MONEY_TYPE_GOLD));
    openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW, {.index = 2});
    settle();
    const auto tryTheNextHole = [] {
        tap("开 启");
        tap("confirm");
        settle();
    };

    tryTheNextHole();
    EXPECT_THAT(toasts(), AllOf(Contains(HasSubstr("钻石不足")), Not(Contains(HasSubstr("开启魂器孔位")))));
    EXPECT_EQ(model.getHunQiHoleInfo()->unlock_times, 3) << "a refusal is no try";
    EXPECT_TRUE(find("开 启")->isVisible());

    ASSERT_TRUE(bag.add(player(), hole.needItem1(), hole.num1(), true));
    tryTheNextHole();
    EXPECT_THAT(toasts(), Contains(HasSubstr("开启魂器孔位"))) << "a paid try succeeds or fails";
    EXPECT_EQ(model.getHunQiHoleInfo()->unlock_times, 2);
    EXPECT_EQ(devserver::Bag::count(player(), hole.needItem1()), 0);
}

// The veteran's artifacts open at the sixteenth rebirth tier, which he lacks: reaching it while he plays puts the dot
// of what he can do with them on the menu's 魂器 at once, before their panel is ever opened.
using HorcruxOpening = WorldTest;

TEST_F(HorcruxOpening, TheDotComesOnTheMenuOnceTheRebirthTierOpensTheArtifacts) {
    ASSERT_TRUE(advanceUntil([] { return HorcruxModel::getInstance().getHunQiHoleInfo().has_value(); }));
    // Folded in the menu, hidden.
    const auto dotted = [] { return ui::hasRedPoint(*MainUIController::getMainUIView()->findByName("hunqi")); };
    ASSERT_FALSE(dotted()) << "closed";
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "level 1000"), "");
    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "rebirth 16"), "");
    settle();
    ASSERT_TRUE(HorcruxModel::getInstance().isNotice()) << "there is something to do";
    EXPECT_TRUE(dotted());
    EXPECT_FALSE(PanelRegistry::find("HorcruxView")->isOpen());
}

/// A role of rebirth tier 20 that wears no artifact and holds one in its depot, of level 1 and the element given, which
/// the tests wear, raise and take off through the panel.
class HorcruxFigures : public WorldTest {
protected:
    void SetUp() override {}  // each test enters with its artifact
    void enterWith(int64_t typeId, int element) {
        enterWorld({.prepare = [=](devserver::Server&, devserver::Player& player) {
            player.saved<p_role_detail>().mutable_attr()->set_grade(20);
            player.saved<m_hunqi_info_toc>("hunqi.worn").clear_equip_list();
            auto& depot = *player.saved<m_hunqi_depot_info_toc>("hunqi.depot").mutable_goods_lst();
            depot.Clear();
            google::protobuf::TextFormat::ParseFromString(
                fmt::format("typeid: {} type: {} reinforce_result: 1 wuxing: {} bind: true", typeId, typeId / 10000,
                            element),
                depot.Add());
        }});
        typeId_ = typeId;
        ASSERT_TRUE(advanceUntil([] { return HorcruxModel::getInstance().getHunQiHoleInfo().has_value(); }));
        openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW, {.index = 1});
        settle();
    }
    static HorcruxModel& model() { return HorcruxModel::getInstance(); }
    SoulArtifactRecord record() const { return model().getHorcruxInfo(typeId_); }

    void wear() {
        tap("tab2");
        settle();
        // The one artifact in the depot: its cell's tip offers to wear it.
        auto* grid = dynamic_cast<HorcruxGrid*>(find("grid"));
        ASSERT_TRUE(grid);
        for (int cell = 0; cell < 4 && !find("穿 戴"); ++cell) {
            if (!grid->table().getCellByIndex(cell)) continue;
            tap(*grid->table().getCellByIndex(cell));
            frame();
        }
        tap("穿 戴");
        ASSERT_TRUE(advanceUntil([this] { return model().hasLoadedHunQi(typeId_); }));
        settle();
    }
    void raise() {
        const int64_t level = record().reinforce_result;
        tap("tab3");
        settle();
        dispatchEvent<events::M_HORCRUX_TRAIN_ITEM_CLICK>({.goodsModel = GoodsModel::create(typeId_)});
        tap("一键培养");
        ASSERT_TRUE(advanceUntil([&] { return record().reinforce_result == level + 1; }));
        settle();
    }
    /// Opens the worn artifact's item tip from its hole.
    void tapHole() {
        tap("tab2");
        settle();
        tap(fmt::format("hole{}", record().loadposition));
        frame();
    }
    void takeOff() {
        tapHole();
        tap("卸 下");
        ASSERT_TRUE(advanceUntil([this] { return !model().hasLoadedHunQi(typeId_); }));
        settle();
    }
    /// The power that the worn artifact's own tip says it gives: its base power and what its element adds. The
    /// conversion panel opens that tip for the artifact that it shows.
    int64_t tipPower() {
        tap("tab2");
        settle();
        tap("五行转换");
        settle();
        tap("icon");
        frame();
        const auto figure = [](std::string_view name) -> int64_t {
            // The head has a power too; the tip lies above it.
            const auto named = screen::findAll(name);
            if (named.empty()) {
                ADD_FAILURE() << "the tip shows no " << name;
                return 0;
            }
            const std::string shown = text::join(texts(*named.back()), "");
            return std::stoll(shown.substr(shown.find(':') + 1));
        };
        const int64_t power = figure("power") + figure("powerBonus");
        closePanel(EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW);
        closePanel(EventType::OPEN_CLOSE_WUHANGZH_view);
        settle();
        return power;
    }

private:
    int64_t typeId_ = 0;
};

/// Athena's shield: a defence of 1555 at level 1 and 3205 at level 2, with no element of its own, so that every
/// element gives it the whole.
constexpr int64_t SHIELD = 1430006;

TEST_F(HorcruxFigures, WearingRaisingAndTakingOffMoveTheRolesDefenceAsTheLevelsRowSays) {
    enterWith(SHIELD, 1);
    const RoleFigures bare = RoleFigures::ofServer(player());
    wear();
    expectGained(player(), bare, {.defence = 1555});

    const RoleFigures worn = RoleFigures::ofServer(player());
    raise();
    expectGained(player(), worn, {.defence = 3205 - 1555});

    takeOff();
    EXPECT_EQ(RoleFigures::ofServer(player()), bare) << "taken off, it gives nothing";
    expectToldAndShown(player());
}

// Durandal's attack against warriors has no figure of its own in the role's record: it is one of the further
// attributes. Its element is made its best one, which adds a tenth to its effect and its power, rounded up.
TEST_F(HorcruxFigures, AnAttackAgainstAClassAndThePowerThatTheTipShowsArePartOfTheRole) {
    constexpr int BEST = 3;
    config::substitute(gameconfig::hunqiVO, fmt::format("type_id,name,max_level,optimal_wx,worst_wx\n"
                                                        "{},杜兰德尔,15,{},4\n",
                                                        FREE_A, BEST));
    enterWith(FREE_A, BEST);
    const std::string against = "hunqi10";
    const RoleFigures bare = RoleFigures::ofServer(player());
    const struct { int64_t effect, power; } levels[] = {{1555 + 156, 15550 + 1556}, {3205 + 321, 32050 + 3206}};

    wear();
    for (const auto& level : levels) {
        SCOPED_TRACE(record().reinforce_result);
        const RoleFigures now = RoleFigures::ofServer(player());
        EXPECT_EQ(devserver::Roles::further(player(), against), level.effect);
        EXPECT_EQ(myRole().fight().further().at(against), level.effect) << "the client is told";
        EXPECT_EQ(tipPower(), level.power) << "the tip says what it adds";
        EXPECT_EQ(now - bare, RoleFigures{.power = level.power}) << "nor attack nor defences nor life";
        expectToldAndShown(player());
        if (record().reinforce_result == 1) raise();
    }

    takeOff();
    EXPECT_EQ(RoleFigures::ofServer(player()), bare) << "taken off, it gives nothing";
    EXPECT_EQ(devserver::Roles::further(player(), against), 0);
    EXPECT_EQ(myRole().fight().further().at(against), 0) << "the client forgets it";
    expectToldAndShown(player());
}

TEST_F(HorcruxInWorld, ASharedArtifactReachesTheOtherPlayer) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    devserver::LocalPeer peer(server());
    peer.send(domain<devserver::Accounts>().loginRequest("other"));
    server().enterGame(other);
    ASSERT_TRUE(advanceUntil([] { return HorcruxModel::getInstance().getHunQiDepotInfo().has_value(); }));
    openPanel<EventType::OPEN_CLOSE_HORCRUX_SHARE_VIEW>(OtherRole{.role_id = other.id, .role_name = "路人甲"});
    ASSERT_TRUE(advanceUntil([] { return !HorcruxModel::getInstance().getHorcruxShareData().empty(); }));
    const int64_t shared = HorcruxModel::getInstance().getHorcruxShareData().front().typeid_;
    dispatchEvent<EventType::M_HORCRUX_SHARE>(GoodsModel::create(shared));
    ASSERT_TRUE(advanceUntil([] { return !isOpen(); }));
    EXPECT_THAT(toasts(), Contains("分享成功"));
    const auto notices = peer.take<m_hunqi_copy_share_toc>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].hunqi().typeid_(), shared);
    EXPECT_EQ(notices[0].role_id(), other.id);
    const auto depot = peer.take<m_hunqi_depot_info_toc>();
    ASSERT_FALSE(depot.empty());
    EXPECT_EQ(depot.back().goods_lst(0).typeid_(), shared) << "the receiver owns a copy";
}

TEST_F(HorcruxInWorld, AShareWithARoleThatIsNotInTheGameIsRefusedInWords) {
    const devserver::Player& other = domain<devserver::Accounts>().create("other", {"路人甲"});
    ASSERT_TRUE(advanceUntil([] { return HorcruxModel::getInstance().getHunQiDepotInfo().has_value(); }));
    openPanel<EventType::OPEN_CLOSE_HORCRUX_SHARE_VIEW>(OtherRole{.role_id = other.id, .role_name = "路人甲"});
    ASSERT_TRUE(advanceUntil([] { return !HorcruxModel::getInstance().getHorcruxShareData().empty(); }));
    dispatchEvent<EventType::M_HORCRUX_SHARE>(
        GoodsModel::create(HorcruxModel::getInstance().getHorcruxShareData().front().typeid_));
    settle();
    EXPECT_THAT(toasts(), Contains("对方不在线"));
    EXPECT_TRUE(isOpen()) << "nothing was shared";
}

}  // namespace

}  // namespace horcruxInWorldTest
