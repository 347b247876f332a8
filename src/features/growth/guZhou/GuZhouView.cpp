/*
 * Builds a window with three side tabs and chooses the one it opens on. The request's index passes
 * through firstTab, and the tab number that comes back sets both the first title and the selected
 * tab. Later selections change the title through onSelect, while the badges are asked again when
 * the model's signal or the role's crystal event fires.
 */
#include "features/growth/guZhou/GuZhouView.h"

#include "features/growth/guZhou/GuZhouModel.h"
#include "features/growth/guZhou/GuZhouPages.h"
#include "game/role/RoleEvents.h"
#include "ui/tabs/TabHost.h"

namespace {

constexpr const char* GU_ZHOU_VIEW_TITLES[] = {"刀刀切割", "镇妖印", "蛊咒"};

GuZhouModel& guZhouViewModel() {
    return GuZhouModel::getInstance();
}

}  // namespace

GuZhouView::GuZhouView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

// Tab numbers start at 1. An empty index equals neither enumerator, so a request without one, an
// unknown number such as 7 and a tab whose condition fails end alike on QIEGE, which is returned
// without a condition.
int GuZhouView::firstTab(std::optional<int> index) {
    if (index == ZHENYAO && GuZhouModel::getCondition(GuZhouModel::ZHENYAO_OPEN)) return ZHENYAO;
    if (index == GUZHOU && GuZhouModel::getCondition(GuZhouModel::GUZHOU_OPEN)) return GUZHOU;
    return QIEGE;
}

void GuZhouView::build() {
    const int first = firstTab(request_.index);
    // Tabs count from 1 and the titles from 0, so tab 2 takes entry 1, "镇妖印".
    setTitleTxt(GU_ZHOU_VIEW_TITLES[first - 1]);
    auto& tabs =
        ui::placeTabs(*this,
                      {
                          {.label = "刀\n刀\n切\n割",
                           .page = ui::pageOf<QiegeSubView>(),
                           .badge = [] { return guZhouViewModel().isNotice3(); }},
                          {.label = "镇\n妖\n印",
                           .page = ui::pageOf<ZhenYaoSubView>(),
                           .badge = [] { return guZhouViewModel().isNotice2(); },
                           .gate = [] { return GuZhouModel::getCondition(GuZhouModel::ZHENYAO_OPEN, true); }},
                          {.label = "蛊\n\n咒",
                           .page = ui::pageOf<GuZhouSubView>(),
                           .badge = [] { return guZhouViewModel().isNotice(); },
                           .gate = [] { return GuZhouModel::getCondition(GuZhouModel::GUZHOU_OPEN, true); }},
                      },
                      {.style = ui::SIDE_TABS, .tabSize = {57, 112}, .index = first, .onSelect = [this](int index) {
                           setTitleTxt(GU_ZHOU_VIEW_TITLES[index - 1]);
                       }});
    // The gu curse's dot weighs the crystals too, so a change of them asks all three.
    watch(guZhouViewModel().guzhou_data_change, [&tabs] { tabs.refreshBadges(); });
    listen<EventType::ROLE_MOJING_CHANGE>([&tabs](const RoleFieldChange&) { tabs.refreshBadges(); });
}
