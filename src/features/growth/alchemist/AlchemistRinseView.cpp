/*
 * Fills four slots from two touchable lists, sends a re-roll request and rebuilds itself when the
 * result arrives. A touch marks the goods object through its isSelect flag and puts goods into a
 * slot; the tables have to be flushed afterwards for the marks to show. What rinse() sends comes
 * from the slots, not from the marks. Sending leaves the screen as it is: onShuffled, run by the
 * shuffle event, fetches new lists, marks them again and refills or empties the slots.
 * specialization_ tells which equipment is listed and can differ from the player's own while a
 * contract is in use.
 */
#include "features/growth/alchemist/AlchemistRinseView.h"

#include <array>

#include "base/Text.h"
#include "features/growth/alchemist/AlchemistEvents.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "game/items/BagModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/alchemist.send.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/DropDownMenu.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t ALCHEMIST_RINSE_VIEW_HELP_TEXT = 142;
constexpr int ALCHEMIST_RINSE_VIEW_COLUMNS = 4;
constexpr size_t ALCHEMIST_RINSE_VIEW_LEAST_ICONS = 12;
constexpr const char* ALCHEMIST_RINSE_VIEW_MARK = "#alchemist/select.png";
// In the order of the Slot enum, so slot n reads entry n - 1.
constexpr std::array<const char*, 4> SLOT_NAMES = {"洗炼药水", "增强剂", "契约", "装备"};
constexpr char NO_POTION[] = "缺少洗炼药水，可通过装备回收和商城获得";
constexpr char NO_ENHANCER[] = "缺少增强剂，可通过装备回收和商城获得";
constexpr char CHOOSE_EQUIP[] = "请选择装备";

AlchemistModel& alchemistRinseViewModel() {
    return AlchemistModel::getInstance();
}

std::string slotName(int slot) {
    return "slot" + std::to_string(slot);
}

std::string placeholderName(int slot) {
    return "slotName" + std::to_string(slot);
}

bool isEnhancer(int64_t typeId) {
    return typeId == AlchemistModel::ENHANCER_1 || typeId == AlchemistModel::ENHANCER_2;
}

bool isMarked(const GoodsPtr& goods) {
    return goods && goods->p_goods().isSelect;
}

// Padding places have type id 0 and are left unmarked, so an empty place cannot show the selection
// picture. The flag sits on the goods object, not on the cell, and survives a redraw.
void setMark(const GoodsPtr& goods, bool marked) {
    if (goods && goods->typeId() != 0) goods->p_goods().isSelect = marked;
}

// Rounds up to whole rows: 13 goods give (13 + 3) / 4 * 4 = 16 places, while 12 stay 12. Places
// past the end of the list get an empty model in fillCell.
int placesFor(const GoodsList& list) {
    return static_cast<int>((list.size() + ALCHEMIST_RINSE_VIEW_COLUMNS - 1) / ALCHEMIST_RINSE_VIEW_COLUMNS *
                            ALCHEMIST_RINSE_VIEW_COLUMNS);
}

}  // namespace

AlchemistRinseView::AlchemistRinseView() : BaseLayer({.layout = "AlchemistRinseView"}) {
    specialization_ = alchemistRinseViewModel().getSpecialization();
}

// The tables come first, because the rebuild calls below use equips_ and materials_ without a null
// check. The listeners come last, when the controls that their handlers look up exist.
void AlchemistRinseView::build() {
    equips_ = &place(
        "equips",
        ui::newSimpleTableview({.cell = "AlchemistRinseView.cell",
                                .columns = ALCHEMIST_RINSE_VIEW_COLUMNS,
                                .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index, true); }}));
    materials_ = &place(
        "materials",
        ui::newSimpleTableview({.cell = "AlchemistRinseView.cell",
                                .columns = ALCHEMIST_RINSE_VIEW_COLUMNS,
                                .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index, false); }}));
    buildSlots();
    place("bar", ui::newProgress({.size = {300, 22}}));
    setText("achievement", "");
    setText("coin", "每次洗炼消耗元宝：" + text::number(alchemistRinseViewModel().getNeedCoin()));
    place("rinseBtn", ui::newGreen1Button("洗炼", [this] { rinse(false); })).kind(ButtonKind::Changes);
    place("oneKeyBtn", ui::newYellow1Button("一键洗炼", [this] { rinse(true); })).kind(ButtonKind::Changes);
    place("help", ui::newHelpButton(ALCHEMIST_RINSE_VIEW_HELP_TEXT));
    place("resetBtn", ui::opensPanel(ui::newTextButton("已洗炼装备重置"), events::OPEN_CLOSE_CHEMISTRESET_VIEW));
    buildStarSelector();
    rebuildEquipList();
    rebuildMaterialList();
    refreshAdvance();
    listen<events::CHEMIST_SHUFFLE_UPDATE>(&AlchemistRinseView::onShuffled);
    listen<events::CHEMIST_ADVANCE_UPDATE>(&AlchemistRinseView::refreshAdvance);
}

