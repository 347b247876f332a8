#pragma once

#include <vector>

#include "proto/black_market.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class TableView;
class TableCell;

/// The merchant "黑 市 商 人": the offers two a line, the time left, the period and the rules.
class BlackmarketView : public BasePanel {
public:
    BlackmarketView() : BasePanel({.style = 1}) {}

    void updateView(const moxproto::m_black_market_info_toc& info);

protected:
    void build() override;

private:
    void showLeft(int64_t seconds);
    void fillCard(TableCell& card, int index) const;

    moxproto::m_black_market_info_toc info_;
    Deadline leftTime_;
    Handle<TableView> grid_;
};
