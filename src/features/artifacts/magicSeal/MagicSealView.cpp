#include "features/artifacts/magicSeal/MagicSealView.h"

#include "base/Text.h"
#include "features/artifacts/magicSeal/MagicSealController.h"
#include "features/artifacts/magicSeal/MagicSealEvents.h"
#include "features/artifacts/magicSeal/MagicSealModel.h"
#include "features/artifacts/magicSeal/SealList.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/money/MoneyLabel.h"
#include "game/widgets/tip/GoodsTip.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

MagicSealModel& magicSealViewModel() {
    return MagicSealModel::getInstance();
}

void tipWithoutButtons(const GoodsPtr& goods) {
    if (goods && goods->typeId() != 0) GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
}

void tipWithButtons(const GoodsPtr& goods) {
    if (goods && goods->id() != 0) GoodsTip::showGoodsTip(goods, {.noCompare = true});
}

std::unique_ptr<GoodsItem> iconOf(GoodsPtr goods) {
    return std::make_unique<GoodsItem>(std::move(goods),
                                       GoodsItemOptions{.clickEnable = true, .clickCallback = tipWithoutButtons});
}

bool isWorn(const GoodsModel& seal) {
    return seal.id() != 0 && seal.p_goods().loadposition != 0;
}

bool belowTop(const gameconfig::moyinVORow& row) {
    return row.grade() < magicSealViewModel().getMaxUpgradeLv();
}

GoodsList joined(GoodsList first, const GoodsList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Markup countText(const config::Item& material) {
    const int64_t held = BagModel::getInstance().getKindOfGoodsModelByTypeid(material.typeid_)->num();
    return HtmlUtil::format("{}/{}", held, material.num);
}

}  // namespace

void MagicSealView::build() {
    setTitleTxt("魔 印 系 统");
    ui::placeTabs(*this,
                  {{"装\n备", ui::pageOf<WearView>()},
                   {"升\n阶", ui::pageOf<UpgradeView>()},
                   {"重\n铸", ui::pageOf<RecastView>()},
                   {"回\n收", ui::pageOf<RecycleView>()}},
                  {.style = ui::SIDE_TABS, .index = request_.index.value_or(MAGIC_SEAL_TAB_WEAR)});
}

// --- Wear

void WearView::build() {
    list_ = &place("list", Node::make<SealList>(SealListOptions{.onSelect = tipWithButtons}));
    listen<EventType::ROLE_EQUIP_CHANGED>([this] { refresh(); });
    refresh();
}

void WearView::refresh() {
    for (size_t i = 0; i < MagicSealModel::magicSealposition.size(); ++i) {
        const std::string slot = "slot" + std::to_string(i + 1);
        GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(MagicSealModel::magicSealposition[i]);
        auto& icon = place(slot, std::make_unique<GoodsItem>(worn, GoodsItemOptions{.clickEnable = worn != nullptr,
                                                                                    .clickCallback = tipWithButtons}));
        const std::string name = worn ? GameUtil::getItemName(worn->typeId()) : "";
        setText(slot + "Name", name);
        (void)icon;
    }
    list_->show(MagicSealModel::bagSeals());
}

// --- Upgrade

void UpgradeView::build() {
    list_ = &place("list", Node::make<SealList>(SealListOptions{
                               .emptyText = "无可升阶魔印", .markWorn = true, .onSelect = [this](const GoodsPtr& seal) {
                                   select(seal);
                               }}));
    place("help", ui::newHelpButton(HELP_TEXT));
    place("upgrade", ui::newGreen1Button("升 阶", [this] { upgrade(); })).kind(ButtonKind::Changes);
    listen<events::MAGIC_SEAL_UPGRADE_SUCC>([this] { reset(); });
    listen<EventType::ROLE_EQUIP_CHANGED>([this] { reset(); });
    reset();
}

void UpgradeView::reset() {
    chosen_.reset();
    setText("sealCaption", "当前魔印");
    setText("previewCaption", "升阶预览");
    list_->show(joined(MagicSealModel::bagSeals(belowTop), MagicSealModel::wornSeals(belowTop)));
    for (const char* icon : {"seal", "preview", "material"}) place(icon, iconOf(nullptr));
    if (auto* gold = find<Node>("gold")) ui::removeSelf(*gold);
    setText("count", "");
    setText("tier", "");
    setShown({"count", "tierCaption", "tier"}, false);
}

