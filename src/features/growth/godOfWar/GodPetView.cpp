/*
 * Builds a window with two side tabs, shows the title of the tab that is open, and holds automatic
 * missions back from onEnter() to onExit(). Both badges read the shared GodOfWarModel through
 * callbacks, so build() also listens for the role's mojing change to have them read again.
 */
#include "features/growth/godOfWar/GodPetView.h"

#include "features/growth/godOfWar/GodOfWarModel.h"
#include "features/growth/godOfWar/GodOfWarView.h"
#include "features/growth/godOfWar/JinglingView.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "game/role/RoleEvents.h"
#include "ui/notices/GuideTip.h"
#include "ui/tabs/TabHost.h"

namespace {

constexpr const char* GOD_PET_VIEW_TITLES[] = {"战宠", "灵犬"};
constexpr const char* GOD_PET_VIEW_GUIDE = "closeGuide";

}  // namespace

GodPetView::GodPetView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

void GodPetView::build() {
    // Any index but DOG opens the pet tab, so the tab index is 1 or 2 and index - 1 stays within
    // the two titles.
    const int first = request_.index == DOG ? DOG : PET;
    setTitleTxt(GOD_PET_VIEW_TITLES[first - 1]);
    auto& model = GodOfWarModel::getInstance();
    auto& tabs = ui::placeTabs(
        *this,
        {
            {.label = "战\n宠", .page = ui::pageOf<GodOfWarView>(), .badge = [&model] { return model.isNotice(); }},
            {.label = "灵\n犬", .page = ui::pageOf<JinglingView>(), .badge = [&model] { return model.isNotice2(); }},
        },
        {.style = ui::SIDE_TABS, .tabSize = {57, 78}, .index = first, .onSelect = [this](int index) {
             setTitleTxt(GOD_PET_VIEW_TITLES[index - 1]);
         }});
    listen<EventType::ROLE_MOJING_CHANGE>([&tabs](const RoleFieldChange&) { tabs.refreshBadges(); });
}

void GodPetView::addGuideCloseCatAni() {
    auto& close = getCloseBtn();
    // The tip's name marks it as present, so a second call adds no second tip.
    if (close.getChildByName(GOD_PET_VIEW_GUIDE)) return;
    auto tip = ui::newGuideTip({.dir = 4, .say = "点击关闭"});
    tip->setName(GOD_PET_VIEW_GUIDE);
    ui::addCentered(close, std::move(tip));
}

void GodPetView::onEnter() {
    BasePanel::onEnter();
    PlayerGuideModule::getInstance().STOP_AUTO_DO_MISSION = true;
}

void GodPetView::onExit() {
    PlayerGuideModule::getInstance().STOP_AUTO_DO_MISSION = false;
    BasePanel::onExit();
}
