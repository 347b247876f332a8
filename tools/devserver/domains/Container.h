#pragma once

#include <optional>
#include <vector>

#include "proto/goods.pb.h"

namespace devserver {

using Goods = moxproto::p_goods;

/// The rules of cells and stacks, over the saved contents of a bag or a warehouse. It tells no client anything.
/// A pointer that it gives out lasts until those goods are taken.
class Container {
public:
    explicit Container(moxproto::p_bag_content& content) : content_(content) {}

    int opened() const { return content_.grid_number(); }
    void setOpened(int cells) { content_.set_grid_number(cells); }
    const google::protobuf::RepeatedPtrField<Goods>& goods() const { return content_.goods(); }
    Goods* find(int64_t id) const;
    Goods* at(int position) const;
    int freeCells() const { return opened() - content_.goods_size(); }
    /// 0 when it is full.
    int firstFreeCell() const;
    int64_t count(int64_t typeId) const;

    /// Lays the goods as they are into a cell, the first free one for 0. Null when there is no such free cell.
    Goods* put(Goods goods, int position = 0);
    std::optional<Goods> take(int64_t id);
    /// Moves goods to a cell, changing places with what lies there. Gives the records that changed; none if it cannot.
    std::vector<Goods> swap(int64_t id, int position);
    /// Joins stacks, sorts, and closes the gaps.
    void tidy();

    /// How many more of `added` the stack can take.
    static int roomIn(const Goods& stack, const Goods& added);
    static int maxStack(int64_t typeId);

private:
    moxproto::p_bag_content& content_;
};

}  // namespace devserver
