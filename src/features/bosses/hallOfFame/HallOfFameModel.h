#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/events/EventType.h"
#include "tables/hallOfFameVO.h"
#include "ui/model/BaseModel.h"

/// The hall-of-fame trial as the server reports it: the challenges left and the notice that follows from them; and
/// the rules of its stages and of its strength checks.
class HallOfFameModel : public BaseModel, public Singleton<HallOfFameModel> {
public:
    /// From this level on, challenges left are a notice.
    static constexpr int64_t NOTICE_LEVEL = 80;
    static constexpr int CHECK_TYPES = 17;

    /// Where a strength check sends the player to grow stronger.
    struct CheckType {
        std::string_view name;     ///< the type's own name
        std::string_view caption;  ///< what its button says
        std::string_view picture;  ///< its button's frame in the recommendation atlas
        std::string_view event;    ///< the panel event, by name
        std::optional<int> index;  ///< the tab
    };

    /// Told after each report of the challenges left.
    Signal<> rewardNotice;

    /// The stage whose last challenge was lost, 0 for none; its strength checks say so.
    int64_t lastFailed = 0;

    void initModel() { remain_times_ = 0; }
    void setRemainTimes(int64_t count);
    int64_t remainTimes() const { return remain_times_; }
    /// The challenges left once the role is old enough, else 0.
    int64_t isNotice() const;

    /// Nothing for a type outside 1 to 17.
    static const CheckType* getEventConfig(int64_t type);
    /// The panel event that a check's jump names; none for the types whose jump names no event.
    static std::optional<EventType> jumpOf(int64_t type);

    /// The stage of a mission id, or none.
    static std::optional<gameconfig::hallOfFameVORow> stageOf(int64_t missionId);
    /// The stage at a place of the ladder, from 1, or none.
    static std::optional<gameconfig::hallOfFameVORow> stageAt(int64_t place);
    /// Whether a stage is fought on the map.
    static bool isStageMap(int64_t mapId);
    /// The stage's boss for the role's class; 0 when the row names none.
    static int64_t bossOf(const gameconfig::hallOfFameVORow& stage);
    /// The boss's name, or "" without a monster row.
    static std::string bossName(const gameconfig::hallOfFameVORow& stage);
    /// A check text as the role's class reads it: "prefix#a|b|c" gives the prefix and the class's part.
    static std::string checkText(std::string_view text);

private:
    int64_t remain_times_ = 0;
};
