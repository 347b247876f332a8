// Every item that the bag offers to use is one that the local server can use.

#include <fmt/format.h>
#include <filesystem>

#include "base/Geometry.h"
#include "base/Text.h"
#include "config/derived/Combat.h"
#include "config/derived/Items.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "features/inventory/depot/DepotModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/role/RoleModel.h"
#include "game/widgets/tip/GoodsTipConfig.h"
#include "platform/Files.h"
#include "proto/fairy.pb.h"
#include "proto/fight.pb.h"
#include "proto/item.pb.h"
#include "proto/zhanshen.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"

namespace itemUseInWorldTest {

namespace {

class ItemUseInWorld : public WorldTest {
protected:
    /// Uses one of the item from the bag as its tip's button does, and says whether the server took it.
    bool useFromBag(int64_t typeId);
};

/// The items whose use the server refuses because nothing tells what using them does, with that reason.
struct RefusedByDesign {
    int64_t typeId;
    const char* why;
};
constexpr RefusedByDesign REFUSED_BY_DESIGN[] = {
    {23500603, "魂珠碎片（大）: its row has no soul value and no rule gives it one"},
};

/// The items that the bag offers to use and that nothing gives a use, one "type id name" a line after the header, whose
/// lines begin with "#" and say, kind by kind, why they have none. An item leaves the list when it gains a use.
constexpr const char* AWAITING_A_USE = "src/features/inventory/itemUse/itemsAwaitingAUse.txt";

std::set<std::string> awaitingAUse() {
    const auto project = std::filesystem::canonical(Files::getInstance().installFolder()).parent_path();
    std::set<std::string> lines;
    for (auto& line : text::split(files::read(project / AWAITING_A_USE).value(), "\n"))
        if (!line.empty() && !line.starts_with('#')) lines.insert(std::string(line));
    return lines;
}

/// The bag's own use button, with what it does, if the tip of these goods offers one.
std::optional<GoodsTipButton> useButton(const GoodsModel& goods) {
    for (auto& button : GoodsTipConfig::buttonsFor(goods))
        if (button.labelName == "使 用") return button;
    return std::nullopt;
}

/// The rows that a role of a class may use, by that class (0: any).
std::map<int, std::vector<gameconfig::itemVORow>> rowsByClass() {
    std::map<int, std::vector<gameconfig::itemVORow>> rows;
    for (const auto row : gameconfig::itemVO()) rows[static_cast<int>(row.category_limit())].push_back(row);
    return rows;
}

bool ItemUseInWorld::useFromBag(int64_t typeId) {
    const GoodsPtr goods = BagModel::getInstance().findFirst(typeId);
    const auto button = goods ? useButton(*goods) : std::nullopt;
    if (!button) return false;
    const int64_t held = devserver::Bag::count(player(), typeId);
    button->action(goods);
    settle();
    return devserver::Bag::count(player(), typeId) < held;
}

// An item that the tip's use button sends to the server and that the server refuses for want of an effect (not for
// a rule of the role's: the role here has every level, tier and class an item asks) is a purchase that buys nothing.
TEST_F(ItemUseInWorld, EveryItemTheBagOffersToUseDoesSomething) {
    constexpr size_t BATCH = 20;
    auto& items = domain<devserver::ItemUse>();
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_grade(99); });
    std::set<int64_t> designed;
    for (const auto& entry : REFUSED_BY_DESIGN) designed.insert(entry.typeId);

