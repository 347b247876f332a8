/*
 * Runs the upgrade tab: a chosen seal is shown beside a preview of the next grade, with the
 * material, gold and role tier it needs. select() looks up the seal's row and fills chosen_ and
 * the display; upgrade() sends the request from chosen_, asking first for a grade 1 seal. Success
 * and equipment changes both lead to reset(), which drops the choice and reloads the list.
 */
#include "features/artifacts/magicSeal/MagicSealView.h"

#include "features/artifacts/magicSeal/MagicSealController.h"
#include "features/artifacts/magicSeal/MagicSealEvents.h"
#include "features/artifacts/magicSeal/MagicSealModel.h"
#include "features/artifacts/magicSeal/SealList.h"
#include "features/artifacts/magicSeal/SealPages.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/money/MoneyLabel.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

MagicSealModel& magicSealViewModel() {
    return MagicSealModel::getInstance();
}

bool belowTop(const gameconfig::moyinVORow& row) {
    // Strictly below: with a highest grade of 5, a grade 4 seal is listed and a grade 5 seal is
    // not.
    return row.grade() < magicSealViewModel().getMaxUpgradeLv();
}

}  // namespace

void UpgradeView::build() {
    list_ = &place("list", Node::make<SealList>(SealListOptions{
                               .emptyText = "无可升阶魔印", .markWorn = true, .onSelect = [this](const GoodsPtr& seal) {
                                   select(seal);
                               }}));
    place("help", ui::newHelpButton(HELP_TEXT));
    place("upgrade", ui::newGreen1Button("升 阶", [this] { upgrade(); })).kind(ButtonKind::Changes);
    listen<events::MAGIC_SEAL_UPGRADE_SUCC>([this] { reset(); });
    // Putting a seal on or taking it off would make the worn flag in chosen_ stale, so the choice
    // is dropped.
    listen<EventType::ROLE_EQUIP_CHANGED>([this] { reset(); });
    reset();
}

void UpgradeView::reset() {
    chosen_.reset();
    setText("sealCaption", "当前魔印");
    setText("previewCaption", "升阶预览");
    list_->show(sealPages::joined(MagicSealModel::bagSeals(belowTop), MagicSealModel::wornSeals(belowTop)));
    for (const char* icon : {"seal", "preview", "material"}) place(icon, sealPages::iconOf(nullptr));
    // The label exists only after select() has placed it, so on the first reset there is nothing
    // to remove.
    if (auto* gold = find<Node>("gold")) ui::removeSelf(*gold);
    setText("count", "");
    setText("tier", "");
    setShown({"count", "tierCaption", "tier"}, false);
}

void UpgradeView::select(const GoodsPtr& seal) {
    const auto row = MagicSealModel::getCurrInfoById(seal->typeId());
    if (!row) return;
    chosen_ = Chosen{.goodsId = seal->id(), .worn = sealPages::isWorn(*seal), .grade = row->grade()};
    // The next step stays within the kind: a grade 2 seal looks for grade 3 of the same kind. If
    // there is none, the preview caption is blank and no preview is built.
    const auto next = magicSealViewModel().getUpgradeInfo(row->kind(), row->grade() + 1);
    place("seal", sealPages::iconOf(seal));
    setText("sealCaption", GameUtil::getItemName(row->type_id()));
    setText("previewCaption", next ? GameUtil::getItemName(next->type_id()) : "");
    const config::Item material = row->upgrade_cost();
    place("material", sealPages::iconOf(GoodsModel::create(material.typeid_)));
    setHtml("count", sealPages::countText(material));
    place("gold", ui::newMoneyLabel(MONEY_TYPE_GOLD, row->gold()));
    if (next) {
        GoodsPtr preview = GoodsModel::create(next->type_id());
        const auto values = magicSealViewModel().getRandomAttrValue(next->type_id());
        // The preview keeps the seal's own attribute ids and takes their values from the next
        // grade's type. The server upgrades in the same way: the ids stay and the values change.
        for (const auto& attr : seal->p_goods().moyin_attr_list)
            preview->p_goods().moyin_attr_list.push_back({attr.skill_id, valueOr(values, attr.skill_id)});
        const auto item = gameconfig::itemVO().find(next->type_id());
        // Bound only if the next grade's item row exists and says so.
        preview->setGoodsBindState(item && item->bind());
        place("preview", sealPages::iconOf(preview));
    }
    // Reaching the tier exactly is enough: for a required grade of 35, a role at 35 sees green and
    // one at 34 sees red. This only picks the colour; the server compares the grades itself when
    // the request arrives.
    const bool reached = myRole().grade() >= row->upgrade_grade();
    setText("tier", GameUtil::getFlyRaiseName(row->upgrade_grade()), reached ? ui::color::green : ui::color::red);
    setShown({"count", "tierCaption", "tier"}, true);
}

void UpgradeView::upgrade() {
    if (!chosen_) return ui::showTip("请选择需要升阶的魔印！");
    const Chosen chosen = *chosen_;
    // Holds a copy of the choice, so a reset while the dialog is open doesn't change what is sent.
    const auto send = [chosen] { MagicSealController::m_moyin_upgrade_tos(chosen.goodsId, chosen.worn); };
    // Only grade 1 asks about binding. The server binds a seal with each upgrade, so one that was
    // upgraded to grade 2 is bound already.
    if (chosen.grade != 1) return send();
    ui::createAlertView({.desc = "升阶后魔印装备将变为绑定状态，不可交易，是否确认升阶？",
                         .btns = {{"取消"}, {"确定", send}},
                         .alertTag = "MagicSealUpgradeView",
                         .needCheckBox = true});
}
