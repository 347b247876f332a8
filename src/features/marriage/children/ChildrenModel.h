#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "game/animation/RoleSkin.h"
#include "game/items/GoodsModel.h"
#include "proto/children.pb.h"
#include "tables/children_quality.h"
#include "tables/children_skill_hole.h"
#include "tables/children_skill_learn.h"
#include "tables/children_upgrade_talent.h"
#include "ui/model/BaseModel.h"

using ChildRecord = moxproto::p_children;
using ChildSkillRecord = moxproto::p_children_skill;
using BirthCandidate = moxproto::p_children_birth;

/// One wear position of a child.
struct ChildWearPosition {
    int loadposition;
    const char* name;
};

/// The children as the server last sent them, the candidates of a birth, the equipment energy, the grids of bag
/// items that the children's panels show, and the rules of the children's tables.
class ChildrenModel : public BaseModel, public Singleton<ChildrenModel> {
public:
    /// How a single child's new record came.
    enum class Change { Experience = 1, Level = 2, Talent = 3 };
    static constexpr int SKILL_BOOK_KIND = 399;

    Field<moxproto::m_children_info_toc> children_info;
    Field<std::vector<BirthCandidate>> bornList;
    Field<std::vector<moxproto::p_children_equip_exp>> zhulinzhi;
    /// The child that a single-child change concerns, or none when the list did not hold it.
    Signal<std::optional<ChildRecord>> childChanged;
    Field<std::vector<GoodsPtr>> equipGridList, fenjieGridList, skillGridList;
    Field<GoodsPtr> selectFenJieData;
    /// The skill book chosen in the skills page, or none.
    Field<GoodsPtr> curSkillBookItem;
    /// The child that the children panel shows, 0 while it is closed.
    Field<int64_t> curSelectChildren;

    void setChildrenInfo(const moxproto::m_children_info_toc& reply);
    const auto& getChildrenList() const { return children_info->children_list(); }
    const ChildRecord* getChildrenDataByID(int64_t childId) const;
    void setOneChildrenInfo(const ChildRecord& record, Change change, int64_t amount);
    /// The first child has the experience that its level needs.
    bool isChildUpgrade() const;

    void setChildrenSkill(int64_t childId, const ChildSkillRecord& skill);
    void delChildrenSkill(int64_t childId, const ChildSkillRecord& skill);
    void setChildrenSkillHole(int64_t childId, int holes);
    const ChildSkillRecord* getSkillInfoByHole(int64_t childId, int hole) const;
    int getChildrenSkillHoleNum(int64_t childId) const;

    static const std::vector<ChildWearPosition>& getLoadpositionConfig();
    static std::string getNameByPosition(int loadposition);
    /// The goods worn there, or an empty record of that position. From the marriage's copy of the list if asked.
    moxproto::p_goods getPgoodsByLoadposition(int64_t childId, int loadposition, bool fromMarriage = false) const;
    /// Replaces the child's record after an item went on or off, and has the bag's cells redraw.
    void loadEquip(const ChildRecord& record);
    static RoleSkin getChildrenSkin(int64_t childId, bool fromMarriage = false);
    static RoleSkin getChildrenDefaultSkin();

    /// The child-equipment items of the bag, best colour first.
    static GoodsList getChildrenEquipListInBag();
    void setEquipViewGridData();
    void setFenJieData();
    void setSkillGridData();

    // The tables.
    static int getMaxChildrenNum();
    /// Of the n-th child, counted from 1; none beyond the last.
    static std::optional<int64_t> getNeedAiyizhi(int n);
    static int64_t getFefreshGold();
    static int getMaxZizhi();
    static std::optional<gameconfig::children_qualityRow> getDatasByZizhi(int grade);
    /// Hp, attack and defence at birth.
    static std::vector<int64_t> getValueByZizhi(int grade);
    static int64_t getMaxWuxing();
    static int64_t getMinWuxingByZizhi(int grade);
    static std::optional<gameconfig::children_qualityRow> getZizhiDataByWuxing(int64_t talent);
    static std::optional<gameconfig::children_upgrade_talentRow> getLevelupDataByWuxing(int64_t talent);
    /// Per grade: full below the talent's, its share within its own, empty above; empty for a talent of no grade.
    static std::vector<double> getWuxingProgress(int64_t talent);
    static std::vector<std::string> getZizhiNameList();
    static int64_t getMaxExpByLevel(int64_t level);
    static std::optional<gameconfig::children_skill_holeRow> getSkillHoleData(int hole);
    static std::optional<gameconfig::children_skill_learnRow> getSkillLearnRateData(int64_t acrossLevel);

private:
    ChildRecord* findChild(int64_t childId);
    /// Applies `change` to the child `childId` and tells `childChanged` of the result, or of no child where the
    /// role has none of that id.
    void editChild(int64_t childId, const std::function<void(ChildRecord&)>& change);
};