    Texts wanting, offered, usable;
    for (const auto& [category, rows] : rowsByClass()) {
        if (category != 0)
            domain<devserver::Roles>().change(player(),
                                              [&](auto& role) { role.mutable_attr()->set_category(category); });
        for (size_t first = 0; first < rows.size(); first += BATCH) {
            const auto batch = std::span(rows).subspan(first, std::min(BATCH, rows.size() - first));
            for (const auto& row : batch) {
                if (devserver::Roles::of(player()).attr().level() < row.levelNeed())
                    domain<devserver::Roles>().setLevel(player(), static_cast<int>(row.levelNeed()));
                ASSERT_TRUE(domain<devserver::Bag>().add(player(), row.typeid_()));
            }
            settle();
            std::vector<std::pair<gameconfig::itemVORow, int64_t>> tried;
            for (const auto& row : batch) {
                const GoodsPtr goods = BagModel::getInstance().findFirst(row.typeid_());
                if (!goods) continue;  // money and scores never lie in the bag
                const auto button = useButton(*goods);
                if (!button) continue;
                offered.push_back(row.name());
                requests();
                button->action(goods);
                if (std::ranges::any_of(requests(),
                                        [](const auto& sent) { return sent.starts_with("m_item_use_tos"); }))
                    tried.emplace_back(row, goods->id());
            }
            settle();
            for (const auto& [row, id] : tried) {
                const bool refused = devserver::Bag::container(player()).find(id) != nullptr;
                if (!refused && designed.contains(row.typeid_())) usable.push_back(row.name());
                if (refused && !items.hasEffect(row) && !designed.contains(row.typeid_()))
                    wanting.push_back(fmt::format("{} {}", row.typeid_(), row.name()));
            }
            for (const auto& row : batch)
                domain<devserver::Bag>().remove(player(), row.typeid_(),
                                                devserver::Bag::count(player(), row.typeid_()));
            settle();
        }
    }
    EXPECT_GT(offered.size(), 100u);
    EXPECT_EQ(usable, Texts{}) << "refused by design, yet used";
    const std::set<std::string> awaiting = awaitingAUse(), found(wanting.begin(), wanting.end());
    Texts added, mended;
    std::ranges::set_difference(found, awaiting, std::back_inserter(added));
    std::ranges::set_difference(awaiting, found, std::back_inserter(mended));
    EXPECT_TRUE(added.empty()) << added.size() << " items that the bag offers to use do nothing:\n"
                               << text::join(added, "\n");
    EXPECT_TRUE(mended.empty()) << "these have a use now; take them off " << AWAITING_A_USE << ":\n"
                                << text::join(mended, "\n");
}

TEST_F(ItemUseInWorld, ATitleItemGivesItsTitleOnce) {
    constexpr int64_t TITLE_ITEM = 22000001;
    const int64_t title = gameconfig::itemVO().at(TITLE_ITEM).attack();
    domain<devserver::Roles>().change(player(), [](auto& role) { role.clear_titles(); });
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), TITLE_ITEM, 2));
    settle();

    EXPECT_TRUE(useFromBag(TITLE_ITEM));
    EXPECT_THAT(RoleModel::getInstance().detail().titles(), testing::ElementsAre(title));
    EXPECT_FALSE(useFromBag(TITLE_ITEM));
    EXPECT_THAT(toasts(), testing::Contains("已拥有该称号"));
    EXPECT_EQ(devserver::Bag::count(player(), TITLE_ITEM), 1);
}

// The bought skills of the fairy and the battle pet: each item makes its skill active once, and the record follows.
TEST_F(ItemUseInWorld, ASkillItemActivatesItsSkillOnce) {
    struct Case {
        int64_t typeId;
        std::function<bool()> active;
    };
    auto& fairy = player().saved<moxproto::m_fairy_info_toc>("fairy");
    auto& pet = player().saved<moxproto::m_zhanshen_info_toc>("zhanshen");
    fairy.clear_add_list();
    pet.clear_master_dizzy();
    pet.clear_attack_speed();
    const Case cases[] = {
        {31710002, [&] { return fairy.add_list_size() > 0 && fairy.add_list(0) == 1; }},
        {31710001, [&] { return fairy.add_list_size() > 1 && fairy.add_list(1) == 1; }},
        {31710003, [&] { return fairy.add_list_size() > 2 && fairy.add_list(2) == 1; }},
        {22010002, [&] { return pet.master_dizzy() > 0; }},
        {22010003, [&] { return pet.attack_speed() > 0; }},
    };
    for (const auto& [typeId, active] : cases) {
        SCOPED_TRACE(typeId);
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), typeId, 2));
        settle();
        ASSERT_FALSE(active());
        EXPECT_TRUE(useFromBag(typeId));
        EXPECT_TRUE(active());
        EXPECT_FALSE(useFromBag(typeId)) << "a second is refused";
        EXPECT_EQ(devserver::Bag::count(player(), typeId), 1);
    }
    EXPECT_THAT(toasts(), testing::Contains("该技能已激活"));
}

