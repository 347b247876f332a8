#pragma once

#include <cstdint>
#include <map>

#include "proto/yuan_dan.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class UIButton;

/// The panel of the New Year event: a menu of its eight sub-activities and the chosen one's time, time left, rules and
/// content. The menu lists the types 7, 1, 2, 3, 8, 4, 5, 6.
class NewYearActivityView : public BasePanel {
public:
    explicit NewYearActivityView(const OpenCloseRequest& request);

    static constexpr int MENU[] = {7, 1, 2, 3, 8, 4, 5, 6};

    /// The texts that its first page draws for the request, made aside (`PanelRules::textsAhead`): its title, times
    /// and the rules of the sub-activity that it shows first.
    static std::unique_ptr<Node> textsAhead(const OpenCloseRequest& request);

    /// Shows the sub-activity at that menu place, from 1; the one shown already stays as it is.
    void updateContentInfo(int place);
    /// Each does nothing unless its own content is shown.
    void updateNewYearWishContent(int64_t num, int64_t total_num);
    void updateNewYearRechargeRankContent(const moxproto::m_yuan_dan_pay_rank_toc& ranking);
    void updateNewYearLoginRewardContent(int64_t state);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    int typeShown() const;
    void showTime(int type);
    std::unique_ptr<Node> contentOf(int type);

    int defaultIndex_;
    int curselectindex_ = 0;
    Handle<Node> content_;
    std::map<int64_t, moxproto::p_yuan_dan_rank> recharge_ranking_list_;
    int64_t can_wish_num_ = 0;
    int64_t my_wish_num_ = 0;
    Deadline remaining_;
};
