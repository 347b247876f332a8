/*
 * Holds the latest sale record and the main-screen badge flag, and emits after storing. Item
 * badges come from a map that is filled from the design table on the first lookup.
 */
#include "features/events/juhuasuan/JuHuaSuanModel.h"

#include <fmt/format.h>

namespace {

// Goods 5, type 22 and index 1 give "5_22_1"; the separators keep it apart from 52, 2, 1.
std::string keyOf(int64_t goodsId, int64_t typeId, int64_t index) {
    return fmt::format("{}_{}_{}", goodsId, typeId, index);
}

}  // namespace

void JuHuaSuanModel::setData(const moxproto::m_zhigou_juhuasuan_info_toc& record) {
    data_ = record;
    datainfo_change.emit();
}

std::optional<gameconfig::zhigou_juhuasuan_iconRow> JuHuaSuanModel::getIconConfig(int64_t goodsId, int64_t typeId,
                                                                                  int64_t index) {
    if (!isConfigInit_) {
        for (const auto& row : gameconfig::zhigou_juhuasuan_icon())
            iconconfigs_.insert_or_assign(keyOf(row.id(), row.typeid_(), row.index()), row);
        isConfigInit_ = true;
    }
    const auto found = iconconfigs_.find(keyOf(goodsId, typeId, index));
    return found == iconconfigs_.end() ? std::nullopt : std::optional(found->second);
}

void JuHuaSuanModel::setRedPoint(bool shown) {
    // Setting the same value again emits nothing.
    if (shown == isRedPoint_) return;
    isRedPoint_ = shown;
    data_redpoint_change.emit();
}