void AlchemistRinseView::buildSlots() {
    for (int slot = POTION_SLOT; slot <= EQUIP_SLOT; ++slot) {
        // Slots count from 1 and the arrays from 0, hence the slot - 1 here and in the other slot
        // methods.
        icons_.at(slot - 1) = &place(
            slotName(slot), std::make_unique<GoodsItem>(GoodsModel::create(), GoodsItemOptions{.clickEnable = true}));
        // The slot is read at the moment of the tap, so the tip shows what it holds by then; an
        // empty slot gives no tip.
        icons_.at(slot - 1)->setClickCallback([this, slot](const GoodsPtr&) {
            const GoodsPtr& goods = slotGoods(slot);
            if (!goods) return;
            GoodsTipOptions options{.hideButtons = true};
            // Only the contract slot can be emptied by hand. The tip can outlive this view, so
            // guard keeps its button from calling into a view that is gone.
            if (slot == CONTRACT_SLOT)
                options.extraButtons = {{"取消", guard([this](const GoodsPtr&) { cancelMaterial(); })}};
            GoodsTip::showGoodsTip(goods, options);
        });
        setText(placeholderName(slot), SLOT_NAMES.at(slot - 1), ui::color::dim);
    }
    setText("potionCount", "");
    setShown({"potionCount"}, false);
    setText("equipName", "");
}

void AlchemistRinseView::buildStarSelector() {
    const auto& rows = alchemistRinseViewModel().getScreeningStarList();
    // The chosen index counts from 1. If there are fewer rows than that, the title stays empty
    // instead of being read past the end.
    const auto* row = curSelIndex_ <= std::ssize(rows) ? &rows.at(curSelIndex_ - 1) : nullptr;
    const Markup title = row ? HtmlUtil::fromDesign(row->title) : Markup{};
    auto& selector = place("star", ui::newHtmlLabel(HtmlUtil::underline(title), {.fontSize = 20}));
    ui::onTap(selector, [this, &selector] {
        DropDownMenuOptions menu{.listener = guard([this](int64_t picked) { chooseStar(static_cast<int>(picked)); })};
        for (const auto& each : alchemistRinseViewModel().getScreeningStarList())
            menu.titles.push_back(HtmlUtil::fromDesign(each.title));
        ui::showDropDownMenuUnder(selector, std::move(menu));
    });
    setHtml("oneKeyLine", "一键洗炼到" + title + "才停止");
}

// A pick outside the current rows is dropped, which keeps curSelIndex_ at 1 or more;
// buildStarSelector and rinse() rely on that when they subtract 1. Building the selector again
// also rewrites the one-key line, which quotes the title.
void AlchemistRinseView::chooseStar(int index) {
    if (index < 1 || index > std::ssize(alchemistRinseViewModel().getScreeningStarList())) return;
    curSelIndex_ = index;
    buildStarSelector();
}

// Lists by specialization_, so a caller that changes it must do so before this call. The slots are
// left as they are.
void AlchemistRinseView::rebuildEquipList() {
    equipList_ = alchemistRinseViewModel().getEquipList(ALCHEMIST_RINSE_VIEW_LEAST_ICONS, specialization_);
    equips_->flushView(placesFor(equipList_));
}

void AlchemistRinseView::rebuildMaterialList() {
    materialList_ = alchemistRinseViewModel().getMaterialList(ALCHEMIST_RINSE_VIEW_LEAST_ICONS);
    materials_->flushView(placesFor(materialList_));
}