void UpgradeView::select(const GoodsPtr& seal) {
    const auto row = MagicSealModel::getCurrInfoById(seal->typeId());
    if (!row) return;
    chosen_ = Chosen{.goodsId = seal->id(), .worn = isWorn(*seal), .grade = row->grade()};
    const auto next = magicSealViewModel().getUpgradeInfo(row->kind(), row->grade() + 1);
    place("seal", iconOf(seal));
    setText("sealCaption", GameUtil::getItemName(row->type_id()));
    setText("previewCaption", next ? GameUtil::getItemName(next->type_id()) : "");
    const config::Item material = row->upgrade_cost();
    place("material", iconOf(GoodsModel::create(material.typeid_)));
    setHtml("count", countText(material));
    place("gold", ui::newMoneyLabel(MONEY_TYPE_GOLD, row->gold()));
    if (next) {
        GoodsPtr preview = GoodsModel::create(next->type_id());
        const auto values = magicSealViewModel().getRandomAttrValue(next->type_id());
        for (const auto& attr : seal->p_goods().moyin_attr_list)
            preview->p_goods().moyin_attr_list.push_back({attr.skill_id, valueOr(values, attr.skill_id)});
        const auto item = gameconfig::itemVO().find(next->type_id());
        preview->setGoodsBindState(item && item->bind());
        place("preview", iconOf(preview));
    }
    const bool reached = myRole().grade() >= row->upgrade_grade();
    setText("tier", GameUtil::getFlyRaiseName(row->upgrade_grade()), reached ? ui::color::green : ui::color::red);
    setShown({"count", "tierCaption", "tier"}, true);
}

void UpgradeView::upgrade() {
    if (!chosen_) return ui::showTip("请选择需要升阶的魔印！");
    const Chosen chosen = *chosen_;
    const auto send = [chosen] { MagicSealController::m_moyin_upgrade_tos(chosen.goodsId, chosen.worn); };
    if (chosen.grade != 1) return send();
    ui::createAlertView({.desc = "升阶后魔印装备将变为绑定状态，不可交易，是否确认升阶？",
                         .btns = {{"取消"}, {"确定", send}},
                         .alertTag = "MagicSealUpgradeView",
                         .needCheckBox = true});
}

// --- Recast

void RecastView::build() {
    list_ = &place("list",
                   Node::make<SealList>(SealListOptions{.emptyText = "无可重铸的魔印",
                                                        .markWorn = true,
                                                        .onSelect = [this](const GoodsPtr& seal) { select(seal); }}));
    place("help", ui::newHelpButton(HELP_TEXT));
    place("recast", ui::newGreen1Button("重 铸", [this] { recast(); })).kind(ButtonKind::Changes);
    listen<events::MAGIC_SEAL_RECAST_SUCC>([this](const moxproto::m_moyin_recast_toc& reply) {
        if (reply.has_new_equip())
            GoodsTip::showGoodsTip(GoodsModel::createWithPGoods(reply.new_equip()),
                                   {.hideButtons = true, .noCompare = true});
        reset();
    });
    reset();
}

void RecastView::reset() {
    chosen_.reset();
    setText("sealCaption", "当前魔印");
    setText("materialCaption", "消耗材料");
    list_->show(joined(MagicSealModel::bagSeals(), MagicSealModel::wornSeals()));
    for (const char* icon : {"seal", "material"}) place(icon, iconOf(nullptr));
    setText("count", "");
    setShown({"count"}, false);
}

void RecastView::select(const GoodsPtr& seal) {
    const auto row = MagicSealModel::getCurrInfoById(seal->typeId());
    if (!row) return;
    chosen_ = {seal->id(), isWorn(*seal)};
    place("seal", iconOf(seal));
    const config::Item material = row->recast_cost();
    place("material", iconOf(GoodsModel::create(material.typeid_)));
    setHtml("count", countText(material));
    setShown({"count"}, true);
    setText("sealCaption", GameUtil::getItemName(row->type_id()));
    setText("materialCaption", GameUtil::getItemName(material.typeid_));
}

