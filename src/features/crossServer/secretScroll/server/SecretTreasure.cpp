#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/Containers.h"
#include "base/Random.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "proto/chat.pb.h"
#include "proto/cross_scrolls.pb.h"
#include "proto/map.pb.h"

namespace devserver {
namespace {

/// What a dig brings up: a box to take and a dearer one to buy at eight tenths of its worth.
struct BoxContent {
    int64_t itemId, num;
    bool bind;
    int64_t worth;
    int32_t discount;
};
constexpr BoxContent BOXES[] = {{22700101, 2, false, 500, 0}, {20505002, 10, true, 3000, 8}};

/// The scroll that a role finds on the island's field, once a day while it holds none.
constexpr int64_t FOUND_SCROLL = 9510001;
constexpr int DIG_REACH = 3;
/// How far from the field's arrival cell a treasure lies: far enough to be a walk, near enough to find.
constexpr int SPOT_NEAREST = 8, SPOT_FARTHEST = 24;
/// What a transfer to the spot costs, in ingots, bound ones first, as the scroll's panel says.
constexpr int64_t TRANSFER_PRICE = 10;
/// How long the secret-treasure map keeps a role that dug its way there, as long as an entry by the cross-server
/// hall is told.
constexpr int64_t STAY_SECONDS = 10 * 60;
constexpr int BOX_TAKEN = 2;

void tell(const Player& player, const char* text) {
    moxproto::m_chat_in_channel_toc tip;
    tip.set_reason(text);
    player.send(tip);
}

/// The secret scrolls of the devil island: where a role finds one, the spot that each names, the paid transfer to
/// it, the dig there (the scroll's use), and the boxes of the secret-treasure map that the dig opens, for the role
/// alone, until its stay there ends and it is back at its spot on the field.
class SecretTreasure : public Domain {
    struct Box {
        moxproto::p_secret_box record;
        int32_t discount = 0;
    };
    struct Dig {
        std::vector<Box> boxes;
        int64_t endsAt = 0;
        Cell spot;
        /// Where leaving the map had taken the role before the dig: the spot takes its place until the role is off.
        std::optional<moxproto::p_role_pos> keptReturn;
    };

    /// By role id.
    std::map<int64_t, Dig> digs_;