void AlchemistRinseView::fillCell(TableCell& cell, int index, bool equipment) {
    const GoodsList& list = equipment ? equipList_ : materialList_;
    // Table indices start at 1. With 5 goods in 12 places, indices 6 to 12 get an empty model.
    const GoodsPtr goods = index <= std::ssize(list) ? list.at(index - 1) : GoodsModel::create();
    auto& icon = cell.placeOnce("icon", [] {
        return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    });
    // The icon is made once and kept by the cell, so model, mark and callback are all set again on
    // each fill; otherwise the cell would still answer for its earlier goods.
    icon.setModel(goods);
    icon.showSelGoodItemSpr(isMarked(goods), ALCHEMIST_RINSE_VIEW_MARK);
    // The callback holds its own pointer to the goods, so a touch still has a valid object after
    // the list has been replaced.
    icon.setClickCallback([this, goods, equipment](const GoodsPtr&) {
        if (goods->typeId() == 0) return;
        equipment ? onEquipTouched(goods) : onMaterialTouched(goods);
    });
}

GoodsPtr AlchemistRinseView::listed(const GoodsList& list, int64_t typeId) const {
    const auto found = std::ranges::find(list, typeId, &GoodsModel::typeId);
    return found == list.end() ? nullptr : *found;
}

// Works by type, so entries of one type change together. Contracts need finer handling, which
// onContractTouched does itself.
void AlchemistRinseView::markMaterials(int64_t typeId, bool marked) {
    for (const GoodsPtr& goods : materialList_)
        if (goods->typeId() == typeId) setMark(goods, marked);
}

// One touch on a piece also tries to fill the potion and enhancer slots. A missing material only
// brings a tip: the piece stays chosen, and rinse() refuses later if the slot is empty.
void AlchemistRinseView::onEquipTouched(const GoodsPtr& goods) {
    if (isMarked(goods)) return;
    fillSlot(EQUIP_SLOT, goods);
    setText("equipName", goods->itemConfig().name(),
            ui::goodsColor(GameUtil::getIndexByItemColor(goods->itemConfig().color())));
    for (const GoodsPtr& each : equipList_) setMark(each, each->typeId() == goods->typeId());
    if (const GoodsPtr potion = listed(materialList_, AlchemistModel::POTION)) {
        setMark(potion, true);
        fillSlot(POTION_SLOT, GoodsModel::create(AlchemistModel::POTION));
        refreshPotionCount();
    } else {
        ui::showTip(NO_POTION);
    }
    // Clearing both types first leaves only one of them marked, whichever was chosen before.
    // ENHANCER_1 is preferred; ENHANCER_2 is taken only when the first is not listed.
    markMaterials(AlchemistModel::ENHANCER_1, false);
    markMaterials(AlchemistModel::ENHANCER_2, false);
    if (listed(materialList_, AlchemistModel::ENHANCER_1)) {
        chooseEnhancer(AlchemistModel::ENHANCER_1);
    } else if (listed(materialList_, AlchemistModel::ENHANCER_2)) {
        chooseEnhancer(AlchemistModel::ENHANCER_2);
    } else {
        ui::showTip(NO_ENHANCER);
    }
    equips_->flushView(placesFor(equipList_));
    materials_->flushView(placesFor(materialList_));
}

void AlchemistRinseView::chooseEnhancer(int64_t typeId) {
    // The old mark goes before the new one is set, so choosing the type already held still ends
    // with it marked. held refers into slots_ and has to be read before fillSlot overwrites the
    // entry.
    if (const GoodsPtr& held = slotGoods(ENHANCER_SLOT)) markMaterials(held->typeId(), false);
    markMaterials(typeId, true);
    fillSlot(ENHANCER_SLOT, GoodsModel::create(typeId));
}

void AlchemistRinseView::onMaterialTouched(const GoodsPtr& goods) {
    // Contracts are handled before the equipment check, because a contract may itself change which
    // equipment is listed.
    if (goods->typeId() == AlchemistModel::CONTRACT) return onContractTouched(goods);
    if (!slotGoods(EQUIP_SLOT)) return ui::showTip(CHOOSE_EQUIP);
    // The potion cannot be chosen by touch; it enters its slot together with the equipment.
    if (goods->typeId() == AlchemistModel::POTION || isMarked(goods)) return;
    if (isEnhancer(goods->typeId())) {
        chooseEnhancer(goods->typeId());
    } else {
        if (const GoodsPtr& held = slotGoods(CONTRACT_SLOT)) markMaterials(held->typeId(), false);
        setMark(goods, true);
        fillSlot(CONTRACT_SLOT, goods);
    }
    materials_->flushView(placesFor(materialList_));
}

