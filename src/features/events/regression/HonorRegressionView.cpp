/*
 * Builds the event's window from the server's list of sub-activities. HonorRegressionView asks for
 * the list, and the model's acts_change then leads to createTabs, which gives each known kind a
 * tab with a title, a badge and a way to make its page. A RegressionPage shows what its
 * sub-activity already tells, then asks for the rows and figures of its kind and takes them
 * through the model's signals. Views talk to the model by kind, so a page has to pass over signals
 * meant for another.
 */
#include "features/events/regression/HonorRegressionView.h"

#include <map>

#include "base/Log.h"
#include "base/Text.h"
#include "features/events/regression/HonorRegressionController.h"
#include "features/events/regression/HonorRegressionModel.h"
#include "features/events/regression/HonorRegressionTabs.h"
#include "proto/regression.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/Deadline.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "ui/text/HtmlUtil.h"

namespace {

using Kind = HonorRegressionModel::Kind;

HonorRegressionModel& honorRegressionViewModel() {
    return HonorRegressionModel::getInstance();
}

// Also decides which kinds get a tab: one without a title here is left out of the menu. A new kind
// needs an entry both here and in newRegressionTab.
const std::map<int64_t, const char*>& titles() {
    static const std::map<int64_t, const char*> all{{HonorRegressionModel::COME_BACK, "回归送礼"},
                                                    {HonorRegressionModel::SEVEN_DAY, "七日登陆"},
                                                    {HonorRegressionModel::FIRST_PAY, "首充送礼"},
                                                    {HonorRegressionModel::TOTAL_PAY, "每日累充"}};
    return all;
}

/// A tab's page: the time left, the period and the rules of its sub-activity, the login day or today's recharge, and
/// the rows.
class RegressionPage : public BaseLayer {
public:
    // Keeps its own copy of the sub-activity, so a later list in the model does not change a page
    // already made.
    explicit RegressionPage(moxproto::p_regression_act act) : act_(std::move(act)) {}

protected:
    void build() override {
        setText("period", DateUtil::getTimeRange(act_.start_time(), act_.end_time()), ui::color::green);
        // The rules are the server's own rich text.
        setHtml("rules", HtmlUtil::fromServer(act_.desc()));
        // An end already past is brought up to 0: an end of 1000 at server time 1200 gives -200,
        // hence 0, and the zero time is written without starting a countdown.
        const int64_t left = std::max<int64_t>(act_.end_time() - gameGlobal().serverTime, 0);
        if (left == 0)
            setText("timeLeft", GameUtil::getFormatTimes(0), ui::color::red);
        else
            countdown_.until(act_.end_time(),
                             {.onSecond =
                                  [this](int64_t seconds) {
                                      setText("timeLeft", GameUtil::getFormatTimes(seconds), ui::color::red);
                                  },
                              .onEnd = [this] { setText("timeLeft", GameUtil::getFormatTimes(0), ui::color::red); }});
        // With no figures known yet this hides both groups, so a placeholder of the layout is not
        // seen before the answer.
        showFigures({});
        // For a kind without a tab tab_ stays empty, which is why both watchers test it.
        if (auto tab = newRegressionTab(act_.type())) tab_ = place("content", std::move(tab));
        // The figures are refreshed even when the answer has no rows, in which case updateView
        // keeps the old ones.
        watch(honorRegressionViewModel().info_change, [this](int64_t kind, const RegressionInfo& info) {
            if (kind != act_.type() || !tab_) return;
            tab_->updateView(info.rows);
            showFigures(info);
        });
        watch(honorRegressionViewModel().claimed, [this](int64_t kind, int64_t type) {
            if (kind == act_.type() && tab_) tab_->updateTableView(type);
        });
        // Asked last, when the tab is placed and both watchers listen, so the answer finds them
        // ready.
        HonorRegressionController::requestInfo(act_.type());
    }

private:
    void showFigures(const RegressionInfo& info) {
        // The unit after each number follows it, however many digits it has.
        const auto follow = [this](const Label& number, std::string_view unitName) {
            constexpr float GAP = 4;
            Node* unit = find(unitName);
            if (!unit) return;
            const Rect box = unit->getBoundingBox();
            // Takes the number's position as its left edge, so that label must be anchored there
            // in the layout.
            const float left = number.getPositionX() + number.getContentSize().width + GAP;
            // Moves the unit by the distance its box is off, which works for any anchor of the
            // unit. A number at 100 and 40 wide gives left = 144; a unit at 150 whose box starts
            // at 130 moves by 14, to 164, and its box to 144.
            unit->setPositionX(unit->getPositionX() + left - box.x);
        };
        // A missing figure is laid out as 0 and then hidden below, so placing and showing stay
        // separate steps.
        follow(setText("days", text::number(info.days.value_or(0)), ui::color::green), "daysUnit");
        follow(setText("pay", text::number(info.today_pay.value_or(0)), ui::color::green), "payGold");
        setShown({"daysCaption", "days", "daysUnit"}, info.days.has_value());
        // The login day comes first: today's recharge is shown only when the answer has no days. A
        // recharge of 0 is still shown, since the test is for a value being there.
        setShown({"payCaption", "pay", "payGold"}, !info.days && info.today_pay);
    }

    moxproto::p_regression_act act_;
    Deadline countdown_;
    Handle<RegressionTab> tab_;
};

}  // namespace

HonorRegressionView::HonorRegressionView() : EventHall({.title = "荣耀回归", .badgeText = "N"}) {}

// Both watchers are set before the request goes out, so that its answer reaches createTabs.
void HonorRegressionView::build() {
    EventHall::build();
    watch(honorRegressionViewModel().acts_change, [this] { createTabs(); });
    watch(honorRegressionViewModel().notice_change, [this] { refreshBadges(); });
    send::m_regression_info_tos();
}

void HonorRegressionView::createTabs() {
    // The first answer builds the tabs; later ones change nothing here.
    if (built_) return;
    // Set before the list is looked at, so an empty first list counts as the first answer too and
    // leaves the window without tabs.
    built_ = true;
    if (honorRegressionViewModel().getActs().empty()) return gprint("没有活动数据");
    std::vector<Tab> tabs;
    // The tabs take the order in which the model holds the sub-activities; nothing is sorted here.
    for (const auto& act : honorRegressionViewModel().getActs()) {
        const auto title = titles().find(act.type());
        if (title == titles().end()) continue;  // a kind that this client does not know
        // The page's maker holds a copy of the sub-activity, as the loop's reference ends before a
        // tab is opened. The badge asks the model whenever it is called, so refreshBadges sees the
        // current state.
        tabs.push_back({.label = title->second,
                        .page = [act] { return std::make_unique<RegressionPage>(act); },
                        .badge = [kind = act.type()] { return honorRegressionViewModel().getNoticeByType(kind); }});
    }
    setMenu(std::move(tabs));
}
