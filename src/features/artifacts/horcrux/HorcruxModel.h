#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Signal.h"
#include "base/Singleton.h"
#include "game/items/SoulArtifactElements.h"
#include "tables/hunqiBasic.h"
#include "tables/hunqiVO.h"
#include "tables/hunqi_up.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class p_hunqi;
class m_hunqi_info_toc;
class m_hunqi_depot_info_toc;
class m_hunqi_equip_toc;
class m_hunqi_hole_info_toc;
}  // namespace moxproto

/// One soul artifact of the role, as the server reports it; an album entry or a type not owned has only its type.
struct SoulArtifactRecord {
    int64_t typeid_ = 0;       ///< the artifact's item type, the key of every lookup
    int type = 0;              ///< its item kind, 142 to 146
    std::string name;          ///< the sharer's name: another player's text
    int reinforce_result = 0;  ///< the level
    int64_t exp = 0;           ///< cultivation experience inside the level
    int wuxing = 0;            ///< element 1 to 5
    bool bind = false;
    int loadposition = 0;     ///< the hole while worn, 0 in the depot
    bool isEquip = false;     ///< set by the combined list
    bool isNotLight = false;  ///< a type of the book that the role does not own

    static SoulArtifactRecord from(const moxproto::p_hunqi& message);
    static SoulArtifactRecord placeholder(int64_t typeId);
    bool empty() const { return typeid_ == 0; }
};
using SoulArtifacts = std::vector<SoulArtifactRecord>;

struct SoulArtifactHole {
    int position = 0;  ///< the hole's id in requests
    bool is_open = false;
};

struct SoulArtifactHoleInfo {
    bool is_succ = false;
    int type = 0;                             ///< 1 a query, 2 an opening
    std::vector<SoulArtifactHole> hole_info;  ///< entry n is hole n
    int64_t unlock_times = 0;                 ///< openings left today
};

/// An element bonus: its words and colour.
struct ElementBonus {
    std::string text;
    Color color;
};

/// The role's soul artifacts: the worn ones in their holes, the depot, the holes, today's cultivations, and the
/// panel's shared state (tab, search, reset selection). It sends nothing; the controller fills it.
class HorcruxModel : public BaseModel, public Singleton<HorcruxModel> {
public:
    static constexpr int HUNQI_TYPE_GONG = 142, HUNQI_TYPE_FANG = 143, HUNQI_TYPE_FU = 144, HUNQI_TYPE_ZU = 145,
                         HUNQI_TYPE_HUI = 146;
    static constexpr std::array<int, 5> HUQI_TYPE = {HUNQI_TYPE_GONG, HUNQI_TYPE_FANG, HUNQI_TYPE_FU, HUNQI_TYPE_ZU,
                                                     HUNQI_TYPE_HUI};
    /// Element names by element number 1 to 5.
    static constexpr std::array<const char*, 5> WUHANG_NAME = {"金", "木", "水", "火", "土"};
    static constexpr int HOLES = 8;
    static constexpr int GRID_COLUMNS = 5, GRID_ROWS = 10;
    /// The row of `functionopenday` that opens the feature.
    static constexpr int64_t OPEN_SYSTEM = 11;
    /// The panel's tabs, and the tab of the share view, which reuses the panel's grid.
    static constexpr int HORCRUX_TAB_HUNT = 1, HORCRUX_TAB_WEAR = 2, HORCRUX_TAB_CULTIVATE = 3, HORCRUX_TAB_ALBUM = 4,
                         HORCRUX_TAB_SHARE = 6;
    /// Guide keys: the wear pointer and the cultivation pointer.
    static constexpr int GUIDE_WEAR = 2, GUIDE_CULTIVATE = 3;

    // --- Lookups of the tables
    static std::optional<gameconfig::hunqi_upRow> getHunqiUpInfo(int64_t typeId, int64_t level = 0);
    static bool isHunQiType(int64_t kind);
    static int64_t getCurHunQiPower(const SoulArtifactRecord& record);
    static std::string getCurHunQiEvaluat(int64_t typeId, int64_t element);
    static ElementBonus getHunQiJiaCheng(const SoulArtifactRecord& record);
    /// The settings row; every setting of the feature is read there.
    static gameconfig::hunqiBasicRow settings();
    /// The element's name, or "" outside 1 to 5.
    static std::string elementName(int64_t element);
    static int64_t maxLevel(int64_t typeId);
    /// The item kind of a type, from the item table.
    static int kindOf(int64_t typeId);
    /// Whether a precedes b: class-free types, then the role's class, then type id or lower class.
    static bool compareByClass(int64_t a, int64_t b);
    static int64_t getHorcruxGridNum() { return GRID_COLUMNS * GRID_ROWS; }

