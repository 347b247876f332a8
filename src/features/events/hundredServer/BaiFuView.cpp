/*
 * Builds the event hall from the menu list in the shared model, turning each listed menu into a
 * tab with a page for its rules and, for some types, its content. Selecting a tab runs
 * updateContentInfo, which records the menu type, fills in the period and dispatches the request
 * for that type's data. Replies come back through updateData and updateLotteryLogs, which hand
 * them to the content of the page shown. Tab indexes count from 1 in the order of the model's
 * list, so tabs and menus must stay in step.
 */
#include "features/events/hundredServer/BaiFuView.h"

#include <functional>
#include <map>

#include "features/events/hundredServer/BaiFuChongZhiRankView.h"
#include "features/events/hundredServer/BaiFuChouJiangView.h"
#include "features/events/hundredServer/BaiFuEvents.h"
#include "features/events/hundredServer/BaiFuLoginViews.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "features/events/hundredServer/BaiFuRechargeViews.h"
#include "runtime/events/Dispatcher.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

/// Opened without a menu type, the hall shows the continuous recharge.
constexpr int64_t DEFAULT_TYPE = BaiFuMenuType::KEEP_PAYS;

BaiFuModel& baiFuViewModel() {
    return BaiFuModel::getInstance();
}

/// The menus that have a page of their own; the others show the period and rules alone.
std::unique_ptr<BaiFuTab> baiFuViewNewContent(int64_t type) {
    // Built once and kept; it holds factories rather than views, so a page creates only the
    // content of its own type.
    static const std::map<int64_t, std::function<std::unique_ptr<BaiFuTab>()>> contents{
        {BaiFuMenuType::LOGIN, [] { return std::make_unique<BaiFuLoginView>(); }},
        {BaiFuMenuType::BOSS, [] { return std::make_unique<BaiFuBossView>(); }},
        {BaiFuMenuType::PER_DAY_RECHARGE, [] { return std::make_unique<BaiFuJiQingChongZhiView>(); }},
        {BaiFuMenuType::LOTTERY, [] { return std::make_unique<BaiFuChouJiangView>(); }},
        {BaiFuMenuType::RECHARGE_RANK, [] { return std::make_unique<BaiFuChongZhiRankView>(); }},
        {BaiFuMenuType::KEEP_PAYS, [] { return std::make_unique<BaiFuKeepPaysView>(); }},
        {BaiFuMenuType::HOT_SELL, [] { return std::make_unique<BaiFuHotSellView>(); }},
    };
    const auto found = contents.find(type);
    // A null result is an expected case: the page then places no content, which is why the update
    // methods test content() before using it.
    return found == contents.end() ? nullptr : found->second();
}

Markup rulesOf(const BaiFuMenuEntry& menu) {
    // The rules are the server's own rich text.
    return HtmlUtil::font(HtmlUtil::fromServer(menu.desc), "#ffffff", 21);
}

/// A tab's page: the menu's rules, and below them its content.
class BaiFuPage : public BaseLayer {
public:
    explicit BaiFuPage(BaiFuMenuEntry menu) : menu_(std::move(menu)) {}

    BaiFuTab* content() const { return content_.get(); }

protected:
    void build() override {
        setHtml("rules", rulesOf(menu_));
        if (auto content = baiFuViewNewContent(menu_.typeid_)) content_ = place("content", std::move(content));
    }

private:
    BaiFuMenuEntry menu_;
    Handle<BaiFuTab> content_;
};

std::vector<Tab> baiFuViewMenuTabs() {
    std::vector<Tab> tabs;
    for (const BaiFuMenuEntry& menu : baiFuViewModel().getMenuList())
        tabs.push_back({.label = menu.name, .page = [menu] { return std::make_unique<BaiFuPage>(menu); }});
    return tabs;
}

std::optional<int> firstTab(const OpenCloseRequest& request) {
    // Turns a menu type into a tab position; zero or less becomes nullopt, leaving the request
    // without a first tab.
    const int index = baiFuViewModel().getBaiFuAllInfos(request.index.value_or(DEFAULT_TYPE));
    return index > 0 ? std::optional(index) : std::nullopt;
}

}  // namespace

BaiFuView::BaiFuView(const OpenCloseRequest& request)
    : EventHall({.title = BaiFuModel::getInstance().getOpenName(),
                 .tabs = baiFuViewMenuTabs(),
                 .index = firstTab(request),
                 .onSelect = [this](int index) { updateContentInfo(index); },
                 .hasHeader = true}) {}

void BaiFuView::prepareTextsAhead() {
    static ui::TextsAsked asked;
    // The title, names and rules joined into one string act as the key, so a change in any of them
    // makes the key differ.
    std::string texts = baiFuViewModel().getOpenName();
    for (const BaiFuMenuEntry& menu : baiFuViewModel().getMenuList()) texts += '\n' + menu.name + '\n' + menu.desc;
    if (!asked.due(std::move(texts))) return;
    const auto parts = newTextsAside({.title = baiFuViewModel().getOpenName(), .tabs = baiFuViewMenuTabs()});
    // Uses the same rulesOf markup as the page, so font size and colour match what will be shown.
    for (const BaiFuMenuEntry& menu : baiFuViewModel().getMenuList()) parts->addChild(ui::newHtmlLabel(rulesOf(menu)));
    ui::prepareTextsAhead(*parts);
}

std::vector<std::string> BaiFuView::picturesAhead() {
    const auto& menus = baiFuViewModel().getMenuList();
    const bool drawing =
        std::ranges::any_of(menus, [](const BaiFuMenuEntry& menu) { return menu.typeid_ == BaiFuMenuType::LOTTERY; });
    return drawing ? std::vector<std::string>{baifu::PRIZE_DIGITS} : std::vector<std::string>{};
}

void BaiFuView::updateContentInfo(int index) {
    const auto& menus = baiFuViewModel().getMenuList();
    // With three menus, 1 to 3 pass and 3 reads menus[2]; an empty list rejects every index.
    if (index < 1 || index > std::ssize(menus)) return;
    const BaiFuMenuEntry& menu = menus[index - 1];
    // Selecting the type already shown sends no second request.
    if (menu.typeid_ == acttype_) return;
    acttype_ = menu.typeid_;
    if (const auto* time = baiFuViewModel().getBaiFuTimeInfoById(acttype_)) {
        setPeriod({time->start_time, time->end_time});
    } else {
        // A menu whose period has not come yet.
        setText("period", "活动时间：");
    }
    dispatchEvent<EventType::REQUEST_BAIFU_INFO>({acttype_});
    // The ranking needs two requests: on the local server the info reply carries the role's own
    // spending and the place rewards, while the standings travel in a separate ranking list.
    if (acttype_ == BaiFuMenuType::RECHARGE_RANK) dispatchEvent<EventType::REQUEST_BAIFU_RECHARGE_RANK>();
}

void BaiFuView::updateData(const moxproto::m_bf_info_toc& reply) {
    if (const auto* page = getTabs().getPage<BaiFuPage>(); page && page->content()) page->content()->updateData(reply);
}

void BaiFuView::updateLotteryLogs(const moxproto::m_bf_log_toc& reply) {
    // The local server's log reply carries only lines and no menu type, so the type shown decides
    // whether it is passed on.
    if (acttype_ != BaiFuMenuType::LOTTERY) return;
    if (const auto* page = getTabs().getPage<BaiFuPage>(); page && page->content())
        page->content()->updateLotteryLogs(reply);
}
