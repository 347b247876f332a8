#pragma once

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"
#include "ui/model/BaseModel.h"

/// The arsenal of beast-soul pieces, worn at 921 to 930. The server keeps every piece's level, stone and suit; the
/// model only passes on that an upgrade or a stone change went through, and gathers the lists its tabs show.
class ArsenalModel : public BaseModel, public Singleton<ArsenalModel> {
public:
    static constexpr int64_t FIRST_POSITION = 921, LAST_POSITION = 930;
    static constexpr size_t LEAST_ENTRIES = 20;

    /// A stone went in or came out; the piece's new record.
    Signal<const RecordPtr&> update_stone_info;
    /// An upgrade went through.
    Signal<> update_upgrade_info;

    void updateStoneInfo(const RecordPtr& record) const { update_stone_info.emit(record); }
    void updateUpgradeInfo() const { update_upgrade_info.emit(); }

    /// The tier, level and server day of the system; the first that fails shows its tip when asked to.
    static bool isSystemOpen(bool showTip);
    /// The worn pieces in position order, then the bag's, then empty entries up to 20.
    static GoodsList pieceList();
    /// The bag's stones, then empty entries up to 20.
    static GoodsList stoneList();
    /// A piece's level, 1 when it has none.
    static int64_t levelOf(const GoodsModel& piece);
};
