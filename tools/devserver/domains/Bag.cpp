/*
 * Keeps a role's goods as saved records and carries out both the client's bag requests and the
 * gives and takes of other domains. Additions are laid into a copy of the saved contents first and
 * replace them only when everything fits, so a refused gift leaves the bag as it was. Changes made
 * through `add`, `consume`, `take` and `put` end in `push`, which sends the records to the client
 * and then emits `changed`; the handlers of client requests answer with replies of their own. Item
 * types with an absorber pass through `add` without taking a cell, and the strengthening stones
 * are kept that way as a number on the role.
 */
#include "devserver/domains/Bag.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "config/CellFormats.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "tables/itemVO.h"
#include "tables/packLattice.h"

namespace devserver {
namespace {

// Cells are priced in groups of `CELLS_PER_PRICE`: each row of `packLattice` gives the price of
// one cell for six neighbouring positions.
constexpr int BEGINNER_CELLS = 60, VETERAN_CELLS = 150, MOST_CELLS = 300, CELLS_PER_PRICE = 6;
/// Each role numbers its goods within a range of its own, so that they keep their ids when traded.
constexpr int64_t IDS_PER_ROLE = 100'000'000;

constexpr char SCRIPT_GOODS_TITLE[] = "活动奖励";
constexpr char SCRIPT_GOODS_TEXT[] = "背包空间不足，活动的奖励已随本信附上，请查收附件。";

constexpr char BEGINNER_GOODS[] = "24000101|50|1,24000201|50|1,20200101|10|1,20400101|10|1";
constexpr char VETERAN_GOODS[] =
    "1011004|1,1011010|1,1011011|1,1011017|1,1021017|1,710000|1,710001|1,710002|1,710005|1|1,9310001|1,8010001|1|1,"
    "8031001|1,10010001|1,11010001|1,1420001|1,24000101|900|1,20500101|20,20300103|5,20310001|8,20310002|3|1,"
    "20700101|60,23900001|5,22010004|12,20000101|3,20000201|3,22800107|1|1,29900001|5,30000001|4,"
    "28600001|36,22700101|9,22700102|6,2110102|1,2990101|2,2450004|20,1261320|1|1,1261321|3|1,20503001|9,29400001|1,"
    "20000630|240";

/// The role's strengthening stones, which never lie in a bag.
int64_t stonesOf(Player& player) {
    return Roles::of(player).attr().strong();
}

/// A record that tells the client that the goods have left its bag.
Goods gone(Goods goods) {
    goods.set_num(0);
    return goods;
}

// An extension item used opens the cells that the bag's extension items reach, as its locked cells show, and spends
// what they cost.
int openReachedCells(Bag& bag, const ItemUse::Use& use) {
    const int opened = Bag::container(use.player).opened();
    const int64_t held = Bag::count(use.player, ItemId::BAG_EXTENSION);
    int cells = 0;
    int64_t paid = 0;
    for (; opened + cells < MOST_CELLS; ++cells) {
        const int position = opened + cells + 1;
        const int64_t price =
            gameconfig::packLattice().at((position + CELLS_PER_PRICE - 1) / CELLS_PER_PRICE).needItem();
        // Stops at the first cell that the held items cannot pay in full. With prices 1, 1 and 2
        // and 3 items held, two cells open for 2 items and one item is left.
        if (paid + price > held) break;
        paid += price;
    }
    // Asked before the count of cells, because a full bag also leaves `cells` at 0 and would
    // otherwise be told that it lacks items.
    if (opened >= MOST_CELLS) return ERR_MAX_LEVEL;
    if (cells == 0) {
        *use.refusal = use.item.name() + "数量不足";
        return ERR_MATERIAL_NOT_ENOUGH;
    }
    *use.spent = 0;
    // The price is taken by type and may run over several stacks, not just the one that was used.
    bag.remove(use.player, ItemId::BAG_EXTENSION, paid);
    Bag::container(use.player).setOpened(opened + cells);
    moxproto::m_item_extend_bag_toc reply;
    reply.set_grid_number(Bag::container(use.player).opened());
    use.player.send(reply);
    return 0;
}

}  // namespace

void Bag::init() {
    on(&Bag::list);
    on(&Bag::swap);
    on(&Bag::tidy);
    on(&Bag::divide);
    on(&Bag::destroy);
    on(&Bag::extend);
    domain<ItemUse>().setEffectOf(ItemId::BAG_EXTENSION,
                                  [this](const ItemUse::Use& use) { return openReachedCells(*this, use); });
    // A script's rule asks nothing of the bag before it gives, and has counted what it gives by then: what a full bag
    // cannot take comes in the scripts' own letter.
    server().scripts().gave.connect(*this, [this](Player& player, const std::string& items) {
        // `add` gives all or nothing, so the letter carries the whole list and nothing in it was
        // also put into the bag.
        if (!add(player, config::parseItems(items)))
            server().scripts().mailed.emit(player,
                                           {.title = SCRIPT_GOODS_TITLE, .text = SCRIPT_GOODS_TEXT, .give = items});
    });
    // From here on `add` turns these stones into the role's count, whichever domain gives them.
    absorb(ItemId::RECYCLE_STONE, [this](Player& player, int64_t stones) { addStones(player, stones); });
    domain<Accounts>().handingOver.connect(*this, [](Player& player, moxproto::m_role_chose_toc& message) {
        auto& size = *message.add_bags();
        size.set_bag_id(BAG_ID_MAIN);
        size.set_grid_number(container(player).opened());
    });
}

void Bag::onCreate(Player& player) {
    // The cells are opened first, since a new container has none and `put` needs a free one. The
    // goods go straight into the container, so nothing is sent to the client and no absorber runs.
    container(player).setOpened(BEGINNER_CELLS);
    for (const auto& item : config::parseItems(BEGINNER_GOODS)) container(player).put(make(player, item));
}

void Bag::onCreateVeteran(Player& player) {
    container(player).setOpened(VETERAN_CELLS);
    for (const auto& item : config::parseItems(VETERAN_GOODS)) {
        Goods goods = make(player, item);
        // A bead starts with the experience that its own table row names, which `make` does not
        // fill in.
        if (item.typeid_ == ItemId::EXP_BEAD)
            goods.set_bead_acc_exp(gameconfig::itemVO().at(item.typeid_).reserveField());
        container(player).put(goods);
    }
    container(player).tidy();
}

void Bag::onEnterGame(Player& player) {
    int64_t stones = 0;
    for (const int bagId : {BAG_ID_MAIN, BAG_ID_DEPOT}) {
        Container held = container(player, bagId);
        // The ids are gathered first, because `take` changes the list that the loop walks over.
        std::vector<int64_t> ids;
        for (const Goods& goods : held.goods())
            if (goods.typeid_() == ItemId::RECYCLE_STONE) ids.push_back(goods.id());
        for (const int64_t id : ids) stones += held.take(id)->num();
    }
    if (stones > 0) addStones(player, stones);
}

void Bag::addStones(Player& player, int64_t stones) {
    // A negative amount spends stones. Nothing here stops the count from falling below zero;
    // `remove` compares it with what is held before it calls this.
    domain<Roles>().change(player,
                           [stones](auto& role) { role.mutable_attr()->set_strong(role.attr().strong() + stones); });
}

int64_t Bag::count(Player& player, int64_t typeId) {
    return typeId == ItemId::RECYCLE_STONE ? stonesOf(player) : container(player).count(typeId);
}

moxproto::p_bag_content& Bag::content(Player& player, int bagId) {
    // Saved under the container's number, and returned by reference: a `Container` built on it
    // changes the role's save directly, whereas one built on a copy does not.
    auto& saved = player.saved<moxproto::p_bag_content>(std::to_string(bagId));
    saved.set_bag_id(bagId);
    return saved;
}

Goods Bag::make(Player& player, const config::Item& item) {
    const auto row = gameconfig::itemVO().at(item.typeid_);
    Goods goods;
    // Role 7's third goods get the id 700000003. The counter moves with every call, even when the
    // goods are then thrown away, so ids may have gaps but do not repeat. The type must have a row
    // in `itemVO`, which `lay` checks before it gets here.
    goods.set_id(player.id * IDS_PER_ROLE + ++player.counters["goods made"]);
    goods.set_typeid_(item.typeid_);
    goods.set_num(item.num);
    goods.set_bind(item.bind);
    goods.set_roleid(player.id);
    goods.set_name(row.name());
    goods.set_type(row.kind());
    goods.set_level(row.level());
    if (row.naijiudu() > 0) {
        goods.set_endurance(row.naijiudu());
        goods.set_current_endurance(row.naijiudu());
    }
    return goods;
}

// Fills the stacks that can take more, then opens new ones. With stacks of at most 50, one of 30
// held and 120 to add, 20 join the held stack and two new stacks of 50 follow. `changes` collects
// the records as they stand afterwards, for `push`.
bool Bag::stack(Player& player, Container& bag, config::Item item, std::vector<Goods>& changes) {
    // Serves only to ask `roomIn` whether and how far it would join a held stack; it is not put
    // into the bag itself.
    Goods added = make(player, item);
    for (const Goods& held : bag.goods()) {
        const int joined = std::min<int64_t>(item.num, Container::roomIn(held, added));
        if (joined <= 0) continue;
        bag.find(held.id())->set_num(held.num() + joined);
        changes.push_back(held);
        item.num -= joined;
    }
    while (item.num > 0) {
        const int64_t size = std::min<int64_t>(item.num, Container::maxStack(item.typeid_));
        const Goods* placed = bag.put(make(player, {item.typeid_, size, item.bind}));
        // What was laid so far stays in `bag`, so the caller must pass a copy that it can drop.
        if (!placed) return false;
        changes.push_back(*placed);
        item.num -= size;
    }
    return true;
}

bool Bag::lay(Player& player, Container& bag, const std::vector<config::Item>& items,
              std::vector<Goods>& changes) const {
    for (const auto& item : items) {
        if (absorbers_.contains(item.typeid_)) continue;
        // A type without a table row fails the whole list, just as a lack of room does.
        if (!gameconfig::itemVO().contains(item.typeid_) || !stack(player, bag, item, changes)) return false;
    }
    return true;
}

bool Bag::add(Player& player, const std::vector<config::Item>& items) {
    // `lay` works on this copy. On a false the copy is dropped, and the saved contents are
    // untouched.
    moxproto::p_bag_content trial = content(player);
    Container bag(trial);
    std::vector<Goods> changes;
    if (!lay(player, bag, items, changes)) return false;
    content(player) = trial;
    push(player, changes);
    // Absorbers run only once the rest has fitted, so a refused list adds no money, score or
    // stones either. When the whole list is absorbed, `changes` is empty and `push` sends nothing.
    for (const auto& item : items)
        if (const auto* absorb = findIn(absorbers_, item.typeid_)) (*absorb)(player, item.num);
    return true;
}

void Bag::addFitted(Player& player, const std::vector<config::Item>& items) {
    // The goods are not given in that case and no letter replaces them; only the log tells of it.
    if (!add(player, items)) logWarning("goods said to fit did not go into the bag of {}", player.name);
}

bool Bag::fits(Player& player, const std::vector<config::Item>& items, const std::vector<Taken>& taken) const {
    moxproto::p_bag_content trial = content(player);
    Container bag(trial);
    // Takes each entry out of the copy, stack by stack, as the real step would. Taking 70 of a
    // type held as 50 and 40 removes the first stack, which frees its cell, and leaves 20 in the
    // second.
    for (Taken each : taken) {
        while (each.num > 0) {
            const auto* held =
                each.id != 0 ? bag.find(each.id)
                             : findIf(bag.goods(), [&](const Goods& goods) { return goods.typeid_() == each.typeId; });
            // Goods that are missing end this entry without failing the check. Whether the role
            // holds what it is to give is for the caller to ask.
            if (!held) break;
            const int64_t out = std::min<int64_t>(each.num, held->num());
            if (out == held->num()) {
                bag.take(held->id());
            } else {
                bag.find(held->id())->set_num(held->num() - out);
            }
            each.num -= out;
        }
    }
    // The trial's goods are made with ids of their own; the next real ones take the same ids again.
    const int64_t made = player.counters["goods made"];
    std::vector<Goods> changes;
    const bool fit = lay(player, bag, items, changes);
    player.counters["goods made"] = made;
    return fit;
}

int Bag::giveOnce(Player& player, int64_t& taken, const std::vector<config::Item>& items, bool met) {
    // Any value but 0 counts as taken, and this is told first, even when the condition is no
    // longer met. `taken` is set only after `add` has succeeded, so a full bag leaves the reward
    // open.
    if (taken != 0) return ERR_ALREADY_FETCHED;
    if (!met) return ERR_CONDITION_NOT_MET;
    if (!add(player, items)) return ERR_BAG_POS_NOT_ENOUGH;
    taken = 1;
    return 0;
}

bool Bag::remove(Player& player, int64_t typeId, int64_t num) {
    // Besides refusing a partial removal, this ensures that the loop below finds a stack on every
    // pass, as it uses the search result without a check. A `num` of 0 succeeds and changes
    // nothing.
    if (count(player, typeId) < num) return false;
    if (typeId == ItemId::RECYCLE_STONE) {
        if (num > 0) addStones(player, -num);
        return true;
    }
    while (num > 0) {
        const Goods& first =
            *findIf(container(player).goods(), [&](const Goods& each) { return each.typeid_() == typeId; });
        // Worked out before `consume`, which may remove the stack that `first` refers to.
        const int taken = std::min<int64_t>(num, first.num());
        consume(player, first.id(), taken);
        num -= taken;
    }
    return true;
}

bool Bag::consume(Player& player, int64_t id, int num) {
    Goods* goods = container(player).find(id);
    if (!goods || num < 1 || num > goods->num()) return false;
    // A stack used up leaves its cell through `take` instead of staying there with a count of 0.
    if (num == goods->num()) return take(player, id).has_value();
    goods->set_num(goods->num() - num);
    push(player, {*goods});
    return true;
}

std::optional<Goods> Bag::take(Player& player, int64_t id) {
    auto taken = container(player).take(id);
    // Only the record sent to the client has its count set to 0; the goods returned keep theirs
    // for whoever receives them.
    if (taken) push(player, {gone(*taken)});
    return taken;
}

bool Bag::put(Player& player, Goods goods, int position) {
    // The goods may come from another role. Their id stays as it is, since every role numbers
    // within its own range.
    goods.set_roleid(player.id);
    const Goods* placed = container(player).put(std::move(goods), position);
    if (placed) push(player, {*placed});
    return placed;
}

void Bag::push(Player& player, const std::vector<Goods>& records) {
    // With no records there is neither a message nor a `changed`. Otherwise the client is told
    // before the listeners, whose own messages therefore come after the update.
    if (records.empty()) return;
    moxproto::m_goods_update_toc update;
    update.mutable_goods()->Add(records.begin(), records.end());
    player.send(update);
    changed.emit(player);
}

void Bag::list(Player& player, const moxproto::m_goods_inbag_list_tos& request) {
    moxproto::m_goods_inbag_list_toc reply;
    reply.set_bagid(request.bagid());
    *reply.mutable_goods() = content(player, request.bagid()).goods();
    player.send(reply);
}

void Bag::swap(Player& player, const moxproto::m_goods_swap_tos& request) {
    // An empty result means that the move was refused. Otherwise the first record goes into the
    // reply, and a second one too when two stacks changed places.
    const auto moved = container(player, request.bagid2()).swap(request.id1(), request.position2());
    moxproto::m_goods_swap_toc reply;
    reply.set_succ(!moved.empty());
    if (moved.empty()) reply.set_reason("无法移动到该位置");
    if (!moved.empty()) *reply.mutable_goods1() = moved[0];
    if (moved.size() >= 2) *reply.mutable_goods2() = moved[1];
    player.send(reply);
}

void Bag::tidy(Player& player, const moxproto::m_goods_tidy_tos& request) {
    // Tidying may move any stack, so the reply carries the whole contents rather than single
    // changes.
    container(player, request.bagid()).tidy();
    moxproto::m_goods_tidy_toc reply;
    reply.set_bagid(request.bagid());
    *reply.mutable_goods() = content(player, request.bagid()).goods();
    player.send(reply);
}

void Bag::divide(Player& player, const moxproto::m_goods_divide_tos& request) {
    using Reply = moxproto::m_goods_divide_toc;
    Container bag = container(player);
    Goods* whole = bag.find(request.id());
    if (!whole) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
    // The part must be smaller than the stack, so neither half ends up empty: 20 out of 50 leaves
    // 30 and 20, while 50 out of 50 is refused.
    if (request.num() < 1 || request.num() >= whole->num()) return refuse<Reply>(player, ERR_MATERIAL_NOT_ENOUGH);
    // The part is laid before the stack is reduced, so a bag without a free cell refuses with the
    // stack still whole. Both halves keep the same binding.
    const Goods* part = bag.put(make(player, {whole->typeid_(), request.num(), whole->bind()}), request.bagposition());
    if (!part) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);

