/*
 * Turns the use of a bag item into its effect. `use` checks the request against the bag, `apply`
 * picks the effect by item type, then by kind, then from the box and gift tables, and the goods
 * are consumed only once the effect has returned 0. Effects report failure by an error code, and
 * may give words for it or change how many goods are spent through pointers in `Use`. Other items
 * never wait to be used: `addAbsorbers` has the bag turn them into money or experience.
 */
#include "devserver/domains/ItemUse.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "config/WorldConstants.h"
#include "config/derived/Items.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Skills.h"
#include "game/items/ItemConstant.h"
#include "tables/gift.h"
#include "tables/jingyanzhu.h"
#include "tables/titleVO.h"

namespace devserver {
namespace {

constexpr int64_t KIND_LEVEL_DRUG = 200, KIND_MEDICINE = 202, KIND_STONE = 205, KIND_TITLE = 220, KIND_LEVEL_PILL = 305;
constexpr int BEAD_CLAIMS_A_DAY = 3, RANDOM_STONE_REACH = 40;
/// How long the others may answer a call; no table says.
constexpr int64_t CALL_SECONDS = 60;

constexpr std::pair<int64_t, MoneyType> MONEY_ITEMS[] = {{21000101, MONEY_TYPE_GOLD},
                                                         {21000109, MONEY_TYPE_SILVER},
                                                         {21000110, MONEY_TYPE_BGOLD},
                                                         {21000111, MONEY_TYPE_BGOLD}};
constexpr int64_t EXP_ITEMS[] = {604004, 22800100, 22800103};
/// Fireworks are their own show, which the client plays once the use succeeds.
constexpr int64_t FIREWORKS[] = {20503005, 20503006};

// A reference to the counter itself, so that a claim can be added in place.
int64_t& beadClaimsToday(Player& player) {
    return player.daily("bead claims");
}

std::vector<config::Item> contentsFor(const moxproto::p_role_detail& role, const gameconfig::giftRow& gift) {
    auto items = gift.cell("goods").asItems();
    // Adds the goods meant for the role's category and faction to those for everyone: category 2
    // reads column "goods11", faction 1 reads "goods20".
    for (const int column : {9 + role.attr().category(), 19 + role.base().faction_id()})
        std::ranges::copy(gift.cell("goods" + text::number(column)).asItems(), std::back_inserter(items));
    return items;
}

}  // namespace

void ItemUse::init() {
    on(&ItemUse::use);
    on(&ItemUse::sendLimit);
    addAbsorbers();
    setEffectOf(ItemId::EXP_BEAD, [this](const Use& use) { return emptyBead(use); });
    setEffect(KIND_STONE, [this](const Use& use) { return travel(use); });
    setEffect(KIND_TITLE, [this](const Use& use) { return giveTitle(use); });
    // Succeeding without doing anything is enough for the item to be consumed and the reply sent.
    for (const int64_t typeId : FIREWORKS) setEffectOf(typeId, [](const Use&) { return 0; });
    setEffect(KIND_MEDICINE, [this](const Use& use) {
        domain<Roles>().restore(use.player, use.item.hp() * use.count, use.item.mp() * use.count);
        return 0;
    });
    setEffect(ItemKind::SKILL_BOOK, [this](const Use& use) {
        // Books go one at a time; where `learn` fails, the error keeps the book in the bag.
        return use.count == 1 && domain<Skills>().learn(use.player, use.item.attack()) ? 0 : ERR_GOODS_CANNOT_USE;
    });
    setEffect(ItemKind::SEX_CHANGE, [this](const Use& use) {
        // The sum of both values less the present one is the other one.
        domain<Roles>().change(
            use.player, [](auto& role) { role.mutable_base()->set_sex(SEX_MALE + SEX_FEMALE - role.base().sex()); });
        return 0;
    });
    for (const int64_t kind : {KIND_LEVEL_DRUG, KIND_LEVEL_PILL}) {
        setEffect(kind, [this](const Use& use) {
            // Each item used is worth one level: three of them at level 50 set level 53.
            domain<Roles>().setLevel(use.player, Roles::of(use.player).attr().level() + use.count);
            return 0;
        });
    }
}

void ItemUse::addAbsorbers() {
    // Each entry is captured by value, since the handler outlives this loop.
    for (const auto& entry : MONEY_ITEMS)
        domain<Bag>().absorb(entry.first, [this, entry](Player& player, int64_t amount) {
            domain<Roles>().addMoney(player, entry.second, amount);
        });
    for (const int64_t typeId : EXP_ITEMS)
        domain<Bag>().absorb(typeId, [this](Player& player, int64_t exp) { domain<Roles>().addExp(player, exp); });
}

// Gives 0 where the role may use the item, else the first reason against it. A category limit of 0
// admits every category.
int ItemUse::whyUnfit(Player& player, const gameconfig::itemVORow& item) {
    const auto& attr = Roles::of(player).attr();
    if (!isOneOf(item.category_limit(), {0, attr.category()})) return ERR_GOODS_WRONG_CATEGORY;
    if (attr.level() < item.levelNeed()) return ERR_LEVEL_NOT_ENOUGH;
    return attr.grade() < item.gradeNeed() ? ERR_GRADE_NOT_ENOUGH : 0;
}

void ItemUse::use(Player& player, const moxproto::m_item_use_tos& request) {
    using Reply = moxproto::m_item_use_toc;
    const Goods* held = Bag::container(player).find(request.itemid());
    if (!held) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    // Bounds the count from both sides, so the effects can multiply by it knowing that it is at
    // least 1 and that the stack holds as many.
    if (request.usenum() < 1 || request.usenum() > held->num()) return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);

