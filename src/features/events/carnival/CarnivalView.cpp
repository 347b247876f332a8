/*
 * Shows the carnival window, with a tab for each open activity of a known type. The view asks the
 * server for the activities, and when the model's list changes, updateMenu() makes the tabs anew.
 * A tab creates a CarnivalPage from its type alone; the page looks the rest up in the model and
 * takes its content from the activities() table. That table ties a server type to its title and
 * content, so a type without an entry there gets no tab.
 */
#include "features/events/carnival/CarnivalView.h"

#include <functional>
#include <map>

#include "base/Text.h"
#include "features/events/carnival/CarnivalModel.h"
#include "features/events/carnival/CarnivalTabs.h"
#include "proto/wonderful.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/Deadline.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "ui/text/HtmlUtil.h"

namespace {

constexpr Color TIME_RED = Color::rgb(0xcc0000);
constexpr Color PERIOD_GREEN = Color::rgb(0x00ff00);

CarnivalModel& carnivalViewModel() {
    return CarnivalModel::getInstance();
}

struct Activity {
    const char* title;
    // A factory rather than a node, since the table lives as long as the program and every page
    // needs a content of its own.
    std::function<std::unique_ptr<Node>()> make;
};

const std::map<int64_t, Activity>& activities() {
    static const std::map<int64_t, Activity> all{
        {CarnivalModel::TYPE_1, {"钻石返利", [] { return std::make_unique<GoldActivity>(); }}},
        {CarnivalModel::TYPE_2, {"每日累充", [] { return std::make_unique<TotalRechargeActivity>(); }}},
        {CarnivalModel::TYPE_3, {"每日消费", [] { return std::make_unique<DailyRechargeActivity>(); }}},
        {CarnivalModel::TYPE_4, {"限时抢购", [] { return std::make_unique<LimitBuyActivity>(); }}},
    };
    return all;
}

/// A tab's page: the time left, the period and the rules of its activity, today's figure, and the activity.
class CarnivalPage : public BaseLayer {
public:
    explicit CarnivalPage(int64_t type) : type_(type) {}

protected:
    void build() override {
        if (const auto found = activities().find(type_); found != activities().end())
            place("content", found->second.make());
        // Time, period and rules are read once, when the page is built; only the figure is watched
        // for changes.
        showInfo();
        showFigure();
        // Both signals are watched whatever the type, as showFigure() picks the figure by type and
        // does nothing for the other activities.
        watch(carnivalViewModel().total_recharge_info_change, [this] { showFigure(); });
        watch(carnivalViewModel().daily_recharge_info_change, [this] { showFigure(); });
    }

private:
    void showInfo() {
        const auto* act = carnivalViewModel().getOpenActInfoByType(type_);
        if (!act) return;
        // Measured against the server's time, in seconds: an end 5 seconds ago gives -5, which
        // writes the ended text at once and starts no countdown.
        const int64_t left = act->end_time() - gameGlobal().serverTime;
        if (left <= 0)
            setText("timeLeft", "已结束", TIME_RED);
        else
            countdown_.until(
                act->end_time(),
                {.onSecond = [this](int64_t left) { setText("timeLeft", GameUtil::getFormatTimes5(left), TIME_RED); },
                 .onEnd = [this] { setText("timeLeft", "已结束", TIME_RED); }});
        setText("period", DateUtil::getTimeRange(act->start_time(), act->end_time()), PERIOD_GREEN);
        // The rules are the server's own rich text.
        setHtml("rules", HtmlUtil::fromServer(act->desc()));
    }

    /// Only the recharge and spending activities have one.
    void showFigure() {
        if (type_ == CarnivalModel::TYPE_2) {
            setText("figureCaption", "今日已充值：", ui::color::green);
            setText("figure", text::number(carnivalViewModel().getTotalRechargeInfo().recharge_gold()),
                    ui::color::green);
        } else if (type_ == CarnivalModel::TYPE_3) {
            setText("figureCaption", "今日已消费：", ui::color::green);
            setText("figure", text::number(carnivalViewModel().getDailyRechargeInfo().consume_gold()),
                    ui::color::green);
        }
    }

    int64_t type_;
    Deadline countdown_;
};

}  // namespace

CarnivalView::CarnivalView() : EventHall({.title = "精彩狂欢", .badgeText = "N"}) {}

void CarnivalView::build() {
    EventHall::build();
    watch(carnivalViewModel().act_list_change, [this] { updateMenu(); });
    // News only refreshes the badges; the tabs and the page being read are not made anew.
    watch(carnivalViewModel().n_info_change, [this] { refreshBadges(); });
    send::m_wonderful_activity_info_tos();
}

void CarnivalView::updateMenu() {
    // Without an open activity the tabs stay as they were.
    if (carnivalViewModel().getOpenActInfo().empty()) return;
    std::vector<Tab> tabs;
    for (const auto& [type, act] : carnivalViewModel().getOpenActInfo()) {
        const auto found = activities().find(type);
        if (found == activities().end()) continue;  // a kind that this client does not know
        // The callbacks copy the type and hold nothing of the model's list, which the next answer
        // may replace. The badge asks the model each time it is called, so refreshing the badges
        // is enough to show news.
        tabs.push_back({.label = found->second.title,
                        .page = [type] { return std::make_unique<CarnivalPage>(type); },
                        .badge = [type] { return carnivalViewModel().getNInfoByType(type); }});
    }
    setMenu(std::move(tabs));
}