    whole->set_num(whole->num() - request.num());
    Reply reply;
    *reply.mutable_goods1() = *whole;
    *reply.mutable_goods2() = *part;
    player.send(reply);
}

void Bag::destroy(Player& player, const moxproto::m_goods_destroy_tos& request) {
    moxproto::m_goods_destroy_toc reply;
    reply.set_id(request.id());
    // Takes from the container directly, not through `Bag::take`. The reply tells the client that
    // the goods are gone, and `changed` has to be emitted here because `push` does not run.
    reply.set_succ(container(player).take(request.id()).has_value());
    if (!reply.succ()) reply.set_reason("物品不存在");
    player.send(reply);
    changed.emit(player);
}

void Bag::extend(Player& player, const moxproto::m_item_extend_bag_tos& request) {
    using Reply = moxproto::m_item_extend_bag_toc;
    const int opened = container(player).opened();
    // Comparing with the cells still left, not adding to `opened`, keeps a huge request from
    // overflowing. At 300 opened cells every request is refused.
    if (request.extend_num() < 1 || request.extend_num() > MOST_CELLS - opened)
        return refuse<Reply>(player, ERR_MAX_LEVEL);

    int64_t gold = 0, items = 0;
    // Adds up the price cell by cell, as a request may cross groups: from 60 cells, 8 more cost
    // six times row 11 and twice row 12.
    for (int position = opened + 1; position <= opened + request.extend_num(); ++position) {
        const auto price = gameconfig::packLattice().at((position + CELLS_PER_PRICE - 1) / CELLS_PER_PRICE);
        gold += price.need_gold();
        items += price.needItem();
    }
    // Items pay for the whole request or for none of it. A role with 5 of the 6 items needed keeps
    // them and pays the full gold price. The cells open only after one of the two payments has
    // gone through.
    if (!remove(player, ItemId::BAG_EXTENSION, items)) {
        if (const int error = domain<Roles>().pay(player, MONEY_TYPE_BGOLD, gold)) return refuse<Reply>(player, error);
    }
    container(player).setOpened(opened + request.extend_num());
    Reply reply;
    reply.set_grid_number(container(player).opened());
    player.send(reply);
}

DEVSERVER_DOMAIN(Bag);

}  // namespace devserver
