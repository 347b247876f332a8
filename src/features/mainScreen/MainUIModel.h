#pragma once

#include <set>

#include "config/ActIconConstant.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/IconFloors.h"
#include "features/mainScreen/MainUIEvents.h"
#include "proto/main_ui.pb.h"
#include "proto/role.pb.h"
#include "ui/model/BaseModel.h"

namespace gameconfig {
class funcIconsRow;
}

enum PushType : int {
    PUSH_TYPE_MAIL = 1,
    PUSH_TYPE_GODWAR_FIELD = 2,
    PUSH_TYPE_SKY_REDPACKET = 3,
    PUSH_TYPE_BAG_FULL = 4,
    PUSH_TYPE_MEDICINE = 5,
    PUSH_TYPE_EXP_BEAD = 6,
    PUSH_TYPE_TEAM_SUMMON = 13,
    PUSH_TYPE_FAMILY_SUMMON = 14,
    PUSH_TYPE_COMPOSE = 16,
    PUSH_TYPE_GOD_OF_WAR = 17,
    PUSH_TYPE_REBATE = 20,
};

/// A call to action on the push strip.
struct MainUIPush {
    int type = 0;
    std::function<void()> callback;
};

/// Whether any button of a function bar has a dot.
struct NoticeSummary {
    bool isHaveNotice = false;
    std::string noticeKey;
};

/// What the main screen shows and many features ask: activity switches, the role's buffs, pushes.
class MainUIModel : public BaseModel, public Singleton<MainUIModel> {
public:
    MainUIModel();
    ~MainUIModel() override;

    /// The world level stands among the buffs under this id while it is active.
    static constexpr int64_t WORLD_LEVEL_BUFF_ID = 200001;

    // --- Activity switches
    Field<std::map<int64_t, int>> icon_list;
    /// ICON_STATUS_ON or anything else; 0 for an id that the server has not named.
    int getIconStatusById(int64_t iconId) const { return valueOr(*icon_list, iconId); }
    bool isIconOn(int64_t iconId) const { return getIconStatusById(iconId) == ICON_STATUS_ON; }
    void onSaveIconList(const moxproto::m_icon_list_toc& message);
    void onIconSwitch(const moxproto::m_icon_switch_toc& message);
    void onIconListSwitch(const moxproto::m_icon_switch_list_toc& message);
    void setSeverContorIcon(const moxproto::m_role2_popups_toc& message);
    bool getSeverContorIconState(int64_t iconId) const { return contains(severContorIcon_, iconId); }

    // --- Icon entries
    const IconList& getRightTopConfigByFloor(int floor) const;
    /// Only those that are open now.
    IconList getRightTopConfigByFloor2(int floor) const;
    const MainUIIconEntry* getRightTopConfigByFloorWeight(int floor, int64_t weight) const;
    const MainUIIconEntry* getSystemRightTopConfigByKey(std::string_view key) const;
    /// The open entries of every floor.
    std::map<int, IconList> getTopSystemOpenConfig() const;
    static const std::vector<gameconfig::funcIconsRow>& getBottomSystemOpenConfig();
    static const std::map<int64_t, LeftIconEntry>& getLeftActIconConfig() { return MainUIConfig::getInstance().left; }
    bool getLightonClicked(const std::string& key) const { return valueOr(lighton_clicked_, key); }
    void setLightonClicked(const std::string& key, bool clicked) { lighton_clicked_[key] = clicked; }

    // --- Buffs
    /// The server's list, without the world level.
    Field<BuffMap> p_actor_buffs;
    void updateActorBuffs(const google::protobuf::RepeatedPtrField<moxproto::p_actor_buf>& buffs);
    /// With the world level.
    BuffMap getActorBuffs() const;
    std::vector<moxproto::p_actor_buf> getActorBuffsByType(int64_t buffType) const;
    bool CheckRoleBuff(int64_t buffId) const;
    /// The magic shield.
    bool hasMoFaDunBuff() const;
    /// Ginseng.
    bool hasWanNianRenSenBuff() const;
    /// The last soul-artifact buff seen; it stays when the buff ends.
    const moxproto::p_actor_buf& getHorcruxBuff() const { return horcruxBuff_; }
    void setWorldLevel(const moxproto::m_role2_world_lv_info_toc& message) { worldbuffer_ = message; }
    const moxproto::m_role2_world_lv_info_toc& getWorldLevel() const { return worldbuffer_; }

    // --- The blacklisted roles of the last search
    void setKilledRoleName(const moxproto::m_search_around_info_toc& message);
    const moxproto::m_search_around_info_toc& getKilledRoleName() const { return killedRoleMenu_; }
    Signal<> updataMykilledRoleData;

    // --- The current map
    static bool isInFuben();
    static bool isKuaFuMap();
    /// The player may choose the PK mode here.
    static bool isInPKModeMap();

    // --- Pushes: at most one of a type, in the order in which they are shown
    const std::vector<MainUIPush>& getPushList() const { return pushList_; }
    void addPush(MainUIPush push);
    void removePush(int type) { removePushDict({type}); }
    void removePushDict(const std::set<int>& types);

    // --- The frame
    /// The state that the screen is laid out for.
    int getMainUIState() const { return mainUIState_; }
    void setMainUIState(int state) { mainUIState_ = state; }
    void setMissonViewVisible(bool shown) { missonViewVisible.set(shown, true); }
    bool isMissonViewVisible() const { return *missonViewVisible; }
    Field<bool> missonViewVisible;
    /// The activity icons give way to the instance buttons.
    bool isHideActIcon = false;
    /// The activity area is folded away.
    bool isHideActivityView = false;
    /// Puts the quest tracker at its place, or away.
    void setMisPanelVisible(bool shown) { misPanelVisibleAsked.emit(shown); }
    Signal<bool> misPanelVisibleAsked;

    static FuncNotice getFuncRedNotice(const std::string& key) { return FuncNotices::get(key); }
    Signal<const NoticeSummary&> bottomHaveRedDot;

    // --- News that other features send to the main screen's views
    Signal<bool /*renewed*/> strongerNotice;
    Signal<> familyIconRedPointTips, godOfWarIconOpened, leiJiLianChongNotice, sq_score_change, guideOpenMapPanel;

private:
    void doUpdateIconList(std::map<int64_t, int> switches);

    mutable std::optional<IconFloors> floors_;
    std::vector<int64_t> severContorIcon_;
    std::map<std::string, bool> lighton_clicked_;
    moxproto::p_actor_buf horcruxBuff_;
    moxproto::m_role2_world_lv_info_toc worldbuffer_;
    moxproto::m_search_around_info_toc killedRoleMenu_;
    std::vector<MainUIPush> pushList_;
    int mainUIState_ = MAINUI_STATE_NORMAL;
};