    // A copy, because an effect may add to or take from the bag, after which `held` may point at
    // nothing.
    const Goods goods = *held;
    const auto item = gameconfig::itemVO().at(goods.typeid_());
    const int64_t choice = request.effect_ids().empty() ? 0 : request.effect_ids(0);
    if (const auto* reason = findIn(refusals_, goods.typeid_()))
        return refuse<Reply>(player, ERR_GOODS_CANNOT_USE, *reason);
    std::string refusal;
    // Starts as the whole count; an effect may lower it, and 0 keeps the goods. Both this and
    // `refusal` are locals, so an effect must not keep its `Use` beyond the call.
    int64_t spent = request.usenum();
    if (const int error = apply({player, item, goods, request.usenum(), choice, &request, &refusal, &spent}))
        return refuse<Reply>(player, error, refusal);
    if (spent > 0) domain<Bag>().consume(player, goods.id(), spent);
    Reply reply;
    reply.set_type_id(goods.typeid_());
    player.send(reply);
}

// The order matters: an effect for the single type overrides one for its kind, and either hides
// the item's rows in the box and gift tables.
int ItemUse::apply(const Use& use) {
    if (const int error = whyUnfit(use.player, use.item)) return error;
    if (const auto* effect = findIn(itemEffects_, use.item.typeid_())) return (*effect)(use);
    if (const auto* effect = findIn(effects_, use.item.kind())) return (*effect)(use);
    if (gameconfig::boxChoices().contains(use.item.typeid_())) return openChoiceBox(use);
    return gameconfig::gift().contains(use.item.typeid_()) ? openGift(use) : ERR_GOODS_CANNOT_USE;
}

bool ItemUse::hasEffect(const gameconfig::itemVORow& item) const {
    // Names the same four sources as `apply` and has to change with it. It does not ask whether a
    // given role is fit to use the item.
    return itemEffects_.contains(item.typeid_()) || effects_.contains(item.kind()) ||
           gameconfig::boxChoices().contains(item.typeid_()) || gameconfig::gift().contains(item.typeid_());
}

// A box of the choice table gives the slot whose goods the request chose, once for each box used.
int ItemUse::openChoiceBox(const Use& use) {
    const auto& choices = gameconfig::boxChoices().at(use.item.typeid_());
    const auto chosen = std::ranges::find(choices, use.choice, &config::Item::typeid_);
    if (chosen == choices.end()) return ERR_GOODS_CANNOT_USE;
    // Works on a copy, so multiplying leaves the table alone: a slot of 2 from 3 boxes gives 6.
    config::Item given = *chosen;
    given.num *= use.count;
    return domain<Bag>().add(use.player, {given}) ? 0 : ERR_BAG_POS_NOT_ENOUGH;
}

