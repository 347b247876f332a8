#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "config/codes/GuildTitles.h"
#include "config/derived/Guild.h"
#include "features/guild/family/FamilyRecords.h"
#include "game/items/GoodsModel.h"
#include "proto/family.pb.h"
#include "proto/fmlshop.pb.h"
#include "ui/model/BaseModel.h"

/// A guild of the list, and whether the role has applied to it.
struct FamilyListEntry {
    moxproto::p_family_summary summary;
    bool isRequest = false;
};

/// A guild mission as the panels read it: `status` 1 the reward is ready, 0 under way, -1 taken.
struct FamilyMission {
    int64_t id = 0;
    int status = 0;
    int64_t curr_num = 0;
    int64_t target_num = 0;
};

/// What `updateFamilySelfInfo` changed, which the news `selfPage` names.
enum FamilySelfChange {
    FAMILY_PRIVATE_NOTICE = 1,
    FAMILY_LEVEL = 2,
    FAMILY_MY_CONTRIBUTION = 3,
    FAMILY_EXP = 4,
    FAMILY_MONEY = 5,
    FAMILY_PUBLIC_NOTICE = 6,
};

/// The guild as the server has told it: the pages of the guild list, the own guild with its members and
/// applications, the own post and contribution, the missions, post rewards, skills and sacrifice, the buff, and the
/// depot and shop. The guild controller writes it; the guild panels and other features read it and follow its news.
class FamilyModel : public BaseModel, public Singleton<FamilyModel> {
public:
    /// The role level at which a role may found a guild or apply to one.
    static constexpr int LIMIT_LEVEL = 45;
    static constexpr int PAGE_SIZE = 30;

    // --- The guild list

    const std::map<int, std::vector<FamilyListEntry>>& getFamilyList() const { return family_list_; }
    const std::vector<FamilyListEntry>* page(int number) const;
    int totalPages() const { return total_page_; }
    void updateFamilyList(const moxproto::m_family_list_toc& reply);
    /// Marks entry `row` (from 1) of page `page` as applied to.
    void updateFamilyListItem(int page, int row);
    /// The application to that guild was refused.
    void setFamilyListItemStateFail(int64_t familyId);
    int getFamilyListPage() const { return listPage_; }
    void setFamilyListPage(int page) { listPage_ = page; }

    // --- The own guild

    /// An empty record while the role has no guild.
    const FamilyRecord& getFamilyInfo() const { return family_info_; }
    bool hasFamily() const { return family_info_.members_size() > 0; }
    /// Null until the own guild's record holds the role.
    const FamilyMemberRecord* getFamilyMyinfo() const;
    const auto& getFamilyMembers() const { return family_info_.members(); }
    /// The members online when the list was last made, in member order.
    std::vector<const FamilyMemberRecord*> getFamilyMembersOnline() const;
    /// The `family` row of the guild's level; none without one.
    std::optional<gameconfig::familyRow> getFamilyConfigByLevel() const;
    static std::optional<gameconfig::familyRow> configOfLevel(int64_t level);
    /// The highest guild level of the channel.
    static int64_t maxLevel();

    void updateFamilyInfo(const moxproto::m_family_self_toc& reply);
    /// One change of the record, as `FamilySelfChange` names; `absolute` replaces the own contribution, else it adds.
    void updateFamilySelfInfo(FamilySelfChange kind, int64_t value, bool absolute = false);
    void updateFamilySelfText(FamilySelfChange kind, const std::string& value);
    void updateFamilyLevel(int32_t level, int64_t money);
    void updateFamilyJoinInfo(int32_t level, int64_t power);
    void updateFamilyMemberTitle(int64_t roleId, int32_t title);
    void addFamilyMembersInfo(const FamilyMemberRecord& member);
    void updateFamilyMemberInfo(const FamilyMemberRecord& member);
    void removeFamilyMember(int64_t roleId);
    void clearFamilyData();

    // --- Posts and rights

    static std::string getTitleByType(int64_t title);
    /// The own post; 0 without a record.
    int32_t myTitle() const;
    bool isMasterHead() const { return myTitle() == FAMILY_TITLE_LEADER; }
    bool isMasterOfFml() const { return myTitle() != 0 && myTitle() <= FAMILY_TITLE_ELDER; }
    bool isVoiceRight() const { return myTitle() != 0 && myTitle() <= FAMILY_TITLE_ELITE; }
    /// The leader or the deputy.
    bool isManager() const { return myTitle() != 0 && myTitle() <= FAMILY_TITLE_DEPUTY; }

