#pragma once

#include <optional>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "tables/guzhou.h"
#include "tables/qiege.h"
#include "tables/zhenyao.h"
#include "ui/model/BaseModel.h"

/// Three growth lines of the role that share a window: the gu curse and the demon seal, each a level raised one step
/// at a time, and the cut, a tier with ten stars. The server keeps the levels and the currencies; this keeps the last
/// record of each line and answers whether a step can be paid for.
class GuZhouModel : public BaseModel, public Singleton<GuZhouModel> {
public:
    /// The `functionopenday` rows that open the lines.
    static constexpr int64_t GUZHOU_OPEN = 18, ZHENYAO_OPEN = 20, QIEGE_OPEN = 24;
    static constexpr int64_t STARS_A_TIER = 10;

    struct LevelRecord {
        int64_t level = 0;
        bool add_rate = false;  ///< the add-on skill is active: the effect texts are the `desc1` ones
        bool operator==(const LevelRecord&) const = default;
    };
    struct CutRecord {
        int64_t jie = 1;
        int64_t star = 0;
        bool operator==(const CutRecord&) const = default;
    };

    /// Each record stored, of its own line.
    Signal<> gozhou_level_change;
    Signal<> zhenyao_level_change;
    Signal<> qiege_level_change;
    /// A red dot may have changed: the first record or a level that moved; the controller adds new demon-seal points.
    Signal<> guzhou_data_change;

    void setData(const LevelRecord& record);
    void setZyData(const LevelRecord& record);
    void setQiegeData(const CutRecord& record);
    const LevelRecord& getData() const { return info_; }
    const LevelRecord& getZyData() const { return zyinfo_; }
    const CutRecord& getQiegeData() const { return qginfo_; }
    bool hasRecord() const { return isInit_; }

    /// The gu curse's tier: a tier is ten levels.
    int64_t getGuzhouJie() const;

    /// Whether the `functionopenday` row opens its line for the role; `showTip` says why not.
    static bool getCondition(int64_t openRow, bool showTip = false);

    /// A gu-curse step can be paid for.
    bool isNotice() const;
    /// A demon-seal step can be paid for.
    bool isNotice2() const;
    /// A cut step can be paid for: this one compares the next star's cost.
    bool isNotice3() const;
    bool isAnyNotice() const { return isNotice() || isNotice2() || isNotice3(); }

    /// The row of a cut star; none outside the table.
    static std::optional<gameconfig::qiegeRow> cutRow(const CutRecord& step);
    /// The star after: the next of the tier, or after the tenth the first of the next tier.
    static CutRecord nextCutStep(const CutRecord& step);
    static std::optional<gameconfig::qiegeRow> nextCutRow(const CutRecord& step) { return cutRow(nextCutStep(step)); }

    /// The demon-seal points that the role holds.
    static int64_t zhenyaoScore();

private:
    void stored(bool levelMoved);

    LevelRecord info_;
    LevelRecord zyinfo_;
    CutRecord qginfo_;
    bool isInit_ = false;
};
