/*
 * Builds the event panel from the server's list of sub-activities. The panel asks for the list,
 * and the model's acts_change then makes one tab per entry, each with a page created on demand. A
 * page places the matching row tab, follows the model's signals for its own type, and either draws
 * the kept rows or asks for new ones. The pages share one set of asked types through a shared
 * pointer, which belongs to the panel that made it.
 */
#include "features/events/jinjieri/JinJieRiView.h"

#include <array>

#include "base/Log.h"
#include "features/events/jinjieri/JinJieRiController.h"
#include "features/events/jinjieri/JinJieRiModel.h"
#include "features/events/jinjieri/JjrTabs.h"
#include "proto/jinjieri.send.h"
#include "runtime/util/Dates.h"
#include "ui/text/HtmlUtil.h"

namespace {

using Model = JinJieRiModel;

Model& jinJieRiViewModel() {
    return Model::getInstance();
}

/// The labels of the sub-activities, by type from 1.
constexpr std::array<const char*, 11> LABELS{"累充奖励", "充值返利", "进阶返利", "转生比拼", "赏金猎人", "皇城争霸",
                                             "累计登陆", "皇族特权", "超值投资", "钻石BOSS", "随机BOSS"};

// Type 4 reads LABELS[3], "转生比拼"; 0 and 12 lie outside the array and give an empty label.
const char* labelOf(int64_t type) {
    return type >= 1 && type <= std::ssize(LABELS) ? LABELS[type - 1] : "";
}

/// A tab's page: its header picture, period and rules above the sub-activity's rows.
class JjrPage : public BaseLayer {
public:
    JjrPage(moxproto::p_jinjieri_act act, std::shared_ptr<std::set<int64_t>> requested)
        : act_(std::move(act)), requested_(std::move(requested)) {}

protected:
    void build() override {
        if (const auto header = ui::ownPicture("#openServerAct/", fmt::format("upBg_{}", act_.type())))
            setPicture("header", *header);
        setText("period", DateUtil::getTimeRange(act_.start_time(), act_.end_time()), ui::color::green);
        // The rules are the server's own rich text.
        setHtml("rules", HtmlUtil::fromServer(act_.desc()));
        auto tab = newJjrTab(act_.type());
        // A type without a row tab stops here: its page shows header, period and rules, and
        // neither watches nor asks.
        if (!tab) return;
        tab_ = place("content", std::move(tab));
        // The signal carries replies of all types, so a page has to drop those that are not its
        // own.
        watch(jinJieRiViewModel().info_change, [this](int64_t type, const JjrInfo& info) {
            if (type == act_.type() && tab_) tab_->updateView(info);
        });
        watch(jinJieRiViewModel().claimed, [this](int64_t type, int64_t id) {
            if (type == act_.type() && tab_) tab_->updateTableView(id);
        });
        const JjrInfo* held = jinJieRiViewModel().getInfoByType(act_.type());
        // Both conditions count. Rows kept from before this panel was opened may be old, so they
        // are not shown until it has asked once; a type asked for but not yet answered has no rows
        // to draw and is asked for again.
        if (held && requested_->contains(act_.type())) return tab_->updateView(*held);
        requested_->insert(act_.type());
        JinJieRiController::requestInfo(act_.type());
    }

private:
    moxproto::p_jinjieri_act act_;
    std::shared_ptr<std::set<int64_t>> requested_;
    Handle<JjrTab> tab_;
};

}  // namespace

JinJieRiView::JinJieRiView(const OpenCloseRequest& request)
    : EventHall({.title = "开 服 活 动", .badgeText = "!"}), actType_(request.type.value_or(0)) {}

void JinJieRiView::build() {
    EventHall::build();
    // The watches stand before the request goes out, so its answer cannot be missed.
    watch(jinJieRiViewModel().acts_change, [this] { createTabs(); });
    watch(jinJieRiViewModel().jinjieri, [this] { refreshBadges(); });
    send::m_jinjieri_info_tos();
}

void JinJieRiView::createTabs() {
    // The first answer builds the tabs; later ones change nothing here.
    if (built_) return;
    built_ = true;
    if (jinJieRiViewModel().getActs().empty()) return gprint("error:没有活动数据");
    std::vector<Tab> tabs;
    // Counts from 1. With types 1, 3 and 4 listed and 4 wanted, two tabs exist when it is met, so
    // index becomes 3; without a match it stays 1.
    int index = 1;
    for (const auto& act : jinJieRiViewModel().getActs()) {
        if (actType_ > 0 && act.type() == actType_) {
            index = static_cast<int>(tabs.size()) + 1;
            actType_ = 0;
        }
        // The page maker copies the act, because a later list reply replaces the model's vector.
        tabs.push_back({.label = labelOf(act.type()),
                        .page = [act, requested = requested_] { return std::make_unique<JjrPage>(act, requested); },
                        .badge = [type = act.type()] { return jinJieRiViewModel().getNoticeByType(type); }});
    }
    setMenu(std::move(tabs), index);
}
