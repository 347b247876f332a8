#pragma once

#include <functional>
#include <optional>

#include "features/serverEvents/openRecycle/OpenRecycleModel.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"

namespace RecycleCards {

/// Two cards a row; the last row of an odd count holds one.
template <class Item>
struct Pair {
    Item left;
    std::optional<Item> right;
};

/// Replaces the view's "list" by the items two cards a row, in the cells "LAYOUT.row" with cards "LAYOUT.card".
template <class Item>
void show(BaseLayer& view, const std::string& layout, const std::vector<Item>& items,
          std::function<void(BaseLayer& card, const Item& item)> fill) {
    if (Node* list = view.find("list")) list->removeFromParent();
    if (items.empty()) return;
    std::vector<Pair<Item>> rows;
    for (size_t i = 0; i < items.size(); i += 2)
        rows.push_back({items[i], i + 1 < items.size() ? std::optional(items[i + 1]) : std::nullopt});
    auto& list = view.place(
        "list",
        ui::newList<Pair<Item>>({.cell = layout + ".row"}, [layout, fill](TableCell& cell, const Pair<Item>& row) {
            fill(cell.place("left", ui::newView(layout + ".card")), row.left);
            auto& right = cell.place("right", ui::newView(layout + ".card"));
            right.setVisible(row.right.has_value());
            if (row.right) fill(right, *row.right);
        }));
    list.show(rows);
}

}  // namespace RecycleCards

/// What the views of the recycle kinds share: the activity's dates, and the list that is rebuilt whenever the server
/// tells of the view's kind.
class RecycleKindView : public BaseLayer {
public:
    RecycleKindView(int kind, std::string layout) : BaseLayer({.layout = std::move(layout)}), kind_(kind) {}

    /// Rebuilds the list from the kind's entries.
    virtual void updateTable() = 0;

    /// The entries of a kind as the server last told of them.
    static std::vector<RecycleEntry> entriesOf(int kind);
    /// Status 1 ranks highest, then 0, then 2.
    static int rankOf(int status);

protected:
    void build() override;
    int kind() const { return kind_; }

private:
    int kind_;
};

/// The first drops of listed equipment, which the server buys back for diamonds while its copies last.
class EquipFirstDropView : public RecycleKindView {
public:
    EquipFirstDropView() : RecycleKindView(OpenRecycleModel::FIRST_DROP, "EquipFirstDropView") {}

    void updateTable() override;
    /// The entries in the order shown: claimable, unmet, claimed; stock left first; then by id.
    static std::vector<RecycleEntry> sorted(std::vector<RecycleEntry> entries);
};

/// The listed bosses, their first-kill rewards and who killed each first.
class BossFirstKillView : public RecycleKindView {
public:
    BossFirstKillView() : RecycleKindView(OpenRecycleModel::BOSS_FIRST_KILL, "BossFirstKillView") {}

    void updateTable() override;
    /// Claimable first, then those nobody has killed, then the killed ones; each by id.
    static std::vector<RecycleEntry> sorted(std::vector<RecycleEntry> entries);
};
