/*
 * Decides whether the verification's icon is offered and reads its reward from the tables. The
 * status rises to 1 once and is combined with level and channel at each question.
 */
#include "features/welfare/collectInfo/CollectInfoModel.h"

#include <algorithm>

#include "config/derived/Icons.h"
#include "game/role/RoleModel.h"
#include "proto/kefu.pb.h"
#include "runtime/state/DataGlobal.h"
#include "tables/kefu_info.h"

namespace {

/// The channels that offer the verification.
constexpr const char* CHANNELS[] = {"debug", "58dok_58dok_dosk2"};

}  // namespace

void CollectInfoModel::setOpenStatus(const moxproto::m_kefu_info_toc& reply) {
    // A phone of 0 means that no number is bound; any other value leaves the status as it was.
    if (reply.phone() == 0) openStatus_ = 1;
}

int CollectInfoModel::getOpenStatus() const {
    const auto row = gameconfig::activityIconsByKey().find(ICON_KEY);
    // Without a row, or without a level in it, the icon opens from level 1.
    const int64_t openLevel = row ? row->openlv().value_or(1) : 1;
    const auto& channel = dataGlobal().gamePlatForm;
    const bool offered = std::ranges::any_of(CHANNELS, [&channel](const char* name) { return channel == name; });
    return myRole().level() >= openLevel && openStatus_ == 1 && offered ? 1 : 0;
}

ItemList CollectInfoModel::reward() {
    const auto row = gameconfig::kefu_info().find(PHONE_REWARD_ROW);
    ItemList items = row ? ItemList(row->items()) : ItemList{};
    for (auto& item : items) item.bind = true;  // the reward is bound to the role
    return items;
}
