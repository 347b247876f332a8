/*
 * Builds the tabbed guild window and keeps its badges current. The constructor settles which tab
 * to start on, then build() lays out the tabs, partly from pages supplied through the hooks, and
 * subscribes to the model changes that can alter a badge. Selecting the log's tab sends a request,
 * and showNotes() passes the answer on to the page then shown. The current index is shared by the
 * selection callback and showNotes(), so both must use the same numbering from 1.
 */
#include "features/guild/familyPanel/FamilyView.h"

#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/FamilyHooks.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familyPanel/FamilyApplyViews.h"
#include "features/guild/familyPanel/FamilyInfoView.h"
#include "features/guild/familyPanel/FamilyMemberView.h"
#include "game/items/ItemEvents.h"
#include "proto/family.send.h"

namespace {

/// The leader's six captions of four characters each fit down the window's edge only a size smaller than the style's.
constexpr TabStyle TABS = [] {
    TabStyle style = ui::SIDE_TABS;
    style.fontSize = 20;
    return style;
}();

FamilyModel& familyViewModel() {
    return FamilyModel::getInstance();
}

/// A tab whose page another guild feature gives; hidden while none does.
Tab givenTab(std::string label, const Hook<std::unique_ptr<Node>()>& page, std::function<bool()> badge = {}) {
    // The page callback keeps a reference to the hook, not a copy, so the hook has to outlive the
    // tab. Visibility is read once, when the tab is described.
    return {.label = std::move(label),
            .page = [&page] { return page(); },
            .badge = std::move(badge),
            .visible = static_cast<bool>(page)};
}

/// Whether the tab's page is there: those that other guild features give may not be.
bool isGiven(int tab) {
    auto& hooks = familyHooks();
    // These cases have to match the tabs that build() makes with givenTab(); a tab not listed here
    // counts as present.
    switch (tab) {
        case FamilyView::TAB_MISSIONS: return static_cast<bool>(hooks.missionPage);
        case FamilyView::TAB_NOTES: return static_cast<bool>(hooks.notePage);
        case FamilyView::TAB_SKILLS: return static_cast<bool>(hooks.skillsPage);
        default: return true;
    }
}

}  // namespace

FamilyView::FamilyView(const OpenCloseRequest& request) : BasePanel({.style = 1}) {
    // Read once, so a change of rank while the panel is open neither adds nor removes the
    // applications tab.
    hasApplications_ = familyViewModel().isManager();
    const int tabs = hasApplications_ ? TAB_APPLICATIONS : TAB_SKILLS;
    // An index that is absent or out of range falls back to the information tab: a member who is
    // no manager has five tabs, so a request for 6 gives 1.
    index_ = request.index && *request.index >= 1 && *request.index <= tabs ? *request.index : TAB_INFO;
    if (!isGiven(index_)) index_ = TAB_INFO;
}

void FamilyView::build() {
    setTitleTxt("帮 派");
    auto& hooks = familyHooks();
    // The order has to follow TabNumber, since the host's index and the one given to onSelect are
    // compared with those values.
    std::vector<Tab> tabs = {
        {.label = "帮派信息", .page = ui::pageOf<FamilyInfoView>(), .badge = FamilyModel::isNotice3},
        {.label = "成员列表", .page = ui::pageOf<FamilyMemberView>()},
        givenTab("帮派任务", hooks.missionPage, [] { return familyViewModel().isNotice(); }),
        givenTab("帮派日志", hooks.notePage),
        givenTab("帮派技能", hooks.skillsPage, [] { return familyViewModel().isAnyFamilySkillCanUpgrade(); }),
    };
    if (hasApplications_)
        tabs.push_back({.label = "申请列表", .page = ui::pageOf<FamilyApplyListView>(), .badge = [] {
                            return familyViewModel().isNotice2();
                        }});
    auto& host = ui::placeTabs(*this, std::move(tabs),
                               {.style = TABS,
                                .index = index_,
                                .onSelect =
                                    [this](int tab) {
                                        index_ = tab;
                                        if (tab == TAB_NOTES) dispatchEvent<EventType::REQUEST_FAMILY_NOTE>({1});
                                    },
                                .badgeText = "N"});
    tabs_ = host;
    // Badge conditions are callbacks over the model, so the host has to be told to ask them again
    // after a change.
    const auto refresh = [&host] { host.refreshBadges(); };
    watch(familyViewModel().missionReward, refresh);
    watch(familyViewModel().contributionChange, refresh);
    watch(familyViewModel().newSkills, refresh);
    watch(familyViewModel().applyList, refresh);
    listen<EventType::BAG_GOODS_CHANGE2>(refresh);
    send::m_family_job_reward_info_tos();
}

void FamilyView::onCloseClickedHandler() {
    closeFamilyView("my");
}

void FamilyView::showNotes(const moxproto::m_family_note_toc& reply) {
    // The reply may come after the player has moved to another tab, or before the tabs are built;
    // it is then dropped.
    if (index_ != TAB_NOTES || !tabs_) return;
    if (Node* page = tabs_->getPage()) callHook(familyHooks().updateFamilyNote.function(), *page, reply);
}