    // --- Applications

    const auto& getFamilyApplyList() const { return family_info_.request_list(); }
    void updateFamilyRequest(const FamilyApplicantRecord& applicant);
    void setRefuseRoleId(int64_t roleId) { pendingRefusals_.push_back(roleId); }
    void updateApplyListByRefuse();
    void updateFamilyAutoAgree(int32_t value);
    bool isAutoAgreeState() const { return family_info_.is_auto_agree() == 1; }
    /// The applicants ticked in the application dialog, which outlast it.
    bool isSelected(int64_t roleId) const;
    void setSelected(int64_t roleId, bool selected);

    // --- Contribution and names

    void updateMyFamilyContribution(std::optional<int64_t> value);
    int64_t getMySelfFamilyContribution() const;
    /// The own member record's contribution; 0 without one.
    int64_t myMemberContribution() const;
    /// The first reserved word that occurs in the name, or none.
    static std::optional<std::string> filterFamilyCreateName(const std::string& name);
    /// Why a guild may not take this name, in the order of the checks; none when it may.
    static std::optional<std::string> nameRefusal(const std::string& name);

    // --- Missions, post rewards, skills

    void setFamilyMissionData(const google::protobuf::RepeatedPtrField<moxproto::p_family_mission>& list);
    const std::vector<FamilyMission>& getFamilyMissionData() const { return missions_; }
    void setFamilyJobRewardData(const moxproto::m_family_job_reward_info_toc& reply);
    const std::vector<moxproto::p_family_job_reward>& getFamilyJobRewardData() const { return jobRewards_; }
    void updateFamilyNewSkillDatas(const google::protobuf::RepeatedPtrField<moxproto::p_family_skill>& list);
    void updateFamilyNewSkill(const moxproto::m_family_skill_upgrade_toc& reply);
    const std::vector<moxproto::p_family_skill>& getFamilyNewSkillDatas() const { return skills_; }
    /// The part of a skill's text for the role's class.
    static std::string getFamilyNewSkillAttr(const std::string& desc);
    /// Whether the skill at that place (from 1) of the list can be raised; none while the guild level or the own
    /// contribution is unknown.
    std::optional<bool> isFamilySkillCanUpgrade(int position) const;
    /// Whether any skill can be raised.
    bool isAnyFamilySkillCanUpgrade() const;
    /// The entries of the older guild skills, which the guild activates with its funds and members raise with
    /// ingots or diamonds. No reply of the server fills them; they are empty unless set.
    const std::vector<moxproto::p_family_skill>& getFamilySkillData() const { return olderSkills_; }
    void setFamilySkillData(std::vector<moxproto::p_family_skill> entries);

    // --- Sacrifice, tokens, buff

    void updateSacrificeInfo(const moxproto::m_family_consume_info_toc& reply);
    bool isSacrificeReward() const;
    int64_t getSacrificeTotal() const { return sacrificeTotal_; }
    const std::map<int64_t, int64_t>& getSacrificeLeftTime() const { return sacrificeLeftTime_; }
    const std::map<int64_t, int64_t>& getSacrificeRewards() const { return sacrificeRewardsLeftNum_; }
    const std::map<int64_t, bool>& getSacrificeRewarded() const { return sacrificeRewarded_; }
    const std::vector<moxproto::p_family_consume_log>& getSacrificeLog() const { return sacrificeLog_; }
    /// Whether the worn token of that kind (1 the guild's, 2 the glory token) can be raised with the bag's material.
    static bool getDecreeNotice(int kind);
    void setFamilyBuff(int64_t id) { buffId_ = id; }
    int64_t getFamilyBuff() const { return buffId_; }

    // --- Red dots

    /// A mission or a post reward is ready.
    bool isNotice() const;
    /// Applications wait for the leader or deputy.
    bool isNotice2() const;
    /// A worn token can be raised.
    static bool isNotice3();

    // --- The depot

    void initFamilyDepotModel(int64_t openGrids);
    void setFamilyDepotGrid(const google::protobuf::RepeatedPtrField<moxproto::p_goods>& items);
    void AddFamilyDepotGood(const moxproto::p_goods& item);
    /// `kind` 2 is a destruction, any other an exchange.
    void removeFamilyDepotGood(int64_t itemId, bool isSuit, int kind = 1);
    void removeFamilyDepotAllGood(const google::protobuf::RepeatedField<int64_t>& ids);
    const GoodsList& getFamilyDepot() const { return depotGoods_; }
    int64_t getFamilyDepotOpenGridNum() const { return depotGridNum_; }
    int64_t getDepoatAllNum() const { return allNum_; }
    void set_depot_select_job(bool on) { selectJob_ = on; }
    bool get_depot_select_job() const { return selectJob_; }
    void set_depot_select_duihuan(bool on) { selectDuihuan_ = on; }
    bool get_depot_select_duihuan() const { return selectDuihuan_; }
    bool isMyJobAndCanDuiHuan(const GoodsModel& item) const;

