#pragma once

#include "ui/windows/BasePanel.h"

namespace moxproto {
class m_cross_lottery_info_toc;
}

/// The cross-server treasure lottery: the prize of the period, the tickets sold, the winner, the two countdowns and the
/// player's numbers.
class CrossDuBaoView : public BasePanel {
public:
    CrossDuBaoView() : BasePanel({.style = 2, .size = {520, 490}}) {}

protected:
    void build() override;

private:
    void fleshView(const moxproto::m_cross_lottery_info_toc& period);
    void showTimes();
    void creatMyList(std::vector<int64_t> numbers);
};

/// The ticket numbers in rows of `columns`; the award number in the highlight colour.
std::unique_ptr<Node> newNumberGrid(const std::vector<int64_t>& numbers, int columns, int64_t awardNo = 0);