void AlchemistRinseView::onContractTouched(const GoodsPtr& goods) {
    if (isMarked(goods)) return;
    diffentSp_ = false;
    const int64_t engrave = goods->p_goods().engrave;
    // The comparison is with the specialisation now listed. With 1 listed, a contract engraved 3
    // lists the pieces of 3, while an engraving of 0 or 1 leaves the list alone. The equipment
    // slot is emptied on a switch because its piece came from the old list.
    if (engrave >= 1 && engrave <= AlchemistModel::SPECIALIZATIONS && engrave != specialization_) {
        diffentSp_ = true;
        specialization_ = engrave;
        rebuildEquipList();
        emptySlot(EQUIP_SLOT);
        setText("equipName", "");
    }
    // Contracts share one type id but can differ in engraving, so the marks are cleared by type
    // and then only the touched entry is marked.
    for (const GoodsPtr& each : materialList_)
        if (each->typeId() == AlchemistModel::CONTRACT) setMark(each, false);
    setMark(goods, true);
    // The slot prefers the bag's own object; the list entry serves when the bag no longer has that
    // id.
    const GoodsPtr bagged = BagModel::getInstance().getBagGoodsById(goods->id());
    fillSlot(CONTRACT_SLOT, bagged ? bagged : goods);
    materials_->flushView(placesFor(materialList_));
}

void AlchemistRinseView::cancelMaterial() {
    // A copy of the pointer, not a reference: emptySlot clears the slot's entry while held is
    // still needed below.
    const GoodsPtr held = slotGoods(CONTRACT_SLOT);
    if (!held) return;
    // A contract may have switched the equipment list, so taking it back resets the whole form.
    // Another material only leaves its slot.
    if (held->typeId() == AlchemistModel::CONTRACT) return startOver();
    emptySlot(CONTRACT_SLOT);
    markMaterials(held->typeId(), false);
    materials_->flushView(placesFor(materialList_));
}

void AlchemistRinseView::startOver() {
    // Has to come before rebuildEquipList, which lists by this value.
    specialization_ = alchemistRinseViewModel().getSpecialization();
    for (int slot = POTION_SLOT; slot <= EQUIP_SLOT; ++slot) emptySlot(slot);
    diffentSp_ = false;
    setText("equipName", "");
    // The material list is not fetched again here, only redrawn, so its old marks must be cleared
    // by hand.
    hideAllMarks();
    rebuildEquipList();
    materials_->flushView(placesFor(materialList_));
}

void AlchemistRinseView::hideAllMarks() {
    for (const GoodsPtr& goods : equipList_) setMark(goods, false);
    for (const GoodsPtr& goods : materialList_) setMark(goods, false);
}

// The checks run in a fixed order and the first that fails gives the only tip: equipment, potion,
// enhancer, then the potion count.
void AlchemistRinseView::rinse(bool oneKey) {
    if (!slotGoods(EQUIP_SLOT)) return ui::showTip(CHOOSE_EQUIP);
    if (!slotGoods(POTION_SLOT)) return ui::showTip(NO_POTION);
    if (!slotGoods(ENHANCER_SLOT)) return ui::showTip("请放入增强剂");
    if (!alchemistRinseViewModel().getNeedMetarial().suffice()) return ui::showTip("洗炼药水不足");
    const GoodsPtr& contract = slotGoods(CONTRACT_SLOT);
    // 0 stands for a re-roll without a contract. The id is kept because onShuffled needs it when
    // the result arrives.
    contractId_ = contract ? contract->id() : 0;
    const auto& rows = alchemistRinseViewModel().getScreeningStarList();
    // A single re-roll sends star 0. The one-key re-roll sends the star of the chosen row, or 0 if
    // that row does not exist.
    const int64_t star = oneKey && curSelIndex_ <= std::ssize(rows) ? rows.at(curSelIndex_ - 1).star : 0;
    const GoodsModel& equip = *slotGoods(EQUIP_SLOT);
    send::m_alchemist_shuffle_tos(equip.id(), equip.p_goods().bagid != 0, slotGoods(ENHANCER_SLOT)->typeId(), 1,
                                  *contractId_, oneKey, static_cast<int32_t>(star));
}

