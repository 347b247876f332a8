#pragma once

#include <memory>

#include "config/codes/ClaimStatus.h"
#include "game/util/Rewards.h"
#include "ui/lists/TableView.h"

/// In the order in which a list shows them.
enum class ClaimState { Claimable, Unmet, Claimed };

/// How a message family numbers the states (mostly as ClaimStatus does); any other number is unmet.
struct ClaimCodes {
    int64_t claimable = CLAIM_CLAIMABLE;
    int64_t claimed = CLAIM_CLAIMED;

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
    /// Orders the rows of one state, lowest first: the level, day or sum that the row asks for.
    int64_t threshold = 0;
    /// Unmet, it offers "前往充值", which opens the recharge panel.
    bool recharge = false;
};

enum class ClaimedLook { Stamp, GreyButton };

struct ClaimListOptions {
    std::function<void(int64_t id)> onClaim;
    /// With it, an unmet row offers `goCaption` in place of a grey button.
    std::function<void(int64_t id)> onGo;
    std::string goCaption = "前往";
    std::string claimCaption = "领取";
    std::string unmetCaption = "未达成";
    ClaimedLook claimedLook = ClaimedLook::Stamp;
    /// The unmet button is greyed only as a warning and still claims: the server has the last word.
    bool unmetClaims = false;
    /// The first claimable row's button wears the pointing hand "点击领取".
    bool guide = false;
    /// A claimable row's button wears a red dot.
    bool redPoint = true;
    float rowWidth = 912;
    /// Where a row's pieces stand ("title", "rewards", "progress", "claim"): a list under column headings of its own
    /// gives the layout that puts each under its heading.
    std::string rowLayout = "ClaimList.row";
    bool sorted = true;
    /// Shared by every copy of the options, so that a second tap soon after a claim, on any of their buttons, is
    /// dropped while the reply is on its way.
    std::shared_ptr<int64_t> lockedUntil = std::make_shared<int64_t>(0);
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

/// How long a claim locks the buttons of its options.
inline constexpr int64_t CLAIM_LOCK_MS = 1000;

/// The button or stamp of one state, for a row of another shape.
std::unique_ptr<Node> newClaimButton(ClaimState state, int64_t id, const ClaimListOptions& options,
                                     bool recharge = false);
/// Puts the pointing hand "点击领取" on a claim button, or takes it away from a button that has nothing to claim.
void pointAtClaim(Node& button, bool point = true);

/// Sorts any rows as a claim list shows them: claimable, unmet, claimed, each lowest threshold first.
template <class Rows, class StateOf, class ThresholdOf>
void sortClaims(Rows& rows, StateOf stateOf, ThresholdOf thresholdOf) {
    std::ranges::stable_sort(rows, std::less{}, [&](const auto& row) {
        return std::pair(static_cast<int>(std::invoke(stateOf, row)),
                         static_cast<int64_t>(std::invoke(thresholdOf, row)));
    });
}

}  // namespace ui
