#pragma once

#include <set>

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class TableCell;
namespace gameconfig {
struct disillusionRow;
}

/// The awakening window: a tab for each group, a row for each of its skills with its condition, effect, cost and
/// chance and the button that awakens it or leads to its condition, and the sum of what the awakened skills give.
class DisillusionView : public BasePanel {
public:
    explicit DisillusionView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

    /// An awakening went through.
    void awakened(int64_t skillId);

protected:
    void build() override;

private:
    void showGroup(int tab);
    void refillRows();
    void showSummary();
    /// The icon of the skill's row while the row is on the list; null otherwise.
    Node* shownIconOf(int64_t skillId);

    OpenCloseRequest request_;
    int tab_ = 0;
    /// Skills whose awakening show is still playing.
    std::set<int64_t> showing_;
};
