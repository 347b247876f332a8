// The top of a tip's panel: name, icon and the few numbers that matter most.

#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "game/items/ItemHooks.h"
#include "game/items/WardrobeModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/TipPanel.h"
#include "game/widgets/tip/TipSections.h"
#include "runtime/state/GameGlobal.h"
#include "tables/equipAttrVO.h"
#include "tables/equip_fursuit_fight.h"
#include "ui/text/CountDownLabel.h"

namespace GoodsTip {
namespace {

constexpr int NAME_SIZE = 24, USES_SIZE = 19;
constexpr float NAME_WIDTH = 300;

std::unique_ptr<Node> newNameLine(const GoodsModel& goods) {
    const auto& row = goods.itemConfig();
    const Color color = ui::goodsColor(GameUtil::getIndexByItemColor(row.color()));
    // Only equipment has slot levels. Anything else gets the default ones and so, with both at 0,
    // the plain name.
    const SlotLevels levels = goods.isEquipGoods() ? slotLevelsOf(goods) : SlotLevels{};
    if (levels.reinforce_lv == 0 && levels.shenghua_lv == 0)
        return ui::newStrokeLabel(goods.getNamePrefixed(), NAME_SIZE, color);
    // If either level is above 0 both are written, even one that is 0. They are capped by what
    // this item allows: a slot reinforced to 12 reads +9 on an item whose maximum is 9.
    return ui::newMultiLabel(
        {{goods.getNamePrefixed(), color},
         {" +" + text::number(std::min(levels.reinforce_lv, row.maxReinforceLevel())), ui::color::green},
         {" +" + text::number(std::min(levels.shenghua_lv, row.maxShenghuaLevel())), LIGHT_BLUE}},
        {.fontSize = NAME_SIZE});
}

int64_t basePowerOf(const GoodsModel& goods) {
    // An activated fashion takes its power from the wardrobe, most other items from their table
    // row. isShouHunEquip pieces are rated by their tier instead, and count as 0 if the tier has
    // no row.
    if (isActivatedFashion(goods)) return WardrobeModel::getInstance().getOneClothesPower(goods.typeId());
    if (!goods.isShouHunEquip()) return goods.itemConfig().combatPower();
    const auto tier = gameconfig::equip_fursuit_fight().find(beastSoulTier(goods));
    return tier ? tier->combat_power() : 0;
}

void addPowers(BaseLayer& head, const GoodsModel& goods) {
    const auto placePower = [&](const char* name, int64_t power) {
        head.place(name, ui::newLabelAtlas(text::number(power), {"number/mainui_power.png", {10, 15}}));
    };
    const int64_t basePower = basePowerOf(goods);
    head.setPicture("title_basepower", "#background/title_basepower.png");
    placePower("basepower", basePower);
    // Both branches fill the same title spot: isZhenYingEqiup pieces name their faction there,
    // while the others show their total power.
    if (goods.isZhenYingEqiup()) {
        head.setPicture("title_zonghepower", "#background/title_zyss.png");
        head.setText("faction", GameConstants::factionName2(goods.itemConfig().faction_id()));
    } else {
        head.setPicture("title_zonghepower", "#background/title_zonghepower.png");
        // A record without a power of its own shows the base power again, so the total is never
        // blank.
        placePower("zonghepower", goods.p_goods().power.value_or(basePower));
    }
}

void addWearRequirement(BaseLayer& head, const GoodsModel& goods) {
    const auto need = gameconfig::equipAttrVO().find(goods.typeId());
    if (!need || (need->equipGrade() <= 0 && need->equipLv() <= 0)) return;
    // A grade requirement takes precedence. If a row asks for grade 2 and level 80, only the grade
    // is tested and shown.
    const bool byGrade = need->equipGrade() > 0;
    const bool met = byGrade ? myRole().grade() >= need->equipGrade() : myRole().level() >= need->equipLv();
    head.setPicture("title_level_in", "#background/title_level_in.png");
    head.setText("loadneed",
                 byGrade ? GameUtil::getFlyRaiseName(need->equipGrade()) : text::number(need->equipLv()) + "级",
                 met ? ui::color::def1 : PURE_RED);
}

void addKindAndLevel(BaseLayer& head, const gameconfig::itemVORow& row) {
    head.setPicture("title_type", "#background/title_type.png");
    head.setText("kind_name", kindName(row.kind()), TIP_YELLOW);
    head.setPicture("title_level", "#background/title_level.png");
    head.setText("level_num11", text::number(row.levelNeed()) + "级",
                 myRole().level() < row.levelNeed() ? UNMET_RED : TIP_YELLOW);
}

void addUses(BaseLayer& head, const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    // Remaining days win over endurance when both are set; a record with neither yields 0 and gets
    // no line.
    const int64_t uses = record.keep_days > 0 ? record.keep_days : record.current_endurance.value_or(0);
    Parts parts;
    // Tested before the uses, so an item that stores experience shows its progress even if it also
    // has uses left. The goal is written in units of ten thousand: a reserveField of 50000 reads
    // 5万.
    if (goods.isSaveExp()) {
        parts = {{"已存经验："},
                 {text::number(record.bead_acc_exp), ui::metColor(goods.isFullBead())},
                 {"/" + text::number(goods.itemConfig().reserveField() / 10000.0) + "万"}};
    } else if (uses > 0 && !goods.isHorcrux()) {
        parts = {{"剩余次数：" + text::number(uses), TIP_YELLOW}};
    } else {
        return;
    }
    auto& line = head.place("useEndurance", ui::newMultiLabel(parts, {USES_SIZE, ui::color::white}));
    // The line must be placed first, since its x position comes from the layout. It may then take
    // the width from there to 12 short of the head's edge.
    ui::shrinkToFit(line, head.getWidth() - line.getPositionX() - 12);
}

void addUseCountDown(BaseLayer& head, int64_t startTime) {
    // A start time that has been reached, or a record that has none and holds 0, needs no
    // countdown.
    if (startTime <= gameGlobal().serverTime) return;
    const auto wait = [](int64_t seconds) { return GameUtil::getFormatTimes(seconds) + "后可以使用"; };
    head.place("use_cd_time",
               CountDownLabel::until(startTime, {.format = wait, .endedText = "", .timeColor = ui::color::red}));
}

}  // namespace

std::unique_ptr<Node> createHeadInfoLayer(const GoodsPtr& goods, const TipPanelOptions& options) {
    auto head = ui::newView("onetipLayer.top");
    const auto& row = goods->itemConfig();
    if (options.isCompareTip) head->setPicture("equipbg", "#background/equipspr.png");
    // place hands back the node that it has put into the layout, so a long name can be scaled down
    // to NAME_WIDTH once it is there.
    ui::shrinkToFit(head->place("name", newNameLine(*goods)), NAME_WIDTH);
    head->place("img", Node::make<GoodsItem>(goods));

    // Equipment shows powers and what it takes to wear it; everything else shows its kind, its
    // level and what is left of it. The two groups fill different places of the same layout.
    if (goods->isEquipGoods()) {
        addPowers(*head, *goods);
        addWearRequirement(*head, *goods);
    } else {
        addKindAndLevel(*head, row);
        addUses(*head, *goods);
        addUseCountDown(*head, goods->p_goods().start_time);
    }

    const GoodsPtr& worn = options.comparedWith;
    // The arrows compare the power in the item tables, not the one in the records, so
    // reinforcement does not sway them. They need an item to compare with and one that suits the
    // player's class.
    if (worn && row.combatPower() > worn->itemConfig().combatPower() && goods->fitsMyClass()) {
        for (const char* arrow : {"jiantou1", "jiantou2"}) head->setPicture(arrow, "#common/dpsup.png");
    }
    return head;
}

}  // namespace GoodsTip
