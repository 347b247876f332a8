#pragma once

#include <algorithm>
#include <vector>

#include "config/CellValues.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/Container.h"
#include "proto/item.pb.h"

namespace devserver {

/// A role's main bag. Whatever changes it here is pushed to the client.
class Bag : public Domain {
public:
    using Absorber = std::function<void(Player&, int64_t amount)>;

    void init() override;
    void onCreate(Player& player) override;
    void onCreateVeteran(Player& player) override;
    /// Folds strengthening stones that an older save still keeps as goods, in the bag or the warehouse, into the
    /// role's count.
    void onEnterGame(Player& player) override;

    /// The saved contents of any container of the role; a new one has no opened cells.
    static moxproto::p_bag_content& content(Player& player, int bagId = 1);
    static Container container(Player& player, int bagId = 1) { return Container(content(player, bagId)); }
    /// New goods with an id of their own, in no container yet.
    static Goods make(Player& player, const config::Item& item);

    /// How many of a type the role holds. Strengthening stones are the role's own count (`strong`), never goods:
    /// `add` adds to it, and `count` and `remove` read and spend it, wherever the stones come from or go.
    static int64_t count(Player& player, int64_t typeId);
    /// Adds all of them, stacking where it can, or none when they do not fit. A caller decides what a false means:
    /// a refusal before anything is taken, a letter (`Letters::giveOrSend`), or `addFitted` for goods known to fit.
    [[nodiscard]] bool add(Player& player, const std::vector<config::Item>& items);
    [[nodiscard]] bool add(Player& player, int64_t typeId, int64_t num = 1, bool bind = false) {
        return add(player, {config::Item{typeId, num, bind}});
    }
    /// What a step takes out of the bag before it adds: `num` of the stack `id`, or, with no id, `num` of the type
    /// `typeId` as `remove` takes them.
    struct Taken {
        int64_t id = 0;
        int64_t typeId = 0;
        int64_t num = 1;
    };
    /// The whole stacks of those goods ids that the bag holds, each once: what a recycle of them takes out.
    template <class Ids>
    static std::vector<Taken> wholeStacks(Player& player, const Ids& ids) {
        std::vector<Taken> stacks;
        for (const int64_t id : ids) {
            const Goods* goods = container(player).find(id);
            const bool listed = std::ranges::any_of(stacks, [id](const Taken& each) { return each.id == id; });
            if (goods && !listed) stacks.push_back({.id = id, .num = goods->num()});
        }
        return stacks;
    }
    /// Adds goods known to fit: `fits` has just said so in the same step, or the bag's free cells are counted to hold
    /// them (what a ready-made role starts with, a developer's kit). That they do not is the caller's fault, logged.
    void addFitted(Player& player, const std::vector<config::Item>& items);
    void addFitted(Player& player, int64_t typeId, int64_t num = 1, bool bind = false) {
        addFitted(player, {config::Item{typeId, num, bind}});
    }
    /// Whether `add` would take all of `items` once `taken` is out, changing nothing. A step that takes and gives
    /// asks it before it takes anything, since what it takes may free the cells that what it gives needs.
    bool fits(Player& player, const std::vector<config::Item>& items, const std::vector<Taken>& taken = {}) const;
    /// The one step of a reward that a role may take once (a day, a week or for good, as `taken` counts): refused with
    /// ERR_ALREADY_FETCHED once taken, ERR_CONDITION_NOT_MET while not `met`, and ERR_BAG_POS_NOT_ENOUGH, counting
    /// nothing, when the bag has no room for all of `items`; else they are in the bag and `taken` is 1. Returns the
    /// reply's error code, 0 once given.
    int giveOnce(Player& player, int64_t& taken, const std::vector<config::Item>& items, bool met = true);
    /// Removes that many of a type, or none when the role holds fewer.
    bool remove(Player& player, int64_t typeId, int64_t num);
    /// Removes that many of one stack.
    bool consume(Player& player, int64_t id, int num);
    /// Takes one whole stack out, for another container or another role.
    std::optional<Goods> take(Player& player, int64_t id);
    /// Lays existing goods into a cell, the first free one for 0. False when there is no room.
    bool put(Player& player, Goods goods, int position = 0);
    /// Tells the client of records that were changed in place.
    void push(Player& player, const std::vector<Goods>& records);

    /// For an item that never lies in the bag, such as money or a score: `add` hands it to `absorber`.
    void absorb(int64_t typeId, Absorber absorber) { absorbers_[typeId] = std::move(absorber); }

    /// Whether goods hold, beside their own record, something bound that a domain keeps for them (a stone on a
    /// piece): such goods are as bound as their record's flag would make them.
    using HoldsBound = std::function<bool(const Player&, const Goods&)>;
    void holdsBoundToo(HoldsBound test) { holdsBound_.push_back(std::move(test)); }
    /// Whether the goods must stay with the role: bound themselves, or holding something bound.
    bool isBound(const Player& player, const Goods& goods) const {
        return goods.bind() || std::ranges::any_of(holdsBound_, [&](const auto& test) { return test(player, goods); });
    }

    Signal<Player&> changed;

private:
    void list(Player& player, const moxproto::m_goods_inbag_list_tos& request);
    void swap(Player& player, const moxproto::m_goods_swap_tos& request);
    void tidy(Player& player, const moxproto::m_goods_tidy_tos& request);
    void divide(Player& player, const moxproto::m_goods_divide_tos& request);
    void destroy(Player& player, const moxproto::m_goods_destroy_tos& request);
    void extend(Player& player, const moxproto::m_item_extend_bag_tos& request);

    static bool stack(Player& player, Container& bag, config::Item item, std::vector<Goods>& changes);
    /// Lays into `bag` all of `items` that lie in a bag (the absorbed ones are left to the caller); false when one
    /// does not fit.
    bool lay(Player& player, Container& bag, const std::vector<config::Item>& items, std::vector<Goods>& changes) const;

    void addStones(Player& player, int64_t stones);

    std::map<int64_t, Absorber> absorbers_;
    std::vector<HoldsBound> holdsBound_;
};

}  // namespace devserver