// The two contracts wake the battle pet's forms that their rows name, each spent on it; a form that the pet has reached
// already is refused and its contract stays.
TEST_F(ItemUseInWorld, APetContractWakesItsFormOnce) {
    constexpr int64_t QILIN = 20500282, PANDA = 20500283;
    auto& pet = player().saved<moxproto::m_zhanshen_info_toc>("zhanshen");
    pet.set_zhanshen_id(1);
    pet.set_level(1);
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), QILIN, 2));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), PANDA));
    settle();

    for (const int64_t contract : {QILIN, PANDA}) {
        EXPECT_TRUE(useFromBag(contract)) << contract;
        EXPECT_EQ(pet.zhanshen_id(), gameconfig::itemVO().at(contract).reserveField());
    }
    EXPECT_FALSE(useFromBag(QILIN)) << "the pet is past that form";
    EXPECT_EQ(devserver::Bag::count(player(), QILIN), 1);
    EXPECT_EQ(pet.zhanshen_id(), 3);
}

// A fashion's stone activates its stages one by one; the client opens the wardrobe at the fashion's tab each time.
TEST_F(ItemUseInWorld, AnActivationStoneActivatesItsFashionUpToTheLastStage) {
    constexpr int64_t STONE = 2430059, STAGES = 3;
    Texts openings;
    listen<EventType::OPEN_CLOSE_WARDROBE_VIEW>(
        this, [&](const OpenCloseRequest& request) { openings.push_back(text::number(request.index.value_or(0))); });
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), STONE, STAGES + 1));
    settle();
    for (int stage = 1; stage <= STAGES; ++stage) EXPECT_TRUE(useFromBag(STONE)) << stage;
    EXPECT_EQ(openings, Texts(STAGES, "2")) << "kind 502 is the wardrobe's second tab";
    EXPECT_FALSE(useFromBag(STONE));
    EXPECT_THAT(toasts(), testing::Contains("已达到最高等级"));
}

// A month card's item opens its card; a lower card's item does not take the place of a higher one that runs.
TEST_F(ItemUseInWorld, AMonthCardItemOpensItsCard) {
    constexpr int64_t SILVER_CARD = 2000019, GOLDEN_CARD = 2000020;
    domain<devserver::Payments>().grantMonthCard(player(), 0);
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), SILVER_CARD));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), GOLDEN_CARD));
    settle();

    EXPECT_TRUE(useFromBag(GOLDEN_CARD));
    EXPECT_EQ(dataGlobal().month_vip_lv, 2);
    EXPECT_FALSE(useFromBag(SILVER_CARD));
    EXPECT_THAT(toasts(), testing::Contains("已拥有更高级的月卡"));
    EXPECT_EQ(dataGlobal().month_vip_lv, 2);
}

// An extension item opens the cells that the extension items held reach, as the locked cells show, spending only what
// those cells cost: the veteran's next bag cells cost 5 items each, its next warehouse cells 1.
TEST_F(ItemUseInWorld, AnExtensionItemOpensTheCellsThatTheItemsHeldReach) {
    constexpr int64_t BAG_EXTENSION = 20000101, DEPOT_EXTENSION = 20000201;
    const int bagCells = devserver::Bag::container(player()).opened();
    const int depotCells = devserver::Bag::container(player(), BAG_ID_DEPOT).opened();
    for (const auto& [typeId, held] : {std::pair(BAG_EXTENSION, 12), std::pair(DEPOT_EXTENSION, 3)}) {
        domain<devserver::Bag>().remove(player(), typeId, devserver::Bag::count(player(), typeId));
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), typeId, held));
    }
    settle();

    EXPECT_TRUE(useFromBag(BAG_EXTENSION));
    EXPECT_EQ(BagModel::getInstance().getOpenedBagItemCount(), bagCells + 2);
    EXPECT_EQ(devserver::Bag::count(player(), BAG_EXTENSION), 2);
    EXPECT_FALSE(useFromBag(BAG_EXTENSION));
    EXPECT_THAT(toasts(), testing::Contains("背包扩展符数量不足"));
    EXPECT_EQ(devserver::Bag::container(player()).opened(), bagCells + 2);

    EXPECT_TRUE(useFromBag(DEPOT_EXTENSION));
    EXPECT_EQ(DepotModel::getInstance().getOpenedDepotItemCount(), depotCells + 3);
    EXPECT_EQ(devserver::Bag::count(player(), DEPOT_EXTENSION), 0);
}

