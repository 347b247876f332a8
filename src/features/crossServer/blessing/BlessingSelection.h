#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/derived/CrossServer.h"
#include "game/items/GoodsModel.h"

/// The pieces of equipment offered to the time traveller for a blessing: at most three of one kind, in the order
/// chosen, and what they would cost and how likely they are to succeed. Two pieces are of one kind when the same
/// blessing takes them.
class BlessingSelection {
public:
    static constexpr size_t MOST = 3;

    /// The blessing that takes pieces of this item type.
    static std::optional<gameconfig::cross_devil_dealRow> dealOf(int64_t typeId);
    /// The pieces of the bag that some blessing takes.
    static GoodsList candidates();

    enum class Pick { Added, Ignored, Full };
    Pick pick(const GoodsPtr& piece);
    void remove(int64_t goodsId);
    /// Adds the pieces of the chosen kind among `offered` that are not chosen yet, up to three in all.
    void fillFrom(const GoodsList& offered);
    /// Drops the first chosen piece whose record reads empty; whether there was one.
    bool dropEmptied();
    void clear();

    const GoodsList& pieces() const { return pieces_; }
    bool contains(int64_t goodsId) const;
    bool empty() const { return pieces_.empty(); }
    /// Whether a piece of this type is of another kind than the last one picked.
    bool otherKind(int64_t typeId) const;

    /// The blessing of the chosen kind, once a piece has been picked.
    std::optional<gameconfig::cross_devil_dealRow> deal() const { return dealOf(selTypeId_); }
    /// In percentage points: what the pieces add, and the extra for their number.
    int64_t chance() const;
    int64_t extra() const;
    int64_t price() const;

private:
    GoodsList pieces_;
    /// The type of the last piece picked from the list, 0 when none.
    int64_t selTypeId_ = 0;
};
