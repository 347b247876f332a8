/*
 * Holds what the server last pushed about the event's menus and periods. Each push replaces the
 * whole of its part and then tells the listeners, and the icon and title are looked up by theme
 * when asked for, with a default for a theme that has no row.
 */
#include "features/events/hundredServer/BaiFuModel.h"

#include "proto/bf.pb.h"
#include "tables/baifu_icon.h"

namespace {

constexpr const char* DEFAULT_ICON = "mainui_baifu.png";
constexpr const char* DEFAULT_NAME = "百服活动";

}  // namespace

void BaiFuModel::setMenuList(const moxproto::m_bf_menu_info_toc& reply) {
    menulist_.clear();
    for (const auto& menu : reply.menu_list()) menulist_.push_back({menu.typeid_(), menu.name(), menu.desc()});
    notifyChanged();
}

int BaiFuModel::getBaiFuAllInfos(int64_t menuType) const {
    const auto found = std::ranges::find(menulist_, menuType, &BaiFuMenuEntry::typeid_);
    // For menus of types 5, 12, 12 the type 12 is found at offset 1 and gives 2.
    return found == menulist_.end() ? 0 : static_cast<int>(found - menulist_.begin()) + 1;
}

void BaiFuModel::updateBaiFuTime(const moxproto::m_bf_time_toc& reply) {
    times_.clear();
    open_ = false;
    openType_ = reply.icon_type();
    for (const auto& time : reply.bf_info()) {
        times_[time.id()] = {time.id(), time.start_time(), time.end_time(), time.is_open()};
        // Gathered from every record, not from the map: of two records with one id the later
        // replaces the earlier, yet an earlier one that runs still counts.
        open_ = open_ || time.is_open();
    }
    iconChanged.emit();
    notifyChanged();
}

const BaiFuTimeRecord* BaiFuModel::getBaiFuTimeInfoById(int64_t menuType) const {
    const auto found = times_.find(menuType);
    return found == times_.end() ? nullptr : &found->second;
}

std::string BaiFuModel::getOpenIcon() const {
    const auto row = gameconfig::baifu_icon().find(openType_);
    return row ? std::string(row->icon()) : DEFAULT_ICON;
}

std::string BaiFuModel::getOpenName() const {
    const auto row = gameconfig::baifu_icon().find(openType_);
    return row ? std::string(row->name()) : DEFAULT_NAME;
}