// The team's call reaches the other members in the world, from where the caller stands; without a team, or without
// a guild for the guild's call, the item stays.
TEST_F(ItemUseInWorld, ACallItemCallsTheOtherMembersToTheCaller) {
    constexpr int64_t TEAM_CALL = 30200001, GUILD_CALL = 30100001;
    auto& other = domain<devserver::Accounts>().create("caller.friend", {"应召"});
    devserver::LocalPeer peer(server());
    peer.play(other);
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), TEAM_CALL, 2));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), GUILD_CALL));
    settle();

    EXPECT_FALSE(useFromBag(TEAM_CALL));
    EXPECT_FALSE(useFromBag(GUILD_CALL));
    EXPECT_THAT(toasts(), testing::IsSupersetOf({"你当前没有队伍", "您还没有加入帮派"}));

    const int64_t team = devserver::Roles::of(player()).base().role_id();
    for (auto* member : {&player(), &other})
        domain<devserver::Roles>().change(*member, [team](auto& role) { role.mutable_base()->set_team_id(team); });
    peer.take<moxproto::m_role2_call_toc>();
    EXPECT_TRUE(useFromBag(TEAM_CALL));
    const auto calls = peer.take<moxproto::m_role2_call_toc>();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type(), 1);
    EXPECT_EQ(calls[0].src_role_name(), devserver::Roles::of(player()).base().role_name());
    EXPECT_EQ(calls[0].map_id(), devserver::Roles::of(player()).pos().map_id());
    const Cell cell = domain<devserver::Maps>().cellOf(player());
    EXPECT_EQ(std::pair(calls[0].tx(), calls[0].ty()), std::pair(cell.x, cell.y));
    EXPECT_GT(calls[0].timeout(), gameGlobal().serverTime);

    domain<devserver::Guilds>().found(player(), "应召帮", {&other});
    EXPECT_TRUE(useFromBag(GUILD_CALL));
    const auto guildCalls = peer.take<moxproto::m_role2_call_toc>();
    ASSERT_EQ(guildCalls.size(), 1u);
    EXPECT_EQ(guildCalls[0].type(), 2);
    EXPECT_EQ(guildCalls[0].src_role_name(), calls[0].src_role_name());
}

// Each no-fight token adds a term of protection to what is left of it, which keeps other players' blows off; once it
// runs out on a map of truce, the role is offered the next token, which the same prompt uses.
TEST_F(ItemUseInWorld, ANoFightTokenKeepsOtherPlayersOffForItsTerm) {
    constexpr int64_t TRUCE_MAP = 100003;
    const int64_t term = gameconfig::buffVO().at(gameconfig::NO_FIGHT_BUFF).duration();
    const auto protectedUntil = [] {
        const auto buffs = MainUIModel::getInstance().getActorBuffs();
        const auto* buff = findIn(buffs, gameconfig::NO_FIGHT_BUFF);
        return buff ? buff->end_time() : int64_t{0};
    };
    auto& raider = domain<devserver::Accounts>().create("raider", {"袭击者"});
    devserver::LocalPeer peer(server());
    peer.play(raider);
    for (auto* each : {&player(), &raider}) domain<devserver::Maps>().moveTo(*each, TRUCE_MAP, Cell{36, 20});
    domain<devserver::Roles>().change(raider, [](auto& role) { role.mutable_base()->set_pk_mode(PK_MODE_ALL); });
    domain<devserver::Bag>().remove(player(), ItemId::NO_FIGHT_TOKEN,
                                    devserver::Bag::count(player(), ItemId::NO_FIGHT_TOKEN));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), ItemId::NO_FIGHT_TOKEN, 3));
    settle();

    EXPECT_TRUE(useFromBag(ItemId::NO_FIGHT_TOKEN));
    const int64_t firstEnd = protectedUntil();
    EXPECT_NEAR(firstEnd, gameGlobal().serverTime + term, 1);
    EXPECT_TRUE(useFromBag(ItemId::NO_FIGHT_TOKEN));
    EXPECT_EQ(protectedUntil(), firstEnd + term) << "a second token lengthens the protection";

    moxproto::m_fight_attack_tos blow;
    blow.set_sid(gameconfig::skillVO2()[devserver::Roles::of(raider).attr().category()].at(0).sid());
    *blow.mutable_target() = devserver::actorOf(player());
    peer.take<moxproto::m_fight_attack_toc>();
    peer.send(blow);
    const auto answers = peer.take<moxproto::m_fight_attack_toc>();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().reason(), "对方处于免战保护中");

    skip(static_cast<double>(firstEnd + term - gameGlobal().serverTime - 2));
    advance(4);
    EXPECT_EQ(protectedUntil(), 0);
    EXPECT_TRUE(shows("免战时间已到期，是否继续使用免战牌增加挂机保护时间？"));
    tap("确定");
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), ItemId::NO_FIGHT_TOKEN), 0);
    EXPECT_NEAR(protectedUntil(), gameGlobal().serverTime + term, 1);
}

