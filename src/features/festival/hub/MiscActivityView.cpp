/*
 * Shows a tab for each listed activity and the page of the chosen one. Opening asks the server for
 * the list; the model's signal then leads to `refresh`, which creates the tab bar on the first
 * non-empty list and afterwards updates it in place. The bar calls `select`, which swaps the page,
 * writes the header and then asks for the page's data. The shown activity is held by id in
 * `curId_`, because its position can change with a new list.
 */
#include "features/festival/hub/MiscActivityView.h"

#include "base/Containers.h"
#include "features/festival/HubPages.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "proto/jieri.send.h"
#include "runtime/util/Dates.h"
#include "ui/tabs/TabBar.h"

namespace {

constexpr TabStyle HUB_TABS{ui::Direction::Vertical, {139, 48}, 0, "#common/tab3_1.png", "#common/tab3_2.png", 24};

MiscActivityModel& miscActivityViewModel() {
    return MiscActivityModel::getInstance();
}

// Counts from 1, as the tab bar does, and gives null where the list has no such entry. The pointer
// leads into the model's list, so use it before that list changes.
const MiscActivityModel::Activity* activityAt(int index) {
    return nth(miscActivityViewModel().getOpenActInfo(), index);
}

std::vector<std::string> labelsOf(const std::vector<MiscActivityModel::Activity>& list) {
    std::vector<std::string> labels;
    for (const auto& activity : list) labels.push_back(activity.name());
    return labels;
}

}  // namespace

void MiscActivityView::build() {
    setTitleTxt("节日活动");
    setShown({"timeCaption", "rulesCaption"}, false);
    page_ = place("page", ui::newNode());
    // Connected before the request below, so that its answer finds the view listening.
    watch(miscActivityViewModel().miscActivity, &MiscActivityView::refresh);
    send::m_jieri_desc_tos();
}

void MiscActivityView::refresh() {
    const auto& list = miscActivityViewModel().getOpenActInfo();
    // An empty list leaves the hub as it is: without a bar before the first list, with the
    // existing one afterwards.
    if (list.empty()) return;
    if (!tabs_) {
        // The badge callback looks the activity up in the model when it runs, so `refreshBadges`
        // shows the current claim flags. The first page comes from the bar's own first selection
        // through `onSelect`, not from a call here.
        tabs_ = place("tabs", ui::newTabBar({.labels = labelsOf(list),
                                             .style = HUB_TABS,
                                             .onSelect = [this](int index) { select(index); },
                                             .badge =
                                                 [](int index) {
                                                     const auto* activity = activityAt(index);
                                                     return activity && activity->is_reward();
                                                 },
                                             .badgeText = "N",
                                             .badgeCorner = ui::DotCorner::TopLeft}));
        const auto rebate = std::ranges::find(list, holiday::RECHARGE_REBATE, &MiscActivityModel::Activity::id);
        if (rebate != list.end()) {
            auto& button = tabs_->getButtonAtIndex(static_cast<int>(rebate - list.begin()) + 1);
            // The badge sits in the tab's top right corner, inside the list's clip and clear of its caption; its red
            // dot takes the left.
            ui::addChild(button, ui::newSpr("#miscActivity/bonusTip.png"), {button.getWidth() - 22, 41});
        }
        return;
    }
    tabs_->setLabels(labelsOf(list));
    // Finds the shown activity again by id: if 107 was second and the new list starts with it, the
    // index becomes 0 + 1 = 1.
    const auto kept = std::ranges::find(list, curId_, &MiscActivityModel::Activity::id);
    if (kept != list.end()) {
        const int index = static_cast<int>(kept - list.begin()) + 1;
        tabs_->setSelectedIndex(index);
        // The shown activity stays; its dates are the new list's, which a holiday begun while the hub is open moves.
        showHeader(index);
    }
    tabs_->refreshBadges();
}

void MiscActivityView::select(int index) {
    const auto* activity = activityAt(index);
    // Selecting the shown activity again ends here, so its page isn't rebuilt and its data isn't
    // requested twice.
    if (!activity || activity->id() == curId_) return;
    curId_ = activity->id();
    page_->removeAllChildren();
    const HubPageRow* row = HubPages::find(curId_);
    // An activity without a registered page still gets its header, over an empty page.
    if (row && row->object) {
        auto page = row->object({.index = index, .size = {738, 409}, .ext_param = row->ext_param});
        page_->addChild(std::move(page));
    }
    showHeader(index);
    // Sent after the page is built, so that its watches exist when the answer arrives. The request
    // is optional, as a page may need no data.
    if (row && row->dataRequest) row->dataRequest();
}

void MiscActivityView::showHeader(int index) {
    const auto* activity = activityAt(index);
    const bool shown = activity && !activity->desc().empty();
    setShown({"timeCaption", "rulesCaption"}, shown);
    if (!shown) {
        // Clears the texts of the activity shown before, which would otherwise stay without their
        // captions.
        setText("time", "");
        setHtml("rules", {});
        return;
    }
    setText("time", DateUtil::getTimeRange(activity->start_time(), activity->end_time()), ui::color::green);
    // The rules are rich text that the server writes for the activity's description.
    setHtml("rules", HtmlUtil::fromServer(activity->desc()));
}

void MiscActivityView::changTabId(int64_t activityId) {
    // Before the first list there is no bar to turn, so an activity named while the hub is opening
    // is dropped.
    if (!tabs_) return;
    const auto& list = miscActivityViewModel().getOpenActInfo();
    const auto found = std::ranges::find(list, activityId, &MiscActivityModel::Activity::id);
    if (found == list.end() || found->id() == curId_) return;
    tabs_->select(static_cast<int>(found - list.begin()) + 1);
}
