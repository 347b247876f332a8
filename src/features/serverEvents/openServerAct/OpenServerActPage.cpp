/*
 * Builds the frame that the first-week activity pages share and picks the page for an activity
 * type. A type is looked up in one static table, whose row gives the tab's title, its banner and
 * the function that makes the page. Once built, the page listens for act info, asks the server for
 * its own kind and hands each matching info to the subclass through `showInfo`.
 */
#include "features/serverEvents/openServerAct/OpenServerActPage.h"

#include <fmt/format.h>

#include "config/derived/OpenServerLists.h"
#include "config/derived/ServerOpening.h"
#include "features/serverEvents/openServerAct/OpenServerActController.h"
#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "features/serverEvents/openServerAct/OpenServerActTabs.h"
#include "game/widgets/goods/ClaimList.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"

namespace {

struct TabKind {
    int64_t type;
    const char* title;
    int banner;  ///< 0: none
    std::unique_ptr<OpenServerActPage> (*make)(int64_t type);
};

constexpr TabKind TAB_KINDS[] = {
    {1, "冲级活动", 4, newContestTab},   {24, "累计充值", 1, newProgressTab}, {28, "充值返利", 2, newPageTab},
    {2, "角色竞技", 3, newProgressTab},  {38, "限时特卖", 4, newPageTab},     {35, "转生福利", 4, newContestTab},
    {26, "BOSS抢杀", 5, newProgressTab}, {23, "皇城称霸", 6, newProgressTab}, {29, "登录奖励", 7, newContestTab},
    {30, "随机boss", 8, newPageTab},     {31, "皇城特权", 9, newContestTab},  {33, "钻石boss", 0, newPageTab},
    {34, "钻石返利", 12, newPageTab},    {5, "转生比拼", 4, newContestTab},   {39, "Boss狂欢", 12, newPageTab},
};

const TabKind* tabKindOf(int64_t type) {
    const auto found = std::ranges::find(TAB_KINDS, type, &TabKind::type);
    return found == std::end(TAB_KINDS) ? nullptr : found;
}

/// The activity's dates while it runs, "已结束" after.
std::string periodText(const OpenServerActInfo& info) {
    // The end is exclusive: at `end_time` itself the activity already counts as ended. An info
    // that leaves the field out reads 0 there and so shows as ended too.
    if (gameGlobal().serverTime >= info.end_time()) return "已结束";
    return GameUtil::getFormatDate(info.start_time()) + "-" + GameUtil::getFormatDate(info.end_time());
}

}  // namespace

OpenServerActPage::OpenServerActPage(int64_t kind) : BaseLayer({.layout = "OpenServerActPage"}), kind_(kind) {}

void OpenServerActPage::build() {
    setText("time", "未开启", ui::color::red);
    // `body_` has to be set before `buildContent`, since `body()` dereferences it. The layout's
    // name comes from a pure virtual, so this work can't move into the constructor, where the
    // subclass's override isn't reachable yet.
    body_ = &place("content", ui::newView(std::string("OpenServerActPage.") + bodyLayout()));
    listen<EventType::UPDATE_SERVER_ACT_REWARD>(&OpenServerActPage::onInfo);
    if (const auto* tab = tabKindOf(kind_); tab && tab->banner > 0) showBanner(tab->banner);
    showRule(kind_);
    if (!asksByItself()) OpenServerActController::m_open_server_act_info_tos(kind_);
    buildContent();
}

void OpenServerActPage::showRule(int64_t type) {
    const auto rule = gameconfig::openServerActivityRule2().find(type);
    setHtml("rule", rule ? HtmlUtil::fromDesign(rule->desc()) : Markup());
}

void OpenServerActPage::showBanner(int number) {
    setPicture("banner", fmt::format("#openServerAct/upBg_{}.png", number));
}

void OpenServerActPage::claim(int64_t type, int64_t id, bool isSale) {
    OpenServerActController::getInstance().m_open_server_act_reward_tos(type, id, isSale);
}

ClaimListOptions OpenServerActPage::claimOptions(int64_t type) const {
    // The callback copies `type` and calls a static method, so it holds no pointer to the page.
    return {.onClaim = [type](int64_t id) { claim(type, id); },
            .claimCaption = "领取奖励",
            .unmetCaption = "领取奖励",
            .claimedLook = ClaimedLook::GreyButton,
            .guide = true,
            .rowWidth = LIST_WIDTH};
}

void OpenServerActPage::onInfo(const OpenServerActNews& news) {
    // Compares the group of the news' type, not the type itself, with the tab's kind, so several
    // act types can feed one tab.
    if (!news.info || gameconfig::openServerGroupOf(news.type) != kind_) return;
    setText("time", periodText(*news.info), ui::color::green);
    showInfo(*news.info);
}

const char* openServerTabTitle(int64_t kind) {
    const auto* tab = tabKindOf(kind);
    return tab ? tab->title : "";
}

// A kind without a tab gets an empty node instead of null.
std::unique_ptr<Node> newOpenServerActPage(int64_t kind) {
    const auto* tab = tabKindOf(kind);
    if (!tab) return ui::newNode();
    return tab->make(kind);
}