// The workshop's potions are buffs of a day, each of its kind's figure; a stronger potion of a kind asks before it
// takes the place of the one that runs, and then adds its own figure alone.
TEST_F(ItemUseInWorld, APotionRaisesItsFigureForADay) {
    using Fight = moxproto::p_role_fight;
    struct Case {
        int64_t potion, stronger;
        int64_t (Fight::*figure)() const;
        int64_t gain, strongerGain;
    };
    const Case cases[] = {
        {20310101, 20310102, &Fight::attack, 3110, 6410},
        {20310201, 20310202, &Fight::defence, 1555, 3205},
        {20310301, 20310302, &Fight::magic_defence, 1555, 3205},
    };
    constexpr int64_t DAY = 86400;
    const auto figure = [](const Case& each) { return (RoleModel::getInstance().detail().fight().*each.figure)(); };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.potion);
        for (const int64_t typeId : {each.potion, each.stronger})
            ASSERT_TRUE(domain<devserver::Bag>().add(player(), typeId));
        settle();
        const int64_t before = figure(each);

        EXPECT_TRUE(useFromBag(each.potion));
        EXPECT_EQ(figure(each), before + each.gain);
        const auto buffs = MainUIModel::getInstance().getActorBuffs();
        const auto* buff = findIn(buffs, each.potion);
        ASSERT_TRUE(buff);
        EXPECT_NEAR(buff->end_time(), gameGlobal().serverTime + DAY, 1);

        EXPECT_FALSE(useFromBag(each.stronger)) << "it asks first";
        EXPECT_TRUE(shows(
            fmt::format("你已拥有同类型的buff,是否使用{}来覆盖?", gameconfig::itemVO().at(each.stronger).name())));
        tap("confirm");
        settle();
        EXPECT_EQ(devserver::Bag::count(player(), each.stronger), 0);
        EXPECT_EQ(figure(each), before + each.strongerGain);
        EXPECT_FALSE(MainUIModel::getInstance().getActorBuffs().contains(each.potion));
    }
}

// A box of the choice table once opened nothing: its use asked for a panel that nobody listened for.
TEST_F(ItemUseInWorld, EachBoxOfTheChoiceTableGivesTheSlotChosen) {
    const auto& boxes = gameconfig::boxChoices();
    ASSERT_FALSE(boxes.empty());
    for (const auto& [box, choices] : boxes) {
        for (size_t n = 0; n < choices.size(); ++n) {
            const config::Item& choice = choices[n];
            SCOPED_TRACE(fmt::format("box {} slot {}", box, n + 1));
            ASSERT_TRUE(domain<devserver::Bag>().add(player(), box));
            settle();
            const int64_t held = devserver::Bag::count(player(), choice.typeid_);
            const GoodsPtr goods = BagModel::getInstance().findFirst(box);
            ASSERT_TRUE(goods);
            const auto button = useButton(*goods);
            ASSERT_TRUE(button);
            button->action(goods);
            settle();
            tap("radio", static_cast<int>(n) + 1);
            tap("领取");
            settle();
            EXPECT_EQ(devserver::Bag::count(player(), box), 0);
            EXPECT_EQ(devserver::Bag::count(player(), choice.typeid_), held + choice.num);
            const auto& bag = devserver::Bag::container(player()).goods();
            const auto given = std::ranges::find(bag, choice.typeid_, &moxproto::p_goods::typeid_);
            ASSERT_NE(given, bag.end());
            EXPECT_EQ(given->bind(), choice.bind);
        }
    }
}

}  // namespace

}  // namespace itemUseInWorldTest
