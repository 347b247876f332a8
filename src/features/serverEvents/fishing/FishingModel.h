#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "game/util/Rewards.h"
#include "ui/model/BaseModel.h"

/// The fishing pond of a merged server: today's casts, which cast-count rewards apply, when the pond closes, whether a
/// cast is under way, and the catches of everybody and of the player.
class FishingModel : public BaseModel, public Singleton<FishingModel> {
public:
    /// What a cast request and its reply name.
    enum CastKind { ONE_CAST = 1, TEN_CASTS = 2, HUNDRED_CASTS = 3 };

    struct Catch {
        std::string role_name;
        int64_t mtime = 0;
        int64_t type_id = 0;
    };

    Field<int64_t> daily_times;
    /// It selects the cast-count rewards: those of the other set are shown.
    Field<int64_t> activityType{1};
    Field<int64_t> endTime;

    /// From a cast until its catch or its reeling-in result, so that no second cast or close interrupts it.
    void setFishingState(bool fishing) { isFishing_ = fishing; }
    bool getFishingState() const { return isFishing_; }

    /// Everybody's catches, and the player's own by role name, newest first.
    void setHistory(std::vector<Catch> logs, const std::string& myName);
    const std::vector<Catch>& getAllHistoryData() const { return all_; }
    const std::vector<Catch>& getMyHistoryData() const { return mine_; }

    /// The server told the pond's state; the panel's line goes into the water, comes out, a fish bites, the reeling in
    /// ends; and records came.
    Signal<> infoCame, lineCast, lineOut, fishBiting, reelingEnded, historyCame;

private:
    bool isFishing_ = false;
    std::vector<Catch> all_;
    std::vector<Catch> mine_;
};

/// What one cast or one reeling-in brought, for the catch view.
struct FishingCatch {
    /// 1 or 3 for a catch event; none for the result of reeling in.
    std::optional<int> type;
    bool succ = false;
    ItemList rewards;
};
