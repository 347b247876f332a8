/*
 * Builds the dialog for founding a guild and, on confirming, checks faction, membership and name
 * in that order before it sends the name and the invite choice as an event.
 */
#include "base/Text.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/familyList/FamilyListView.h"
#include "game/role/RoleModel.h"
#include "game/util/InputChecks.h"
#include "tables/misc_config.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"

void FamilyCreateView::build() {
    setTitleTxt("创建帮派");
    const auto limit = gameconfig::misc_config().find("family_create_recharge_limit");
    setText("condition", "创建帮派条件：需要真实充值" + (limit ? limit->value().asText() : "0") + "元");
    setText("nameCaption", "帮派名字：");
    place("nameBox", ui::newEditBox({.size = {300, 44}}));
    place("invite", ui::newCheckBoxButton({.label = "邀请好友/队友加入帮派", .selected = true}));
    place("ok", ui::newGreen1Button("确 定", [this] { confirm(); }));
    place("cancel", ui::newRed1Button("取 消", [this] { close(); }));
}

void FamilyCreateView::confirm() {
    // A role without a faction is sent to choose one and the dialog closes, so the typed name is
    // lost.
    if (myRole().faction_id() == 0) {
        ui::showTip("请先选择阵营");
        openPanel(EventType::OPEN_FACTION_CHOOSE_VIEW);
        return close();
    }
    if (myRole().family_id() > 0) return ui::showTip("已有帮派");
    auto& box = get<EditBox>("nameBox");
    const std::string name = box.getString();
    // A refused name keeps the dialog open; the box is emptied only for special characters, so a
    // name that is merely too short can be extended.
    if (const auto refusal = FamilyModel::nameRefusal(name)) {
        if (InputCheck::hasSpecialCharacters(name)) box.setString("");
        return ui::showTip(HtmlUtil::escape(*refusal));
    }
    dispatchEvent<EventType::REQUEST_FAMILY_CREATE>({name, get<CheckBox>("invite").isSelected()});
    close();
}
