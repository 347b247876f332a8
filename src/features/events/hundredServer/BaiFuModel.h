#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_bf_menu_info_toc;
class m_bf_time_toc;
}  // namespace moxproto

/// The types of the menus, the sub-activities of the hundred-server event, as the server numbers them.
namespace BaiFuMenuType {
inline constexpr int64_t LOGIN = 1, DOUBLE = 2, HONG_BAO = 3, GONG_CHENG = 4, BOSS = 5, WA_BAO = 6, JI_ZI = 7,
                         FENG_MO_LING = 8, PER_DAY_RECHARGE = 9, LOTTERY = 10, RECHARGE_RANK = 11, KEEP_PAYS = 12,
                         HOT_SELL = 15, NOBILITY = 99;
}

struct BaiFuMenuEntry {
    int64_t typeid_ = 0;
    std::string name;
    std::string desc;  ///< rich text of the server
};

struct BaiFuTimeRecord {
    int64_t id = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    bool is_open = false;
};

/// The hundred-server event "百服活动": its menus, the period of each, whether any runs and the theme of its icon.
class BaiFuModel : public BaseModel, public Singleton<BaiFuModel> {
public:
    void setMenuList(const moxproto::m_bf_menu_info_toc& reply);
    const std::vector<BaiFuMenuEntry>& getMenuList() const { return menulist_; }
    /// The place, from 1, of the first menu of that type; 0 when none is.
    int getBaiFuAllInfos(int64_t menuType) const;

    void updateBaiFuTime(const moxproto::m_bf_time_toc& reply);
    /// Null for a menu without a period.
    const BaiFuTimeRecord* getBaiFuTimeInfoById(int64_t menuType) const;
    /// While any menu of the last period push runs.
    bool isBaiFuOpen() const { return open_; }
    /// The picture of the main-screen icon in its atlas, by the theme.
    std::string getOpenIcon() const;
    /// The title of the hall, by the theme.
    std::string getOpenName() const;

    /// "icon_change": after each period push.
    Signal<> iconChanged;

private:
    std::vector<BaiFuMenuEntry> menulist_;
    std::map<int64_t, BaiFuTimeRecord> times_;
    bool open_ = false;
    int64_t openType_ = 1;
};
