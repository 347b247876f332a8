/*
 * Fills the boxes that explain the pet's skills, the spirit dog's pick-up and its appearance from
 * rows of zhanshen_skilladd. They share one place in the tab, so opening one replaces another.
 */
#include "features/growth/godOfWar/GodOfWarPopups.h"

#include "base/Text.h"
#include "game/util/Names.h"
#include "runtime/events/Dispatcher.h"
#include "tables/zhanshen_skilladd.h"
#include "ui/controls/Buttons.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

constexpr int PICK_SKILL = 3, SKIN = 4;
constexpr const char* POPUP = "popup";

void toSpecialSale() {
    openPanel(EventType::OPEN_CLOSE_SPECIAL_SALE_VIEW);
    closePanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
}

/// A fresh box in the tab's popup place, instead of the one shown.
NoThroughLayer& newPopup(BaseLayer& tab, const char* layout, const std::string& title) {
    auto& popup = tab.place(POPUP, ui::newNoThroughLayer({.outclose = true, .layout = layout}));
    popup.setText("title", title);
    return popup;
}

std::string itemNameOf(const gameconfig::zhanshen_skilladdRow& row) {
    return GameUtil::getItemName(row.typeid_());
}

}  // namespace

void showPetSkillPopup(BaseLayer& tab, int kind, bool owned) {
    const auto row = gameconfig::zhanshen_skilladd().find(kind);
    // The row is looked up before the box is made, so an unknown kind leaves a box already shown
    // untouched.
    if (!row) return;
    auto& popup = newPopup(tab, "GodOfWarView.skillPopup", "技能说明");
    popup.setText("name", "技能名称：" + row->name());
    popup.setText("need", "激活需求：" + itemNameOf(*row));
    popup.setText("descTitle", "技能说明：");
    popup.setHtml("desc", HtmlUtil::fromDesign(row->desc()));
    if (!owned) popup.place("buy", ui::newRed1Button("购买", toSpecialSale));
}

void showPickSkillPopup(BaseLayer& tab) {
    const auto row = gameconfig::zhanshen_skilladd().find(PICK_SKILL);
    if (!row) return;
    // The row's text holds both parts: "a|b" gives a as the description and b as the way to get
    // it, and a text without "|" shows "无" as the way.
    const std::vector<std::string> pieces = text::split(row->desc(), "|");
    auto& popup = newPopup(tab, "GodOfWarView.skillPopup", "技能说明");
    popup.setText("name", "技能名称：" + row->name());
    popup.setText("need", "激活需求：" + itemNameOf(*row));
    popup.setText("descTitle", "技能说明：");
    popup.setHtml("desc", HtmlUtil::fromDesign(pieces.empty() ? "" : pieces.front()));
    popup.setText("way", "获取途径：" + (pieces.size() > 1 ? pieces[1] : std::string("无")));
}

void showSkinPopup(BaseLayer& tab, bool hasSkin) {
    const auto row = gameconfig::zhanshen_skilladd().find(SKIN);
    auto& popup = newPopup(tab, "GodOfWarView.skinPopup", "外观幻化");
    // Unlike the skill boxes, this one opens even without its row, with an empty description.
    popup.setHtml("desc", HtmlUtil::fromDesign(row ? row->desc() : ""));
    if (hasSkin) return;
    // The button sits inside the box it removes, so the callback keeps the box through a handle.
    popup.place("buy", ui::newRed1Button("购买", [handle = Handle<Node>(popup)] {
                    toSpecialSale();
                    ui::removeSelf(handle);
                }));
}
