/*
 * Draws the panel of another role from the look-up answer that SocialModel holds. build() fills
 * the panel once and then watches the model's signal, so a later answer runs the same refresh()
 * over the same named places. The buttons at the end carry their own copy of the role's id and
 * name and hand it to the shared player actions.
 */
#include "game/social/OtherRoleView.h"

#include <fmt/format.h>

#include "config/fixed/GameConstants.h"
#include "game/items/GoodsModel.h"
#include "game/social/SocialModel.h"
#include "game/widgets/PlayerMenu.h"
#include "game/widgets/goods/AttrLines.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/role_lookup.pb.h"
#include "ui/basics/Stack.h"

namespace {

/// A role wears at most this many pieces; more in an answer are not drawn.
constexpr int MOST_SHOWN_EQUIPS = 12;
constexpr int EQUIP_COLUMNS = 6;
constexpr float EQUIP_GAP = 8;

std::string levelText(const moxproto::m_role_lookup_toc& role) {
    // Grade 2 and level 60 read "等级：2转 60级"; at grade 0 the tier is left out.
    if (role.grade() > 0) return fmt::format("等级：{}转 {}级", role.grade(), role.level());
    return fmt::format("等级：{}级", role.level());
}

OtherRole reachOf(const moxproto::m_role_lookup_toc& role) {
    return {.role_id = role.role_id(), .role_name = role.role_name()};
}

}  // namespace

void OtherRoleView::build() {
    setTitleTxt("玩家信息");
    refresh();
    watch(SocialModel::getInstance().looked_up, &OtherRoleView::refresh);
}

void OtherRoleView::refresh() {
    const moxproto::m_role_lookup_toc* role = SocialModel::getInstance().lookedUp();
    // Before the first answer there is nothing to draw; the signal brings the panel back here.
    if (!role) return;
    setText("name", role->role_name(), ui::color::def);
    setText("level", levelText(*role));
    setText("category", "职业：" + GameConstants::categoryName(role->category()));
    setText("family", "帮派：" + (role->family_name().empty() ? std::string("无") : role->family_name()));
    setText("vip", fmt::format("VIP：{}", role->vip_level()));
    setText("power", fmt::format("战力：{}", role->combat_power()), ui::color::yellow);
    place("attrs", ui::newAttrLines({{.key = "max_hp", .value = role->max_hp()},
                                     {.key = "max_attack", .value = role->attack()},
                                     {.key = "defence", .value = role->defence()},
                                     {.key = "magic_defence", .value = role->magic_defence()}}));

    auto& equips = place("equips", ui::newCustomContainer(EQUIP_COLUMNS, EQUIP_GAP));
    int shown = 0;
    for (const auto& goods : role->equips()) {
        // The count is compared before it grows, so the thirteenth piece ends the loop with twelve
        // drawn. Without pieces it stays 0, which the empty notice below tests.
        if (shown++ == MOST_SHOWN_EQUIPS) break;
        // Its tip reads the gems and levels of that role's slots, not of the player's.
        GoodsPtr piece = GoodsModel::createWithPGoods(goods);
        // Set before the move into the item below, after which `piece` must not be used.
        piece->is_other_equip = true;
        equips.addItem(Node::make<GoodsItem>(std::move(piece), GoodsItemOptions{.clickEnable = true}));
    }
    setShown({"equipsEmpty"}, shown == 0);

    const OtherRole reach = reachOf(*role);
    // The role and the action are captured by value, because a click comes after refresh() has
    // returned and perhaps after a newer answer has replaced the message.
    const auto button = [reach](const PlayerAction& action) {
        return ui::newYellow1Button(action.caption, [reach, run = action.run] { run(reach); });
    };
    place("talk", button(PlayerActions::talk()));
    place("befriend", button(PlayerActions::befriend()));
    place("mail", button(PlayerActions::mail()));
}
