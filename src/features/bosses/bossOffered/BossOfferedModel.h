#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "ui/model/BaseModel.h"

/// One bounty as the server reports it.
struct GoldOffer {
    static constexpr int BOSSES = 4;

    int64_t id = 0;
    int status = CLAIM_UNMET;
    /// 1 for each boss that has been killed.
    std::array<int64_t, BOSSES> bosses{};

    /// How many of the four bosses are down.
    int64_t kills() const;
};

/// The boss bounties: the records in the server's order (which the panel sorts), the red dot and the tracker's line.
class BossOfferedModel : public BaseModel, public Singleton<BossOfferedModel> {
public:
    /// A full list replaces both the list and the records by id.
    void saveData(std::vector<GoldOffer> offers);
    /// Replaces the record of its id; one that is not in the list is kept by id only.
    void updateData(const GoldOffer& offer);
    /// Marks the bounty claimed; nothing happens for an unknown id.
    void updateStatus(int64_t id);

    /// The list itself, which the panel sorts in place.
    std::vector<GoldOffer>& getData() { return datas_; }
    const GoldOffer* find(int64_t id) const;

    /// Some bounty waits to be claimed.
    bool isNotice() const;
    /// The first bounty to claim, else the first one not completed, in the list's order; claimed ones never.
    std::optional<GoldOffer> getMissionData() const;

    /// Claimed ones last, then by id.
    static void sortForList(std::vector<GoldOffer>& offers);

    /// After each change of the records.
    Signal<> bossofferchange;

private:
    void changed();

    std::vector<GoldOffer> datas_;
    std::map<int64_t, GoldOffer> typedatas_;
};
