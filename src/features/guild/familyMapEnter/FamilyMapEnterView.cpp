/*
 * Builds the entry panel and decides what its enter button does. A role without a guild is led to
 * the guild panel, one already on the map gets a tip, and any other starts the map change, after
 * which the entry closes.
 */
#include "features/guild/familyMapEnter/FamilyMapEnterView.h"

#include "config/InstanceMaps.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr int64_t MAIN_REWARD = 604005;

void closeEntry() {
    openPanel(EventType::OPEN_CLOSE_FAMILY_MAP_ENTER_VIEW, {.tag = OpenCloseRequest::Tag::Close});
}

}  // namespace

FamilyMapEnterView::FamilyMapEnterView(const OpenCloseRequest&) : BasePanel({.style = 2}) {}

void FamilyMapEnterView::onCloseClickedHandler() {
    closeEntry();
}

void FamilyMapEnterView::build() {
    setTitleTxt("帮派地图");
    place("rewardTitle", ui::newBiaoTiFrame("主要奖励", 240));
    auto& reward = place("reward", Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}));
    reward.setItem({MAIN_REWARD, 1});
    place("back", ui::newYellow1Button("返 回", closeEntry));
    place("enter", ui::newGreen1Button("进入副本", [this] { enter(); }));
}

void FamilyMapEnterView::enter() {
    if (myRole().family_id() == 0) return openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    // Like the return above, this leaves the entry open; without it a tap would ask for the map
    // the role already stands on.
    if (gameGlobal().map.mapId == GUILD_INSTANCE_MAP_ID) return ui::showTip("您已在此地图");
    SceneModule::startChangeMap(GUILD_INSTANCE_MAP_ID);
    closeEntry();
}