    void initFamilyDepotMyBag(GoodsList list);
    /// Puts the item into the first empty cell; with none, adds a row of five. Whether a row was added.
    bool addFamilyDepotMyBagGoods(const GoodsPtr& item);
    void removeFamilyDepotMyBagGoods(int64_t itemId);
    const GoodsList& getFamilyDepotMyBag() const { return depotMyGoods_; }

    void setAllSelect(bool on) { allSelect_ = on; }
    bool getAllSelect() const { return allSelect_; }
    /// Toggles the item in the destroy selection; whether it is selected now.
    bool setXiaoHuiData(int64_t itemId);
    bool isHavenSelectDesAll(int64_t itemId) const;
    const std::vector<int64_t>& getAllXiaoHuiData() const { return xiaoHui_; }
    void setAllXiaoHuiDataNull() { xiaoHui_.clear(); }

    void setFamilyDepotGuideId(int64_t step) { depotGuideId_ = step; }
    int64_t getFamilyDepotGuideId() const { return depotGuideId_; }
    void setGuideKey();
    int64_t getGuideKey();

    // --- The shop

    void saveFamilyShopItem(const google::protobuf::RepeatedPtrField<FamilyShopGoodsRecord>& items);
    const FamilyShopGoodsRecord* getFamilyShopGoodsByIndex(int index) const;
    const std::vector<FamilyShopGoodsRecord>& getFamilyShopGoods() const { return shopGoods_; }
    void updateFamilyShopItem(int64_t itemId, int32_t count);

    // --- News, named as the views know them

    Signal<> familyList;         ///< a page of the list came
    Signal<> familyInfo;         ///< the own guild's record came, or a member joined
    Signal<int> selfPage;        ///< one change of `FamilySelfChange`
    Signal<int64_t> memberInfo;  ///< a member's post changed
    Signal<> member;             ///< a member left, or its record was replaced
    Signal<> applyList;          ///< an application came or went
    Signal<> missionReward;      ///< missions, post rewards, skills or the contribution changed
    Signal<> missionJobReward;   ///< the post rewards came
    Signal<> newSkills;          ///< the skills came or one rose
    Signal<> familySkill;        ///< the older skills' entries changed
    Signal<int64_t> contributionChange;
    Signal<> sacrificeChange;
    Signal<> shopGoods;

private:
    FamilyMemberRecord* myMember();
    FamilyMemberRecord* memberById(int64_t roleId);
    void sortMembers();
    void rebuildOnline();
    void emptyDepotCell(GoodsModel& cell);

    std::map<int, std::vector<FamilyListEntry>> family_list_;
    int total_page_ = 1;
    int listPage_ = 1;
    FamilyRecord family_info_;
    std::vector<int64_t> online_;
    std::optional<int64_t> myself_family_contribution_;
    std::vector<int64_t> pendingRefusals_;
    std::vector<int64_t> selectedApplicants_;

    std::vector<FamilyMission> missions_;
    std::vector<moxproto::p_family_job_reward> jobRewards_;
    std::vector<moxproto::p_family_skill> skills_;
    std::vector<moxproto::p_family_skill> olderSkills_;

    int64_t sacrificeTotal_ = 0;
    std::map<int64_t, int64_t> sacrificeLeftTime_;
    std::map<int64_t, int64_t> sacrificeRewardsLeftNum_;
    std::map<int64_t, bool> sacrificeRewarded_;
    std::vector<moxproto::p_family_consume_log> sacrificeLog_;
    int64_t buffId_ = 0;

    GoodsList depotGoods_;
    int64_t depotGridNum_ = 0;
    int64_t depotCells_ = 0;
    int64_t allNum_ = 0;
    GoodsList depotMyGoods_;
    bool selectJob_ = false;
    bool selectDuihuan_ = false;
    bool allSelect_ = false;
    std::vector<int64_t> xiaoHui_;
    int64_t depotGuideId_ = -1;
    int64_t depotGuideKey_ = 0;

    std::vector<FamilyShopGoodsRecord> shopGoods_;
};