    // --- What the role owns
    bool hasLoadedHunQi(int64_t typeId) const;
    bool hasHunQi(int64_t typeId) const;
    /// The record of that type, or an empty one.
    SoulArtifactRecord getHorcruxInfo(int64_t typeId) const;
    int64_t getHaveHunQiNum() const;
    std::map<int, SoulArtifactRecord> getEquipByPositionIndex() const;
    /// The first open hole that `byPosition` holds an entry for.
    std::optional<int> getDefaultHole(const std::map<int, SoulArtifactRecord>& byPosition) const;

    // --- Kept records
    void setHunQiInfo(const moxproto::m_hunqi_info_toc& reply);
    const SoulArtifacts& getHunQiInfo() const { return worn_; }
    void setHunQiDepotInfo(const moxproto::m_hunqi_depot_info_toc& reply);
    /// Absent until the first depot reply.
    const std::optional<SoulArtifacts>& getHunQiDepotInfo() const { return depot_; }
    /// A hunted artifact; nothing while no depot reply is held.
    void addHunQiDepotInfo(const SoulArtifactRecord& record);
    /// Moves the artifact of a put-on or take-off reply between the lists.
    void changHunQiInfo(int type, const SoulArtifactRecord& record);
    /// Sets the level and experience of the worn and the depot record of that type.
    void changeLevel(int64_t typeId, int level, int64_t exp);
    /// Sets the element of the worn artifact of that type.
    void changeElement(int64_t typeId, int element);
    void setHunQiHoleInfo(SoulArtifactHoleInfo info);
    void setHunQiLeftTimes(int64_t times);
    const std::optional<SoulArtifactHoleInfo>& getHunQiHoleInfo() const { return holes_; }
    void setLeftRefineTimes(int64_t times);
    int64_t getLeftRefineTimes() const { return leftRefineTimes_; }
    void setHorcruxShareData(SoulArtifacts list);
    const SoulArtifacts& getHorcruxShareData() const { return shareList_; }

    // --- Derived lists
    SoulArtifacts getTotalHunqiInfo() const;
    /// A place in the combined list, counted from 1.
    int getSelectIndex() const;
    const std::vector<gameconfig::hunqiVORow>& getAllHunqiInfo();
    void initTypeHunQiInfo();
    SoulArtifacts getHunQiTypeTab(int kind) const;
    SoulArtifacts getSearchList(int tab) const;

    // --- The panel's shared state
    void setTabIdx(int tab) { tab_ = tab; }
    int getTabIdx() const { return tab_; }
    void setSearchText(std::string text) { searchText_ = std::move(text); }
    const std::string& getSearchText() const { return searchText_; }
    void setResetState(bool on) { resetMode_ = on; }
    bool getResetState() const { return resetMode_; }
    /// Flips the selection of a type and gives the new state.
    bool updateResetTbl(int64_t typeId);
    bool isInResetTbl(int64_t typeId) const;
    void clearResetTbl() { resetSet_.clear(); }
    std::vector<int64_t> getResetList() const;

    // --- Guide flags, per role in the settings store
    static void setGuideTagByKey(int key);
    static int64_t getGuideTagByKey(int key);

    // --- Red dots
    bool isWearNotice() const;
    bool isLianHunNotice() const;
    bool isNoticeByIndex(int index) const;
    bool isNotice() const;

    /// The red dots of the feature may have changed ("strongerNotice").
    Signal<> strongerNotice;
    /// Today's cultivations left changed.
    Signal<> leftRefineTimes;

private:
    void announceStronger() { strongerNotice.emit(); }

    SoulArtifacts worn_;
    std::optional<SoulArtifacts> depot_;
    std::optional<SoulArtifactHoleInfo> holes_;
    std::map<int, SoulArtifacts> catalogue_;
    SoulArtifacts shareList_;
    bool resetMode_ = false;
    std::map<int64_t, bool> resetSet_;
    int tab_ = 1;
    std::string searchText_;
    int64_t leftRefineTimes_ = 0;
    std::optional<std::vector<gameconfig::hunqiVORow>> album_;
};
