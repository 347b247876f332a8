#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "tables/school.h"
#include "ui/model/BaseModel.h"

/// The college ("神炉"): four cultivation lines of the role, 601 to 604, each a ladder of `school` steps, ten stars a
/// stage. The server keeps each line's stage, stars and essence and does every raise; the model answers whether a
/// line can be raised, which makes the red dots.
class CollegeModel : public BaseModel, public Singleton<CollegeModel> {
public:
    static constexpr std::array<int64_t, 4> TYPES = {601, 602, 603, 604};
    static constexpr int64_t FIRST_TYPE = 601;
    static constexpr int64_t STARS_A_STAGE = 10;

    /// A line's state as the server reports it; a line never reported is at stage 1 with nothing.
    struct Record {
        int64_t type = 0;
        int64_t level = 1;
        int64_t star = 0;
        int64_t exp = 0;
    };
    /// Where a line stands in its ladder, counted from 1.
    struct Steps {
        size_t current = 1;  ///< the step shown as reached; the first while nothing is
        size_t next = 1;     ///< the step to reach, the last at the top
        bool atTop = false;
        bool activated = false;
    };

    /// A line's record changed: a push or a raise.
    Signal<const Record&> p_school_info;

    CollegeModel();

    template <class Message>
    static Record recordOf(const Message& info) {
        return {
            .type = info.type(), .level = info.level() > 0 ? info.level() : 1, .star = info.star(), .exp = info.exp()};
    }

    void setCollegeInfoList(const std::vector<Record>& list);
    void changeCollegeInfoListByType(const Record& record);
    /// Read by other features' advancement pages.
    Record getCollegeInfoListByType(int64_t type) const;
    const std::vector<gameconfig::schoolRow>& getSchollVoByType(int64_t type) const;
    Steps stepsOf(int64_t type) const;

    void setUpgradeFlag(bool flag) { upgradeFlag_ = flag; }
    bool getUpgradeFlag() const { return upgradeFlag_; }

    /// Whether the line can be raised now: level and essence, and the ingots when either flag asks for them.
    bool isNotice(int64_t type, bool showTips = false, bool countMoney = false) const;
    bool isNoticeGuide() const;
    /// The college red dot.
    bool isNotice2() const;
    std::optional<int64_t> getCanUpgreadeExceptType(int64_t type) const;
    /// The list position, 1 to 4, of the first line that can be raised by level and essence.
    std::optional<int> getViewTabIndex() const;
    /// The red dot of the special rings' icon.
    static bool isSpecialRingsNotice();

private:
    std::map<int64_t, Record> m_tCollegeInfoList;
    std::map<int64_t, std::vector<gameconfig::schoolRow>> steps_;
    bool upgradeFlag_ = false;
};
