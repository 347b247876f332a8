#pragma once

#include "game/util/Rewards.h"
#include "ui/lists/TableView.h"

/// In the order in which a list shows them.
enum class ClaimState { Claimable, Unmet, Claimed };

/// How a message family numbers the states; any other number is unmet.
struct ClaimCodes {
    int64_t claimable = 1;
    int64_t claimed = 2;

    constexpr ClaimState operator()(int64_t code) const {
        return code == claimable ? ClaimState::Claimable : code == claimed ? ClaimState::Claimed : ClaimState::Unmet;
    }
};

struct ClaimRow {
    int64_t id = 0;
    Markup title;
    ItemList rewards;
    ClaimState state = ClaimState::Unmet;
    std::string progress;  ///< such as "3/5", above the button
};

struct ClaimListOptions {
    std::function<void(int64_t id)> onClaim;
    /// With it, an unmet row offers `goCaption` in place of a grey button.
    std::function<void(int64_t id)> onGo;
    std::string goCaption = "前往";
    std::string unmetCaption = "未达成";
    float rowWidth = 912;
    bool sorted = true;
};

/// Rewards that are earned and then claimed, one a row.
class ClaimList : public ListView<ClaimRow> {
public:
    explicit ClaimList(const ClaimListOptions& options);
    static std::unique_ptr<ClaimList> create(const ClaimListOptions& options) { return make<ClaimList>(options); }

    void show(std::vector<ClaimRow> rows);

private:
    bool sorted_;
};

namespace ui {
/// The button or stamp of one state, for a row of another shape.
std::unique_ptr<Node> newClaimButton(ClaimState state, int64_t id, const ClaimListOptions& options);
}  // namespace ui
