/*
 * Checks what the server does when a step would put goods into a bag without room. A case prepares
 * the veteran's bag, armour fills the other cells, and a request goes through the peer as a
 * client's would. Two tables of cases drive this: in one the request is refused and the saved role
 * stays as it was, in the other a freed cell or an open stack takes the goods. Preparing comes
 * before filling, since goods given later would find no cell. The last tests cover rewards sent by
 * mail and a recycle that names a piece twice.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "config/InstanceMaps.h"
#include "config/Table.h"
#include "config/codes/OpenRecycleKinds.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/growth/arsenal/server/Armoury.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/Letters.h"
#include "game/items/SoulArtifactElements.h"
#include "proto/equip.pb.h"
#include "proto/equip_heirloom.pb.h"
#include "proto/equip_recycle.pb.h"
#include "proto/equip_slot_stone.pb.h"
#include "proto/exchange_npc.pb.h"
#include "proto/family.pb.h"
#include "proto/hefu.pb.h"
#include "proto/hunqi.pb.h"
#include "proto/item_compose.pb.h"
#include "proto/moyin.pb.h"
#include "proto/open_recycle.pb.h"
#include "proto/role2_faction.pb.h"
#include "proto/role2_thunder_equip_divide.pb.h"
#include "proto/shop.pb.h"
#include "proto/system.pb.h"
#include "support/VeteranOnServer.h"
#include "tables/cfg_equip_heirloom_recycle.h"
#include "tables/equipRecycle.h"
#include "tables/faction_equip_divide.h"
#include "tables/family_yunsong.h"
#include "tables/hunqiVO.h"
#include "tables/misc_config.h"
#include "tables/moyinVO.h"
#include "tables/open_recycle_forever.h"
#include "tables/open_recycle_single.h"
#include "tables/thunder_equip_divide.h"

namespace fullBagTest {

namespace {

using namespace devserver;

/// A piece of equipment, one a cell, which the veteran does not hold.
constexpr int64_t ARMOUR = 1021003;
/// A piece that the open-server recycle and the equipment recycle take in the tables below; one a cell.
constexpr int64_t RECYCLED = 1011017;
// The first two are what the shop's request names; the last is the type under which the bought
// pills lie in the bag.
constexpr int64_t SHOP_GEM_SHARDS = 1002005, SHOP_BOUND_PILLS = 1002001, PILL = 22700101;
/// 1 of the red fire stone of level 1 and 400 diamonds for one of level 2.
constexpr int64_t STONE_UPGRADE = 810002, FIRST_RED_STONE = 810001;
/// Silver for a key.
constexpr int64_t KEY_EXCHANGE = 300104;
/// Two shards of one level make one of the next; twenty cores make a piece of the arsenal, one a cell.
constexpr int64_t SHARD = 28610101, SHARD_2 = 28610102, ARMOURY_CORE = 20000711, ARMOURY_PIECE = 20192101;
// The first is the stone that sits in the worn piece once the armourer is prepared, the second the
// one set in its place. A swap therefore brings the first back to the bag.
constexpr int64_t FIRST_FURSUIT_STONE = 20041301, SECOND_FURSUIT_STONE = 20041302;
// The gem has the same type as SHARD_2. The hole used in these cases already holds the gem one
// number higher, which comes back when this one is set.
constexpr int64_t VETERAN_WEAPON_SLOT = 101, ATTACK_GEM = 28610102;
constexpr int HUNT_ADVANCED = 2;
// No case gives these pieces, so the veteran's bag has to hold one of each from the start; firstOf
// fails the test otherwise.
constexpr int64_t MAGIC_SEAL = 8031001, THUNDER_PIECE = 9611002, FACTION_HELMET = 93107101;
/// What the merged server's first exchange takes, five at a time.
constexpr int64_t MERGE_TOKEN = 20505014;

// Replies name their error field in one of two ways. The choice is made at compile time, and the
// branch not taken is never instantiated, so a reply needs only one of the two fields.
template <class Reply>
int codeOf(const Reply& reply) {
    if constexpr (requires { reply.err_code(); })
        return reply.err_code();
    else
        return reply.error_code();
}

/// The veteran, rich, with the bag that a case fills.
class FullBag : public VeteranOnServer {
public:
    using VeteranOnServer::server;
    using VeteranOnServer::veteran;

    // A hundred million of each currency, so that no step is refused for its price before the bag
    // is looked at.
    FullBag() {
        for (const MoneyType type : {MONEY_TYPE_GOLD, MONEY_TYPE_BGOLD, MONEY_TYPE_SILVER, MONEY_TYPE_BSILVER})
            roles().addMoney(veteran, type, 100'000'000);
    }

    Bag& bag() { return server.domain<Bag>(); }
    Roles& roles() { return server.domain<Roles>(); }
    // ASSERT_TRUE returns from the function it stands in, which must be void. A failure here is
    // recorded and ends this helper, not the case that called it.
    void give(int64_t typeId, int64_t num, bool bind = false) { ASSERT_TRUE(bag().add(veteran, typeId, num, bind)); }
    // Cases use this on goods that a step will hand out or back: with no stack left to join, they
    // need a cell of their own.
    void removeAll(int64_t typeId) { bag().remove(veteran, typeId, Bag::count(veteran, typeId)); }
    /// Fills the bag with armour until `left` cells are free.
    void fill(int left = 0) {
        while (Bag::container(veteran).freeCells() > left) give(ARMOUR, 1);
    }
    /// All that is saved of the veteran, but the counts and records that a step read and left empty.
    std::string state() {
        // Works on the saved text line by line, so it relies on one entry a line. A step that
        // merely looks up a count may leave a new entry of 0 behind, which must not pass for a
        // change.
        std::string kept;
        std::istringstream lines(veteran.serialize());
        for (std::string line; std::getline(lines, line);) {
            // A new last entry puts a comma after the line before it. Without this cut, "a": 5 and
            // "a": 5, would differ although the value is the same.
            if (line.ends_with(',')) line.pop_back();
            if (!line.ends_with("\": 0") && !line.ends_with("\": \"\"")) kept += line + '\n';
        }
        return kept;
    }
    // Requests name a piece by its own id, not by its type. With none in the bag the failure is
    // recorded and 0 returned, as a fatal assertion cannot stand in a function that returns a
    // value.
    int64_t firstOf(int64_t typeId) {
        for (const Goods& goods : Bag::container(veteran).goods())
            if (goods.typeid_() == typeId) return goods.id();
        ADD_FAILURE() << "no " << typeId << " in the bag";
        return 0;
    }
    /// Sends the request and gives the error code of its reply.
    template <class Reply, class Request>
    int ask(const Request& request) {
        // Reads the last reply of that type. No reply at all gives -1, which is neither the 0 of
        // success nor the bag's error, so a silent server fails both kinds of case.
        peer.send(request);
        const auto replies = peer.take<Reply>();
        return replies.empty() ? -1 : codeOf(replies.back());
    }

    // The cases that need this piece prepare the armourer first; the request for a stone names the
    // piece by the id found here.
    int64_t wornPiece() {
        for (const Goods& piece : Equipment::worn(veteran))
            if (piece.typeid_() == ARMOURY_PIECE) return piece.id();
        ADD_FAILURE() << "no arsenal piece worn";
        return 0;
    }
    // Sets a stone from the bag into the worn piece. The stone's id is looked up at the time of
    // asking, so one must still be there after the case's preparation.
    int inlay(int64_t stoneType) {
        moxproto::m_equip_fursuit_stone_up_tos request;
        request.set_equip_id(wornPiece());
        request.set_is_load(true);
        request.set_stone_id(firstOf(stoneType));
        return ask<moxproto::m_equip_fursuit_stone_up_toc>(request);
    }
    // Swaps the gem in the hole for one from the bag. With two gems given, one stays and keeps its
    // cell, so the old gem has nowhere to go; with one given, its cell comes free for the old gem.
    int loadGem() {
        moxproto::m_equip_slot_stone_load_tos request;
        request.set_slot(VETERAN_WEAPON_SLOT);
        request.set_hole(1);
        request.set_goods_id(firstOf(ATTACK_GEM));
        return ask<moxproto::m_equip_slot_stone_load_toc>(request);
    }
    int buy(int64_t goodsId, int num = 1) {
        moxproto::m_shop_buy_tos request;
        request.set_buy_itemid(goodsId);
        request.set_buy_num(num);
        return ask<moxproto::m_shop_buy_toc>(request);
    }
    // Makes the deal once. For the red stone the deal's id is also the type of the goods it gives,
    // so STONE_UPGRADE serves as both in its case.
    int exchange(int64_t dealId) {
        moxproto::m_exchange_npc_deal_tos request;
        request.set_deal_id(dealId);
        request.set_deal_amount(1);
        return ask<moxproto::m_exchange_npc_deal_toc>(request);
    }
    // The product's type names the recipe, and times is how often it is made. Two arsenal pieces
    // take 2 * 20 = 40 of the 100 cores; 60 stay in their cell, so the pieces find one free cell
    // for two.
    int compose(int64_t product, int64_t times) {
        moxproto::m_item_compose_tos request;
        request.set_compose_id(product);
        request.set_number(times);
        return ask<moxproto::m_item_compose_toc>(request);
    }
    // What the two numbers mean depends on the kind. A single recycle takes the table row's id and
    // a piece's id, a permanent one the piece's type and its id, and the one-key recycle 0 and the
    // group, 9 in the table below.
    int openRecycle(openRecycle::Kind kind, int64_t id, int64_t goodsIdOrGroup) {
        moxproto::m_open_recycle_fetch_tos request;
        request.set_type(kind);
        request.set_id(id);
        request.add_goods_ids(goodsIdOrGroup);
        return ask<moxproto::m_open_recycle_fetch_toc>(request);
    }
    int recycle(int64_t goodsId) {
        moxproto::m_equip_recycle_do_tos request;
        request.add_equipids(goodsId);
        return ask<moxproto::m_equip_recycle_do_toc>(request);
    }
    /// Sends a request whose answer says only that it is done: a refusal comes as the system's notice.
    template <class Request>
    int askWithoutReply(const Request& request) {
        // No notice counts as success and gives 0. The expected refusal is therefore what proves
        // that the request was handled at all.
        peer.send(request);
        const auto notices = peer.take<moxproto::m_system_error_toc>();
        return notices.empty() ? 0 : notices.back().error_no();
    }
    /// A request of the goods ids of one piece of that type, as the recycles send them.
    template <class Request>
    Request onePiece(int64_t typeId) {
        Request request;
        request.add_goods_id_list(firstOf(typeId));
        return request;
    }
    /// Every artifact is owned, so that a hunt gives its consolation item.
    void ownEveryArtifact() {
        // Writes straight into the saved depot record, one entry for each row of the artifact
        // table, without going through a hunt.
        auto& depot = *veteran.saved<moxproto::m_hunqi_depot_info_toc>("hunqi.depot").mutable_goods_lst();
        for (const auto row : gameconfig::hunqiVO()) depot.Add()->set_typeid_(row.type_id());
    }
    // Resets the first artifact worn, so the veteran must wear one. Its case first removes the
    // refining item from the bag, so that what the reset gives back finds no stack to join.
    int resetFirstArtifact() {
        moxproto::m_hunqi_degrade_tos request;
        request.add_goods_id(veteran.saved<moxproto::m_hunqi_info_toc>("hunqi.worn").equip_list(0).typeid_());
        return ask<moxproto::m_hunqi_degrade_toc>(request);
    }
    /// The recycles pay two pieces of armour for one piece taken, which takes two cells and frees one.
    static void recyclesPayTwoCells() {
        // Doubled braces print as single ones, so this gives "{1021003,2,false}". The quotes
        // belong to the text: they keep the commas inside one column of the table.
        const std::string pays = fmt::format("\"{{{},2,false}}\"", ARMOUR);
        config::substitute(gameconfig::open_recycle_single,
                           fmt::format("id,item_id,max_num,gold,show_off\n1,{},50,{},0\n", RECYCLED, pays));
        // Column by column: the row is 1, the item is the recycled piece, the pay is two armours,
        // and the recycle type is 9, the group that the one-key case asks for.
        config::substitute(gameconfig::open_recycle_forever,
                           fmt::format("id,item_id,gold,show_off,recycle_type,title\n1,{},{},0,9,1\n", RECYCLED, pays));
        // The same pay in this table's own form, 1021003|2. It has no commas, so it needs no
        // quotes.
        config::substitute(gameconfig::equipRecycle,
                           fmt::format("typeID,recycle_id,strong,gold,reward\n{},1,0,0,{}|2\n", RECYCLED, ARMOUR));
        // A list of pairs here, which prints as "[{1021003,2}]"; the heirloom table below adds a
        // third number to each entry.
        config::substitute(
            gameconfig::moyinVO,
            fmt::format("type_id,kind,recycle,isrecycle\n{},803,\"[{{{},2}}]\",true\n", MAGIC_SEAL, ARMOUR));
        config::substitute(
            gameconfig::cfg_equip_heirloom_recycle,
            fmt::format("uid,type_id,resolve_reward,title_id,kind_id\n1,{},\"[{{{},2,0}}]\",1,1\n", RECYCLED, ARMOUR));
        config::substitute(gameconfig::thunder_equip_divide,
                           fmt::format("type_id,recycle_items\n{},{}|2|0\n", THUNDER_PIECE, ARMOUR));
    }
};

/// A step that would give more than the bag takes, once what it takes is out.
struct Refused {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    // Runs before the bag is filled. These functions are not members of the fixture, which is why
    // FullBag makes public what they use.
    std::function<void(FullBag&)> prepare;
    // Sends the step's request and returns its error code, with 0 for success.
    std::function<int(FullBag&)> ask;
    /// Cells left free.
    int left = 0;
};

class Refusals : public FullBag, public testing::WithParamInterface<Refused> {};

// One body for the whole table of refusals; the parameter brings the preparation, the request and
// the cells to leave free.
TEST_P(Refusals, TakeNothingAndGiveNothingAndSayWhy) {
    const Refused& step = GetParam();
    step.prepare(*this);
    fill(step.left);
    // Taken after the filling, so that only the request itself can make a difference.
    const std::string before = state();
    EXPECT_EQ(step.ask(*this), ERR_BAG_POS_NOT_ENOUGH);
    EXPECT_EQ(state(), before) << "the role is as it was: its money, its bag and the step's own record";
}

// The function at the end names the cases, so that a failure reads as
// FullBag/Refusals.TakeNothingAndGiveNothingAndSayWhy/Purchase instead of ending in a number.
INSTANTIATE_TEST_SUITE_P(
    FullBag, Refusals,
    testing::Values(
        Refused{"Purchase", [](FullBag&) {}, [](FullBag& t) { return t.buy(SHOP_GEM_SHARDS); }},
        Refused{"Exchange", [](FullBag&) {}, [](FullBag& t) { return t.exchange(KEY_EXCHANGE); }},
        // One cell free, but two pieces made, each a cell: the cores' stack stays.
        Refused{"ComposeOfMoreThanTheFreeCells", [](FullBag& t) { t.give(ARMOURY_CORE, 100); },
                [](FullBag& t) { return t.compose(ARMOURY_PIECE, 2); }, 1},
        // The stone that was set goes back, and the new one's stack keeps its cell.
        Refused{"ArsenalInlay",
                [](FullBag& t) {
                    Armoury::prepareArmourer(t.server, t.veteran);
                    // Loose stones of the type now set in the piece would form a stack for the
                    // returned one to join, and the step would then succeed.
                    t.removeAll(FIRST_FURSUIT_STONE);
                },
                [](FullBag& t) { return t.inlay(SECOND_FURSUIT_STONE); }},
        Refused{"ArsenalTakeDown",
                [](FullBag& t) {
                    Armoury::prepareArmourer(t.server, t.veteran);
                    // Taking a stone down uses up nothing from the bag, so no cell comes free and
                    // the stone has to find one.
                    t.removeAll(FIRST_FURSUIT_STONE);
                },
                [](FullBag& t) {
                    moxproto::m_equip_fursuit_stone_down_tos request;
                    request.set_equip_id(t.wornPiece());
                    request.set_loaded(true);
                    return t.ask<moxproto::m_equip_fursuit_stone_down_toc>(request);
                }},
        Refused{"SlotGemSwap", [](FullBag& t) { t.give(ATTACK_GEM, 2); }, [](FullBag& t) { return t.loadGem(); }},
        Refused{"HuntConsolation",
                [](FullBag& t) {
                    t.ownEveryArtifact();
                    // A stack of the consolation item would take one more without a new cell, and
                    // the hunt would not be refused.
                    t.removeAll(soulArtifactElements::settings().fail_award());
                },
                [](FullBag& t) {
                    moxproto::m_hunqi_fetch_tos request;
                    request.set_type(HUNT_ADVANCED);
                    return t.ask<moxproto::m_hunqi_fetch_toc>(request);
                }},
        Refused{"ArtifactReset",
                [](FullBag& t) { t.removeAll(soulArtifactElements::settings().refine_consume_item()); },
                [](FullBag& t) { return t.resetFirstArtifact(); }},
        Refused{"OpenServerSingleRecycle", [](FullBag&) { FullBag::recyclesPayTwoCells(); },
                [](FullBag& t) { return t.openRecycle(openRecycle::SINGLE, 1, t.firstOf(RECYCLED)); }},
        Refused{"OpenServerPermanentRecycle", [](FullBag&) { FullBag::recyclesPayTwoCells(); },
                [](FullBag& t) { return t.openRecycle(openRecycle::PERMANENT, RECYCLED, t.firstOf(RECYCLED)); }},
        Refused{"OpenServerGroupRecycle",
                [](FullBag& t) {
                    // The group recycle may take more than one piece: n pieces pay 2n cells of
                    // armour and free n, which is too few for any n above zero.
                    FullBag::recyclesPayTwoCells();
                    t.give(RECYCLED, 1);
                },
                [](FullBag& t) { return t.openRecycle(openRecycle::ONE_KEY, 0, 9); }},
        Refused{"EquipmentRecycle", [](FullBag&) { FullBag::recyclesPayTwoCells(); },
                [](FullBag& t) { return t.recycle(t.firstOf(RECYCLED)); }},
        Refused{"MagicSealRecycle", [](FullBag&) { FullBag::recyclesPayTwoCells(); },
                [](FullBag& t) {
                    return t.ask<moxproto::m_moyin_recycle_toc>(t.onePiece<moxproto::m_moyin_recycle_tos>(MAGIC_SEAL));
                }},
        Refused{"HeirloomRecycle", [](FullBag&) { FullBag::recyclesPayTwoCells(); },
                [](FullBag& t) {
                    return t.ask<moxproto::m_equip_heirloom_recycle_toc>(
                        t.onePiece<moxproto::m_equip_heirloom_recycle_tos>(RECYCLED));
                }},
        Refused{"ThunderPieceDivide", [](FullBag&) { FullBag::recyclesPayTwoCells(); },
                [](FullBag& t) {
                    // The answer to this request carries no error code, so the refusal is read
                    // from the system's notice.
                    return t.askWithoutReply(t.onePiece<moxproto::m_role2_thunder_equip_divide_tos>(THUNDER_PIECE));
                }},
        // Two kinds of goods for a piece that frees one cell.
        Refused{"FactionPieceDivide",
                [](FullBag& t) {
                    // The goods are read from the table, and the bag is cleared of them so that
                    // neither kind finds a stack. Two cells are then needed where the helmet frees
                    // one.
                    for (const auto& item : gameconfig::faction_equip_divide().at(FACTION_HELMET).recycle_items())
                        t.removeAll(item.typeid_);
                },
                [](FullBag& t) {
                    return t.askWithoutReply(t.onePiece<moxproto::m_role2_faction_equip_divide_tos>(FACTION_HELMET));
                }},
        Refused{"MergedServerExchange", [](FullBag& t) { t.give(MERGE_TOKEN, 10, true); },
                [](FullBag& t) {
                    // Ten tokens were given and five are taken, so the other five keep their cell
                    // and none comes free.
                    moxproto::m_hefu_exchange_do_tos request;
                    request.set_exchange_id(1);
                    return t.ask<moxproto::m_hefu_exchange_do_toc>(request);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

/// A step whose goods need the cells that what it takes frees, or a stack that has room.
struct Fitted {
    const char* name;
    std::function<void(FullBag&)> prepare;
    std::function<int(FullBag&)> ask;
    // The type whose count in the bag must grow. It can differ from what the request names, as
    // with a stone or gem that comes back from a swap.
    int64_t given;
};

class RoomMade : public FullBag, public testing::WithParamInterface<Fitted> {};

TEST_P(RoomMade, GivesIntoTheFullBag) {
    const Fitted& step = GetParam();
    step.prepare(*this);
    fill();
    // Counted after the preparation, which may itself have given some: the pill case starts with
    // one, so only a count above that proves the purchase.
    const int64_t held = Bag::count(veteran, step.given);
    EXPECT_EQ(step.ask(*this), 0);
    EXPECT_GT(Bag::count(veteran, step.given), held);
    // Still full: the goods went into the cell that came free or into a stack, and the step left
    // no cell over.
    EXPECT_EQ(Bag::container(veteran).freeCells(), 0);
}

// These cases mirror some of the refusals but use up the last of what is taken. Two shards make
// one of the next level, for instance: their cell empties and the new shard moves in.
INSTANTIATE_TEST_SUITE_P(
    FullBag, RoomMade,
    testing::Values(Fitted{"PurchaseIntoAStack", [](FullBag& t) { t.give(PILL, 1, true); },
                           [](FullBag& t) { return t.buy(SHOP_BOUND_PILLS, 3); }, PILL},
                    Fitted{"ExchangeOfTheLastStone", [](FullBag& t) { t.give(FIRST_RED_STONE, 1); },
                           [](FullBag& t) { return t.exchange(STONE_UPGRADE); }, STONE_UPGRADE},
                    Fitted{"ComposeOfTheWholeStack", [](FullBag& t) { t.give(SHARD, 2, true); },
                           [](FullBag& t) { return t.compose(SHARD_2, 1); }, SHARD_2},
                    Fitted{"ArsenalInlayOfTheLastStone",
                           [](FullBag& t) {
                               Armoury::prepareArmourer(t.server, t.veteran);
                               t.removeAll(FIRST_FURSUIT_STONE);
                               // Takes one stone away so that the one to be set is the last of its
                               // stack. Setting it then frees the cell that the first stone goes
                               // back to.
                               t.bag().remove(t.veteran, SECOND_FURSUIT_STONE, 1);
                           },
                           [](FullBag& t) { return t.inlay(SECOND_FURSUIT_STONE); }, FIRST_FURSUIT_STONE},
                    Fitted{"SlotGemSwapOfTheLastGem", [](FullBag& t) { t.give(ATTACK_GEM, 1); },
                           [](FullBag& t) { return t.loadGem(); }, ATTACK_GEM + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullBag, AnEscortHandedInWithAFullBagEndsTheRunAndSendsTheRewardByMail) {
    constexpr int64_t REWARD = 22700102;
    // One escort whose two rewards are alike, two of REWARD, so the outcome does not depend on
    // whether the test runs inside the time span given for act_reward.
    config::substitute(gameconfig::family_yunsong,
                       fmt::format("cid,time,mission_time,pay,gongxian,reward,act_reward,act_time,biaoche_typeid,"
                                   "summon_pos,level,family_level\n1,3,900,50,0,{0}|2,{0}|2,\"00:00:00,00:00:01\","
                                   "67001001,\"41,30\",0,1\n",
                                   REWARD));
    // The escort is a guild's affair, so the veteran gets a guild before asking for one.
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "guild"), "");
    moxproto::m_family_yabiao_do_tos request;
    request.set_op_type(1);
    peer.send(request);
    // An end time above zero shows that the run has begun. Taking this record also leaves the
    // later take with nothing but the answer to the hand-in.
    ASSERT_GT(peer.take<moxproto::m_family_yabiao_info_toc>().back().end_time(), 0);
    server.domain<Maps>().moveTo(veteran, ESCORT_DELIVERY_MAP_ID);
    // Without a stack of the reward and without a free cell, the bag cannot take it in any way.
    removeAll(REWARD);
    fill();
    const std::string bagBefore = Bag::content(veteran).SerializeAsString();

    request.set_op_type(2);
    peer.send(request);
    const auto records = peer.take<moxproto::m_family_yabiao_info_toc>();
    ASSERT_FALSE(records.empty()) << "the hand-in is answered by the escort record";
    // Zero means that no run is under way: the full bag does not keep the escort open.
    EXPECT_EQ(records.back().end_time(), 0);
    EXPECT_EQ(Bag::content(veteran).SerializeAsString(), bagBefore);
    const auto& letters = Letters::inbox(veteran).letters();
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters.at(0).title(), "物资运送奖励");
    ASSERT_EQ(letters.at(0).goods_size(), 1);
    // In a letter's goods the key is the type and the value the number, here the two of the
    // table's row.
    EXPECT_EQ(letters.at(0).goods(0).key(), REWARD);
    EXPECT_EQ(letters.at(0).goods(0).val(), 2);
}

TEST_F(FullBag, ARecycleThatNamesAPieceTwiceIsRefusedAndPaysNothing) {
    recyclesPayTwoCells();
    moxproto::m_moyin_recycle_tos seals = onePiece<moxproto::m_moyin_recycle_tos>(MAGIC_SEAL);
    // The same id a second time. Were the pieces paid for before they are looked up one by one, a
    // single seal would earn twice its pay.
    seals.add_goods_id_list(seals.goods_id_list(0));
    moxproto::m_equip_heirloom_recycle_tos heirlooms = onePiece<moxproto::m_equip_heirloom_recycle_tos>(RECYCLED);
    heirlooms.add_goods_id_list(heirlooms.goods_id_list(0));
    // The bag is not filled in this test, so the refusal comes from the ids and not from the
    // cells. One snapshot serves for both requests, as neither may change anything.
    const std::string before = state();
    EXPECT_EQ(ask<moxproto::m_moyin_recycle_toc>(seals), ERR_GOODS_NOT_FOUND);
    EXPECT_EQ(ask<moxproto::m_equip_heirloom_recycle_toc>(heirlooms), ERR_GOODS_NOT_FOUND);
    EXPECT_EQ(state(), before);
}

TEST_F(FullBag, TheGiftOfAFactionJoinedAtRandomComesByMailToAFullBag) {
    // Faction 0 is no faction; the veteran has to be without one to join.
    Roles::of(veteran).mutable_base()->set_faction_id(0);
    fill();
    const std::string bagBefore = Bag::content(veteran).SerializeAsString();
    moxproto::m_role2_faction_tos request;
    // Asking for faction 0 leaves the choice to the server, so the test can only expect that some
    // faction other than 0 comes out.
    request.set_faction_id(0);
    peer.send(request);
    ASSERT_EQ(peer.take<moxproto::m_role2_faction_toc>().size(), 1u);
    EXPECT_NE(Roles::of(veteran).base().faction_id(), 0);
    EXPECT_EQ(Bag::content(veteran).SerializeAsString(), bagBefore);
    // The gift is read from the table, not written out here, so the test follows the table when
    // the gift changes. The letter must carry as many entries as the gift has.
    const auto gift = gameconfig::misc_config().at("change_faction_gains_item").value().asItems();
    ASSERT_FALSE(gift.empty());
    const auto& letters = Letters::inbox(veteran).letters();
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters.at(0).title(), "阵营奖励");
    ASSERT_EQ(letters.at(0).goods_size(), static_cast<int>(gift.size()));
    EXPECT_EQ(letters.at(0).goods(0).key(), gift.front().typeid_);
}

}  // namespace

}  // namespace fullBagTest
