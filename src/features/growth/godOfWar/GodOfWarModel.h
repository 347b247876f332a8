#pragma once

#include <optional>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/jingling.pb.h"
#include "proto/zhanshen.pb.h"
#include "tables/jingling.h"
#include "tables/zhanshen_level.h"
#include "ui/model/BaseModel.h"

/// The battle pet and the spirit dog as the server last pushed them, the merge flag and the red dots of their
/// upgrades. Both records come only as pushes; the upgrade replies patch their levels until the next push.
class GodOfWarModel : public BaseModel, public Singleton<GodOfWarModel> {
public:
    using ZhanshenRecord = moxproto::m_zhanshen_info_toc;
    using JinglingRecord = moxproto::m_jingling_info_toc;

    static constexpr int state_ke_zhao_huan = 0;
    static constexpr int state_yi_zhao_huan = 1;
    static constexpr int state_yi_he_ti = 2;
    static constexpr int STARS_A_LEVEL = 10;

    /// Each pet record, the stored one already replaced.
    Signal<> godOfWarInfo;
    /// A pet record whose level or star moved, or a dog record whose opening changed.
    Signal<> info_change;
    /// An upgrade reply patched the pet's level and star.
    Signal<> godOfWarInfoChange;
    /// Each dog record and each dog upgrade.
    Signal<> jingLingInfoChange;
    /// The role's own pick-up was switched.
    Signal<> jingLingPickChange;

    void setGodOfWarInfo(const ZhanshenRecord& record);
    void changeGodOfWarInfo(int64_t level, int64_t star);
    const ZhanshenRecord& getGodOfWarInfo() const { return pet_; }
    /// No pet record yet.
    bool hasGodOfWarInfo() const { return hasPet_; }
    bool getIsOpenHeTi() const { return isOpenHeTi_; }
    /// The summons of the push button and of the automatic summons name this form: none is ever reported.
    int64_t getMaxActivitedGodOfWarId() const { return 0; }

    void setJinglingInfo(const JinglingRecord& record);
    void setJinglingLv(int64_t level);
    void setAutoPick(bool isAuto);
    const JinglingRecord& getJinglingData() const { return dog_; }
    bool getJinglingOpen() const { return dog_.is_open(); }

    /// Set by the first successful merge of the run, and kept.
    bool isShowZhanShenHeTiTiXiao = false;

    /// A pet step can be paid for.
    bool isNotice() const;
    /// A spirit-dog step can be paid for.
    bool isNotice2() const;
    bool isHasNotice() const { return isNotice() || isNotice2(); }

    /// The row of a pet step; none outside the table.
    static std::optional<gameconfig::zhanshen_levelRow> stepRow(int64_t level, int64_t star);
    /// The step after (level, star): the next star, or the first star of the next level.
    static std::pair<int64_t, int64_t> nextStep(int64_t level, int64_t star);
    /// No step follows: the last star of the last level.
    static bool isPetAtTop(int64_t level, int64_t star);
    static bool isDogAtTop(int64_t level);
    /// The role level from which the pet exists; 0 without the row.
    static int64_t openLevel();

private:
    ZhanshenRecord pet_;
    JinglingRecord dog_;
    bool hasPet_ = false;
    bool isOpenHeTi_ = false;
};