void RecastView::recast() {
    if (!chosen_) return ui::showTip("请选择需要重铸的魔印！");
    const auto [goodsId, worn] = *chosen_;
    ui::createAlertView(
        {.desc = "对魔印进行重铸，魔印类型不变，随机属性重新生成，是否继续？",
         .btns = {{"取消"}, {"确定", [goodsId, worn] { MagicSealController::m_moyin_recast_tos(goodsId, worn); }}},
         .alertTag = "MagicSealRecastView",
         .needCheckBox = true});
}

// --- Recycle

std::string sealRecycleText(const GoodsList& seals) {
    std::map<int64_t, int64_t> yields;
    for (const GoodsPtr& seal : seals) {
        const auto row = MagicSealModel::getCurrInfoById(seal->typeId());
        if (row) yields[row->recycle().typeid_] += row->recycle().num;
    }
    std::string entries;
    for (const auto& [typeId, count] : yields) {
        if (!entries.empty()) entries += "、";
        entries += GameUtil::getItemName(typeId) + "×" + text::number(count);
    }
    return "回收成功可获得" + entries + "，确认回收选中装备？";
}

void RecycleView::build() {
    const auto recyclable = [](const gameconfig::moyinVORow& row) { return row.isrecycle(); };
    list_ =
        &place("list", Node::make<SealList>(SealListOptions{
                           .emptyText = "背包暂无魔印", .onSelect = [this](const GoodsPtr& seal) { choose(seal); }}));
    auto& chosen =
        place("chosen", ui::newList<GoodsPtr>({.cell = "MagicSealView.chosenEntry", .columns = 2},
                                              [](TableCell& cell, const GoodsPtr& seal) {
                                                  cell.place("icon", std::make_unique<GoodsItem>(seal));
                                                  cell.setText("name", seal->p_goods().name, ui::color::blue);
                                              }));
    chosen.onSelect([this](const GoodsPtr& seal) { unchoose(seal->id()); });
    setText("hint", "点击魔印取消回收", ui::color::white);
    setText("warning", "注意：所有魔印可回收，\n最高可获得二阶魔印石", ui::color::red);
    place("confirm", ui::newGreen1Button("确 定", [this] { confirm(); }));
    listen<events::MAGIC_SEAL_RECYCLE_SUCC>([this, recyclable] {
        list_->show(MagicSealModel::bagSeals(recyclable));
        ui::showTip("回收物品成功！");
        for (const int64_t id : order_) list_->keepMarked(id, false);
        chosen_.clear();
        order_.clear();
        showChosen();
    });
    list_->show(MagicSealModel::bagSeals(recyclable));
}

void RecycleView::choose(const GoodsPtr& seal) {
    if (chosen_.contains(seal->id())) return;
    chosen_[seal->id()] = seal;
    order_.push_back(seal->id());
    list_->keepMarked(seal->id(), true);
    showChosen();
}

void RecycleView::unchoose(int64_t goodsId) {
    if (!chosen_.erase(goodsId)) return;
    std::erase(order_, goodsId);
    list_->keepMarked(goodsId, false);
    showChosen();
}

void RecycleView::showChosen() {
    GoodsList shown;
    for (const int64_t id : order_) shown.push_back(chosen_.at(id));
    get<ListView<GoodsPtr>>("chosen").show(shown);
}

void RecycleView::confirm() {
    if (chosen_.empty()) return ui::showTip("请先选择要回收的魔印！");
    GoodsList seals;
    std::vector<int64_t> ids;
    for (const auto& [id, seal] : chosen_) {
        seals.push_back(seal);
        ids.push_back(id);
    }
    ui::createAlertView({.desc = HtmlUtil::escape(sealRecycleText(seals)),
                         .btns = {{"取消"}, {"确定", [ids] { MagicSealController::m_moyin_recycle_tos(ids); }}},
                         .alertTag = "recycleSpiritEquip",
                         .needCheckBox = true});
}
