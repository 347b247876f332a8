#pragma once

#include <memory>
#include <vector>

#include "features/events/jinjieri/JinJieRiModel.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

class ProgressBar;
class TableCell;
class UIButton;

/// A tab of the advancement-day panel: the rows of one sub-activity.
class JjrTab : public BaseLayer {
public:
    /// Draws the rows of an info reply; one without rows changes nothing.
    virtual void updateView(const JjrInfo& info) = 0;
    /// Shows the row claimed.
    virtual void updateTableView(int64_t id) = 0;
};

/// A list of rows, claimable first, then those not reached, then the claimed, each by id.
class JjrRowsTab : public JjrTab {
public:
    void updateView(const JjrInfo& info) override;
    void updateTableView(int64_t id) override;

protected:
    using JjrTab::JjrTab;
    /// The layout of a row.
    virtual const char* cellName() const { return "JjrRowsTab.row"; }
    virtual void fillRow(TableCell& cell, const moxproto::p_jinjieri_row& row) const = 0;

    std::vector<moxproto::p_jinjieri_row> rows_;

private:
    void redraw();
};

/// The recharge reward: what the next row needs, the time left and the rows.
class JjrRechargeView : public JjrRowsTab {
public:
    void updateView(const JjrInfo& info) override;

protected:
    void build() override;
    void fillRow(TableCell& cell, const moxproto::p_jinjieri_row& row) const override;

private:
    Deadline countdown_;
    Handle<ProgressBar> bar_;
};

/// The advancement rebate: a row for each stage of a growth line, with the way to that line.
class JjrJinJieView : public JjrRowsTab {
protected:
    const char* cellName() const override { return "JjrRowsTab.stageRow"; }
    void fillRow(TableCell& cell, const moxproto::p_jinjieri_row& row) const override;
};

/// The rebirth contest: its one row's target, reward and button.
class JjrZhuanShengView : public JjrTab {
public:
    void updateView(const JjrInfo& info) override;
    void updateTableView(int64_t id) override;

protected:
    void build() override;

private:
    Handle<UIButton> button_;
};

/// The tab of a type; null for a type without rows.
std::unique_ptr<JjrTab> newJjrTab(int64_t type);