void AlchemistRinseView::onShuffled() {
    // Copies of the pointers, since the slots may be emptied below while the earlier goods are
    // still being compared.
    const GoodsPtr equip = slotGoods(EQUIP_SLOT);
    const GoodsPtr potion = slotGoods(POTION_SLOT);
    const GoodsPtr enhancer = slotGoods(ENHANCER_SLOT);
    // Asks for the player's own specialisation instead of specialization_, which ends the list
    // that a contract had switched to.
    equipList_ = alchemistRinseViewModel().getEquipList(ALCHEMIST_RINSE_VIEW_LEAST_ICONS,
                                                        alchemistRinseViewModel().getSpecialization());
    materialList_ = alchemistRinseViewModel().getMaterialList(ALCHEMIST_RINSE_VIEW_LEAST_ICONS);
    for (const GoodsPtr& each : equipList_)
        setMark(each,
                equip && each->id() == equip->id() && each->p_goods().loadposition == equip->p_goods().loadposition);
    for (const GoodsPtr& slotted : {potion, enhancer})
        if (slotted) markMaterials(slotted->typeId(), true);
    // An unset id counts as 1, so a result that arrives before this tab has sent anything still
    // resets a switched tab. Only a stored 0, a re-roll without a contract, takes the other
    // branch.
    if (diffentSp_ && contractId_.value_or(1) != 0) {
        for (int slot = POTION_SLOT; slot <= EQUIP_SLOT; ++slot) emptySlot(slot);
        contractId_ = 0;
        diffentSp_ = false;
        specialization_ = alchemistRinseViewModel().getSpecialization();
        for (const GoodsPtr& goods : materialList_) setMark(goods, false);
        setText("equipName", "");
    } else {
        emptySlot(CONTRACT_SLOT);
        // When the last enhancer of this type is used up, the slot passes to the other type if
        // that is listed. Otherwise it stays empty and rinse() asks for one.
        if (enhancer && BagModel::getInstance().getAllGoodsBy410(enhancer->typeId()) == 0) {
            markMaterials(enhancer->typeId(), false);
            const int64_t other = enhancer->typeId() == AlchemistModel::ENHANCER_1 ? AlchemistModel::ENHANCER_2
                                                                                   : AlchemistModel::ENHANCER_1;
            emptySlot(ENHANCER_SLOT);
            if (listed(materialList_, other)) chooseEnhancer(other);
        }
        if (equip) {
            // The slot still holds the piece from before the re-roll; the new list's entry with
            // the same id replaces it.
            const auto rebuilt = std::ranges::find(equipList_, equip->id(), &GoodsModel::id);
            if (rebuilt != equipList_.end()) fillSlot(EQUIP_SLOT, *rebuilt);
        }
        if (potion) refreshPotionCount();
    }
    equips_->flushView(placesFor(equipList_));
    materials_->flushView(placesFor(materialList_));
}

void AlchemistRinseView::refreshAdvance() {
    // A need of 0 means there is no further level, so the line says full instead of showing a
    // count over 0.
    const int64_t needed = alchemistRinseViewModel().getNeedExp();
    auto& bar = get<ProgressBar>("bar");
    bar.setValue(alchemistRinseViewModel().getExp(), needed);
    bar.setString("");
    setText("exp",
            "熟练度：" + (needed == 0 ? std::string("已满")
                                      : text::number(alchemistRinseViewModel().getExp()) + "/" + text::number(needed)));
    setText("achievement", "练金术师成就：" + text::number(alchemistRinseViewModel().getAchievement()));
}

void AlchemistRinseView::refreshPotionCount() {
    const auto potions = alchemistRinseViewModel().getNeedMetarial();
    setText("potionCount", text::number(potions.owned) + "/" + text::number(potions.needed),
            potions.suffice() ? ui::color::white : ui::color::red);
    setShown({"potionCount"}, true);
}

// The model is set before the move, which leaves goods null.
void AlchemistRinseView::fillSlot(int slot, GoodsPtr goods) {
    icons_.at(slot - 1)->setModel(goods);
    slots_.at(slot - 1) = std::move(goods);
    setShown({placeholderName(slot)}, false);
}

// The potion count belongs to its slot and is hidden with it; refreshPotionCount shows it again.
void AlchemistRinseView::emptySlot(int slot) {
    icons_.at(slot - 1)->setModel(GoodsModel::create());
    slots_.at(slot - 1) = nullptr;
    setShown({placeholderName(slot)}, true);
    if (slot == POTION_SLOT) setShown({"potionCount"}, false);
}