int ItemUse::openGift(const Use& use) {
    auto items = contentsFor(Roles::of(use.player), gameconfig::gift().at(use.item.typeid_()));
    // Keeps just the goods that the request chose. A choice that is not in the box leaves the list
    // empty, which is refused below before any money is taken.
    if (use.item.kind() == ItemKind::CHOICE_BOX)
        std::erase_if(items, [&](const auto& item) { return item.typeid_ != use.choice; });
    if (items.empty()) return ERR_GOODS_CANNOT_USE;
    for (auto& item : items) item.num *= use.count;

    // The price is per box: 50 for one makes 150 for three. Other kinds cost 0.
    const int64_t price = use.item.kind() == ItemKind::PAID_BOX ? use.item.reserveField() * use.count : 0;
    if (const int error = domain<Roles>().pay(use.player, MONEY_TYPE_GOLD, price)) return error;
    if (domain<Bag>().add(use.player, items)) return 0;
    // The payment came first, so a bag without room must give it back; the error returned then
    // also keeps the box from being consumed.
    domain<Roles>().addMoney(use.player, MONEY_TYPE_GOLD, price);
    return ERR_BAG_POS_NOT_ENOUGH;
}

int ItemUse::emptyBead(const Use& use) {
    const auto rule = gameconfig::jingyanzhu().at(ItemId::EXP_BEAD);
    const bool paid = use.choice == 1;
    // The bead must be full and a claim left today before money is taken, because nothing after
    // the payment can fail and no refund is made.
    if (use.goods.bead_acc_exp() < use.item.reserveField()) return ERR_CONDITION_NOT_MET;
    if (beadClaimsToday(use.player) >= BEAD_CLAIMS_A_DAY) return ERR_TIMES_NOT_ENOUGH;
    if (const int error = domain<Roles>().pay(use.player, MONEY_TYPE_BGOLD, paid ? rule.consume() : 0)) return error;

    ++beadClaimsToday(use.player);
    // Choice 1 pays for the multiplied experience: 1000 stored at a factor of 2 would give 2000.
    // Any other choice gives the stored amount free of charge.
    domain<Roles>().addExp(use.player, use.goods.bead_acc_exp() * (paid ? rule.Many_times() : 1));
    // Sent after the count has gone up, so that the client sees the claim just made.
    sendLimit(use.player, {});
    return 0;
}

int ItemUse::travel(const Use& use) {
    Maps& maps = domain<Maps>();
    const MapCopy* copy = maps.copyOf(use.player);
    // Only the two stones named here pass, so the else branch below can take the item for the
    // random one.
    if (!copy || !isOneOf(use.item.typeid_(), {ItemId::HOME_STONE, ItemId::RANDOM_STONE})) return ERR_GOODS_CANNOT_USE;
    if (use.item.typeid_() == ItemId::HOME_STONE) {
        maps.moveTo(use.player, MAIN_CITY_MAP_ID);
    } else {
        // Stays in the same copy and picks a free cell around the role, unlike the home stone,
        // which changes the map.
        maps.place(use.player, copy->freeCellNear(maps.cellOf(use.player), RANDOM_STONE_REACH));
    }
    return 0;
}

// A title item names its title in its `attack`; the role gains it once, and the client is told its titles anew.
int ItemUse::giveTitle(const Use& use) {
    const int64_t title = use.item.attack();
    if (use.count != 1 || !gameconfig::titleVO().contains(title)) return ERR_GOODS_CANNOT_USE;
    // The words set here travel back through `use` as the reason of the reply, in addition to the
    // general code. Refusing also spares the item.
    if (contains(Roles::of(use.player).titles(), title)) {
        *use.refusal = "已拥有该称号";
        return ERR_GOODS_CANNOT_USE;
    }
    Roles::of(use.player).add_titles(title);
    Roles::sendTitles(use.player);
    return 0;
}

moxproto::m_role2_call_toc ItemUse::callFrom(Player& caller, int type) const {
    moxproto::m_role2_call_toc call;
    const Cell cell = domain<Maps>().cellOf(caller);
    call.set_type(type);
    // The moment at which the call lapses, not a duration. Map and cell are likewise fixed at the
    // time of the call and do not follow the caller.
    call.set_timeout(now() + CALL_SECONDS);
    call.set_map_id(Roles::of(caller).pos().map_id());
    call.set_tx(cell.x);
    call.set_ty(cell.y);
    call.set_src_role_name(Roles::of(caller).base().role_name());
    return call;
}

// Serves both the client's request and the update after a claim, which is why the request is
// ignored.
void ItemUse::sendLimit(Player& player, const moxproto::m_item_use_limit_info_tos&) {
    moxproto::m_item_use_limit_info_toc reply;
    reply.set_type_id(ItemId::EXP_BEAD);
    reply.set_cur_use_count(beadClaimsToday(player));
    reply.set_max_use_count(BEAD_CLAIMS_A_DAY);
    player.send(reply);
}

DEVSERVER_DOMAIN(ItemUse);

}  // namespace devserver
