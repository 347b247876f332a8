#pragma once

#include "features/instances/dungeon/DungeonModel.h"
#include "game/util/Rewards.h"
#include "ui/windows/BasePanel.h"

class TableView;

/// What the windows of the material and the daily dungeons share: a menu of the dungeons, the terms of the chosen one
/// (condition, entry item, entries left, time), its main rewards, and entering, sweeping and buying the entry item.
/// A derived window says where its dungeons differ; the places are those of the layout `DungeonPanel`.
class DungeonPanel : public BasePanel {
public:
    using Instance = DungeonModel::Instance;

    /// Where the guide's finger points.
    enum class Finger { None, Buy, Sweep, Enter };

protected:
    DungeonPanel(const OpenCloseRequest& request, std::vector<Instance> rows, Color metColor);

    void build() override;
    /// Shows the chosen row; a derived window adds its own lines after calling it.
    virtual void showRow(const Instance& row);

    // --- Where the windows differ

    /// The condition line, and whether the role meets it.
    virtual std::pair<std::string, bool> conditionOf(const Instance& row) const = 0;
    /// Why the row may be neither entered nor swept yet; empty when it may.
    virtual std::string dayRefusal(const Instance&) const { return {}; }
    /// A further reason against a sweep, checked after the level.
    virtual std::string gateRefusal(const Instance&) const { return {}; }
    virtual bool isSweepFree(const Instance& row) const = 0;
    /// Takes the single reward of a sweep without asking.
    virtual bool claimsSweepAtOnce(const Instance&) const { return false; }
    virtual void enter(const Instance& row);
    /// What the rewards show for a row that gives no item of its own.
    virtual ItemList previewOf(const Instance&) const { return {}; }
    /// For a row that the role is old enough for and has entries of.
    virtual Finger fingerOf(const Instance& row) const = 0;

    /// Null before the first selection.
    const Instance* selected() const;
    const std::vector<Instance>& rows() const { return rows_; }
    /// Selects in the menu, which shows the row; from 1.
    void selectRow(int index);
    /// The row that a panel opened without an index starts with: the first whose test passes, else the first.
    int firstRowWhere(const std::function<bool(const Instance&)>& test) const;
    int64_t remainingOf(const Instance& row) const;
    bool isGoodsEnough() const { return isGoodsEnough_; }
    void showGuide();
    Color metColor(bool met) const { return met ? metColor_ : ui::color::red; }

    const std::optional<int> defaultIndex_;

private:
    void placeMenu();
    void placeButtons();
    void showCost(const Instance& row);
    void showRemaining();
    void showRewards(const Instance& row);
    void sweep();
    void showSweepReward(int64_t mapId);
    void buyEntryItem() const;
    void pointAt(std::string_view button, std::string say);

    std::vector<Instance> rows_;
    Color metColor_;
    int currSelectIndex_ = -1;
    config::Item entryItem_{};
    bool isGoodsEnough_ = false;
    Handle<Node> finger_;
};