    void init() override {
        on(&SecretTreasure::transfer);
        on(&SecretTreasure::open);
        on(&SecretTreasure::fetch);
        domain<ItemUse>().setEffect(ItemKind::SECRET_SCROLL, [this](const ItemUse::Use& use) { return dig(use); });
        domain<Bag>().changed.connect(*this, [this](Player& player) { markSpots(player); });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy.mapId); });
    }

    bool needsTick() const override { return !digs_.empty() && server().atEvery(1); }

    void tick(double) override {
        for (auto& [roleId, dig] : digs_) {
            Player* player = server().findPlayer(roleId);
            if (dig.endsAt == 0 || dig.endsAt > now() || !player) continue;
            dig.endsAt = 0;
            if (const MapCopy* copy = domain<Maps>().copyOf(*player); copy && copy->mapId == SECRET_TREASURE_MAP_ID)
                domain<Maps>().moveTo(*player, DEVIL_ISLAND_FIELD_MAP_ID, dig.spot);
        }
    }

    int64_t mapOf(Player& player) const {
        const MapCopy* copy = domain<Maps>().copyOf(player);
        return copy ? copy->mapId : 0;
    }

    /// Every scroll names a spot of the field, a walkable cell some way from where the field is entered.
    static moxproto::p_goods::TreasurePos newSpot() {
        const MapGrid* grid = MapGrid::ofMap(DEVIL_ISLAND_FIELD_MAP_ID);
        const Cell arrival = Maps::arrivalCell(DEVIL_ISLAND_FIELD_MAP_ID);
        Cell spot = arrival;
        for (int tries = 0; grid && tries < 100; ++tries) {
            const Cell cell{static_cast<int>(arrival.x + Random::between(-SPOT_FARTHEST, SPOT_FARTHEST)),
                            static_cast<int>(arrival.y + Random::between(-SPOT_FARTHEST, SPOT_FARTHEST))};
            if (getGridDistance(arrival, cell) < SPOT_NEAREST || !grid->isWalkable(cell)) continue;
            spot = cell;
            break;
        }
        moxproto::p_goods::TreasurePos pos;
        pos.set_map_id(DEVIL_ISLAND_FIELD_MAP_ID);
        pos.set_tx(spot.x);
        pos.set_ty(spot.y);
        return pos;
    }

    static bool isScroll(const Goods& goods) {
        const auto row = gameconfig::itemVO().find(goods.typeid_());
        return row && row->kind() == ItemKind::SECRET_SCROLL;
    }

    /// However a scroll came into the bag, it names its spot from then on.
    void markSpots(Player& player) {
        Container bag = Bag::container(player);
        std::vector<Goods> marked;
        for (const Goods& goods : bag.goods()) {
            if (!isScroll(goods) || goods.has_trearure_pos()) continue;
            Goods* held = bag.find(goods.id());
            *held->mutable_trearure_pos() = newSpot();
            marked.push_back(*held);
        }
        domain<Bag>().push(player, marked);
    }

    void arrive(Player& player, int64_t mapId) {
        if (mapId != SECRET_TREASURE_MAP_ID) {
            if (auto* dig = findIn(digs_, player.id); dig && dig->keptReturn)
                Maps::returnPlace(player) = *std::exchange(dig->keptReturn, std::nullopt);
        }
        if (mapId == DEVIL_ISLAND_FIELD_MAP_ID) return findScroll(player);
        if (mapId != SECRET_TREASURE_MAP_ID) return;
        Dig& dig = digs_[player.id];
        const bool open =
            std::ranges::any_of(dig.boxes, [](const Box& box) { return box.record.status() != BOX_TAKEN; });
        if (!open) fill(player, dig);
        if (dig.endsAt <= now()) dig.endsAt = now() + STAY_SECONDS;
        moxproto::m_map_option_toc option;
        option.set_countdown(dig.endsAt);
        player.send(option);
        moxproto::m_cross_scrolls_map_info_toc boxes;
        for (const Box& box : dig.boxes) *boxes.add_box_list() = box.record;
        player.send(boxes);
    }

    void findScroll(Player& player) {
        const bool holds = std::ranges::any_of(Bag::container(player).goods(), isScroll);
        int64_t& found = player.daily("secret scrolls found");
        if (holds || found > 0 || !gameconfig::itemVO().contains(FOUND_SCROLL)) return;
        if (domain<Bag>().add(player, FOUND_SCROLL)) ++found;
    }

    /// A new set of boxes, numbered on from the role's last ones.
    void fill(Player& player, Dig& dig) {
        dig.boxes.clear();
        for (const BoxContent& content : BOXES) {
            Box& box = dig.boxes.emplace_back();
            box.record.set_box_id(++player.counters["secret boxes"]);
            box.record.set_item_id(content.itemId);
            box.record.set_item_num(content.num);
            box.record.set_bind(content.bind);
            box.record.set_price(content.worth);
            box.discount = content.discount;
        }
    }

    /// Refused in words where the role is not on the field or lacks the price; else it stands at the spot.
    void transfer(Player& player, const moxproto::m_cross_scrolls_map_change_tos& request) {
        if (mapOf(player) != DEVIL_ISLAND_FIELD_MAP_ID || request.mapid() != DEVIL_ISLAND_FIELD_MAP_ID)
            return tell(player, "本地图无法使用秘宝卷轴");
        const MapGrid* grid = MapGrid::ofMap(request.mapid());
        const Cell spot{request.tx(), request.ty()};
        if (!grid || !grid->contains(spot)) return;
        if (domain<Roles>().pay(player, MONEY_TYPE_BSILVER, TRANSFER_PRICE) != 0) return tell(player, "元宝不足");
        domain<Maps>().place(player, spot);
        player.send(moxproto::m_cross_scrolls_map_change_toc());
    }

    /// The scroll's use: beside its spot it is spent and the role goes down to the boxes.
    int dig(const ItemUse::Use& use) {
        const auto& spot = use.goods.trearure_pos();
        const bool there = use.goods.has_trearure_pos() && mapOf(use.player) == spot.map_id() &&
                           getGridDistance(domain<Maps>().cellOf(use.player), {spot.tx(), spot.ty()}) <= DIG_REACH;
        if (!there) {
            *use.refusal = "请到宝藏地点挖宝";
            return ERR_CONDITION_NOT_MET;
        }
        *use.spent = 1;
        Dig& dig = digs_[use.player.id];
        fill(use.player, dig);
        dig.endsAt = now() + STAY_SECONDS;
        dig.spot = {spot.tx(), spot.ty()};
        // Leaving the treasure map by its own way out comes back to the spot too, as the end of the stay does.
        auto& way = Maps::returnPlace(use.player);
        if (!dig.keptReturn) dig.keptReturn = way;
        way.set_map_id(DEVIL_ISLAND_FIELD_MAP_ID);
        *way.mutable_pos() = posOf(dig.spot);
        domain<Maps>().moveTo(use.player, SECRET_TREASURE_MAP_ID);
        return 0;
    }

    void open(Player& player, const moxproto::m_cross_scrolls_open_box_tos& request) {
        const Box* box = boxOf(player, request.box_id());
        if (!box) return;
        moxproto::m_cross_scrolls_box_info_toc reply;
        *reply.mutable_box_info() = box->record;
        reply.set_discount(box->discount);
        player.send(reply);
    }

    /// A free box is taken, a priced one bought with diamonds (bound ones first), once.
    void fetch(Player& player, const moxproto::m_cross_scrolls_fetch_tos& request) {
        Box* box = boxOf(player, request.box_id());
        if (!box || mapOf(player) != SECRET_TREASURE_MAP_ID) return;
        if (box->record.status() == BOX_TAKEN) return tell(player, "该宝箱已领取！");
        const auto& record = box->record;
        const int64_t price = record.price() * box->discount / 10;
        Roles& roles = domain<Roles>();
        if (Roles::lacks(player, MONEY_TYPE_BGOLD, price) != 0) return tell(player, "钻石不足");
        if (!domain<Bag>().add(player, {{record.item_id(), record.item_num(), record.bind()}}))
            return tell(player, "背包空间不足");
        roles.pay(player, MONEY_TYPE_BGOLD, price);
        box->record.set_status(BOX_TAKEN);
        moxproto::m_cross_scrolls_fetch_toc reply;
        reply.set_box_id(record.box_id());
        player.send(reply);
    }

    Box* boxOf(Player& player, int64_t boxId) {
        auto* dig = findIn(digs_, player.id);
        if (!dig) return nullptr;
        const auto box =
            std::ranges::find_if(dig->boxes, [boxId](const Box& each) { return each.record.box_id() == boxId; });
        return box == dig->boxes.end() ? nullptr : &*box;
    }
};

}  // namespace

DEVSERVER_DOMAIN(SecretTreasure);

}  // namespace devserver
