/*
 * Works directly on the saved bag record, where a cell is no more than the position field of some
 * goods and is free when no record names it. Looking up, placing and swapping therefore scan the
 * records, and tidying empties the list and rebuilds it through the same placing step.
 */
#include "devserver/domains/Container.h"

#include "base/Containers.h"
#include "tables/itemVO.h"

namespace devserver {

Goods* Container::find(int64_t id) const {
    return findIf(*content_.mutable_goods(), [id](const Goods& each) { return each.id() == id; });
}

Goods* Container::at(int position) const {
    return findIf(*content_.mutable_goods(), [position](const Goods& each) { return each.position() == position; });
}

int Container::firstFreeCell() const {
    std::vector<bool> taken(opened() + 1);
    // Cells count from 1, so slot 0 is spare. Goods beyond the opened cells make this throw.
    for (const Goods& each : goods()) taken.at(each.position()) = true;
    for (int position = 1; position <= opened(); ++position) {
        if (!taken[position]) return position;
    }
    return 0;
}

int64_t Container::count(int64_t typeId) const {
    int64_t total = 0;
    for (const Goods& each : goods()) total += each.typeid_() == typeId ? each.num() : 0;
    return total;
}

Goods* Container::put(Goods goods, int position) {
    if (position == 0) position = firstFreeCell();
    if (position < 1 || position > opened() || at(position)) return nullptr;
    goods.set_bagid(content_.bag_id());
    goods.set_position(position);
    goods.set_loadposition(0);
    return &(*content_.add_goods() = std::move(goods));
}

std::optional<Goods> Container::take(int64_t id) {
    const auto found = std::ranges::find(goods(), id, &Goods::id);
    if (found == goods().end()) return std::nullopt;
    Goods taken = *found;
    content_.mutable_goods()->erase(found);
    return taken;
}

std::vector<Goods> Container::swap(int64_t id, int position) {
    Goods* moved = find(id);
    if (!moved || position < 1 || position > opened()) return {};
    Goods* other = at(position);
    // The other goods get the old cell before it is overwritten. Goods moved to their own cell
    // stay there and give one record.
    if (other) other->set_position(moved->position());
    moved->set_position(position);
    if (other && other != moved) return {*moved, *other};
    return {*moved};
}

void Container::tidy() {
    std::vector<Goods> sorted(goods().begin(), goods().end());
    // Sorting brings stacks of one type and binding together, so joining need only look at the
    // last stack laid. With a maximum of 99, stacks of 60 and 50 become 99 and 11.
    std::ranges::sort(
        sorted, {}, [](const Goods& each) { return std::tuple(each.type(), each.typeid_(), each.bind(), each.id()); });
    content_.clear_goods();
    Goods* last = nullptr;
    for (Goods& each : sorted) {
        if (const int joined = last ? std::min(each.num(), roomIn(*last, each)) : 0) {
            last->set_num(last->num() + joined);
            each.set_num(each.num() - joined);
        }
        // Goods used up by joining are dropped; the rest take the next cell in order, from 1.
        if (each.num() > 0) last = put(std::move(each), goods().size() + 1);
    }
}

int Container::roomIn(const Goods& stack, const Goods& added) {
    const bool alike = stack.typeid_() == added.typeid_() && stack.bind() == added.bind();
    // A stack above the maximum has room for 0, not a negative number.
    return alike ? std::max(0, maxStack(stack.typeid_()) - stack.num()) : 0;
}

int Container::maxStack(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    // A type without a row, or with a maximum below 1, does not stack.
    return row ? std::max<int>(1, row->maxStack()) : 1;
}

}  // namespace devserver
