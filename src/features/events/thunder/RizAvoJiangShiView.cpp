#include "features/events/thunder/RizAvoJiangShiView.h"

#include <functional>
#include <map>

#include "config/derived/Festivals.h"
#include "features/events/thunder/RizAvoFlopSearchView.h"
#include "features/events/thunder/RizAvoJiangShiModel.h"
#include "features/events/thunder/RizAvoTabs.h"
#include "proto/thunder.send.h"
#include "runtime/util/Dates.h"
#include "ui/text/HtmlUtil.h"

namespace {

RizAvoJiangShiModel& rizAvoJiangShiViewModel() {
    return RizAvoJiangShiModel::getInstance();
}

/// The content of a tab, by the `id` of its row.
std::unique_ptr<Node> rizAvoJiangShiViewNewContent(int64_t id) {
    using Make = std::function<std::unique_ptr<Node>()>;
    static const std::map<int64_t, Make> contents{
        {1, [] { return std::make_unique<LoginRewardView>(); }},
        {2, [] { return std::make_unique<RizAvoBossView>(); }},
        {3, [] { return std::make_unique<LeiJiXiaoFeiView>(); }},
        {4, [] { return std::make_unique<RizAvoFlashSaleView>(); }},
        {5, [] { return std::make_unique<RizAvoSjcjView>(); }},
        {6, [] { return std::make_unique<RizAvoFlopSearchView>(); }},
    };
    const auto found = contents.find(id);
    return found == contents.end() ? nullptr : found->second();
}

/// The list whose badge a tab shows, by the tab's place; the boss and the flop have none.
std::optional<ThunderListType> badgeListAt(int place) {
    static const std::map<int, ThunderListType> lists{
        {1, THUNDER_LIST_LOGIN}, {3, THUNDER_LIST_CONSUME}, {4, THUNDER_LIST_SHOP}, {5, THUNDER_LIST_COLLECT}};
    const auto found = lists.find(place);
    return found == lists.end() ? std::nullopt : std::optional(found->second);
}

std::string spanText(const ThunderInfo& info) {
    if (info.start_time == 0 && info.end_time == 0) return "";
    return GameUtil::getFormatDate(info.start_time) + "-" + GameUtil::getFormatDate(info.end_time);
}

/// A tab's page: the event's span and the tab's rules above its content. The rules are those of the tab's place in
/// the running act, which the event's record may change while the page is shown: the acts share their tabs' labels.
class RizAvoPage : public BaseLayer {
public:
    RizAvoPage(int64_t id, int place) : id_(id), place_(place) {}

protected:
    void build() override {
        showInfo();
        watch(rizAvoJiangShiViewModel().thunder_info_change, [this] { showInfo(); });
        if (auto content = rizAvoJiangShiViewNewContent(id_)) place("content", std::move(content));
    }

private:
    void showInfo() {
        setText("span", spanText(rizAvoJiangShiViewModel().getThunderInfo()));
        const auto& rows = gameconfig::rizavog_explain2()[rizAvoJiangShiViewModel().getActId()];
        const std::string explain = place_ <= std::ssize(rows) ? rows[static_cast<size_t>(place_ - 1)].explain() : "";
        // The rules are the design's rich text.
        setHtml("rules", HtmlUtil::font(HtmlUtil::fromDesign(explain), "#f7dba4", 21));
    }

    int64_t id_;
    int place_;
};

}  // namespace

RizAvoJiangShiView::RizAvoJiangShiView(const OpenCloseRequest& request)
    : EventHall({.title = "雷霆降世"}), index_(request.index.value_or(1)) {}

void RizAvoJiangShiView::build() {
    EventHall::build();
    updateMenu();
    watch(rizAvoJiangShiViewModel().thunder_info_change, [this] { updateMenu(); });
    watch(rizAvoJiangShiViewModel().fetch_change, [this](const auto&) { refreshBadges(); });
    send::m_thunder_info_tos();
}

void RizAvoJiangShiView::updateMenu() {
    const int64_t act = rizAvoJiangShiViewModel().getActId();
    setTitleLabel(fmt::format("#rizAvogJS/title{}.png", act));
    std::vector<Tab> tabs;
    int place = 0;
    for (const auto& row : gameconfig::rizavog_explain2()[act]) {
        const auto list = badgeListAt(++place);
        tabs.push_back({.label = row.tag(),
                        .page = [id = row.id(), place] { return std::make_unique<RizAvoPage>(id, place); },
                        .badge = [list] { return list && rizAvoJiangShiViewModel().isNoticeByType(*list); }});
    }
    // The tab asked for is shown first; a place beyond the act's tabs shows the first.
    const int index = index_ <= std::ssize(tabs) ? index_ : 1;
    setMenu(std::move(tabs), index);
}
