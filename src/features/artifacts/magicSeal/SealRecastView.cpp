/*
 * Runs the recast tab: pick a seal, see its material cost, confirm, and get new random attributes.
 * A tap in the list goes to select(), which fills chosen_ and the captions; recast() reads chosen_
 * and sends the request after a confirmation. The success event shows the new seal's tip and calls
 * reset(), which empties the choice and reloads the list.
 */
#include "features/artifacts/magicSeal/MagicSealView.h"

#include "features/artifacts/magicSeal/MagicSealController.h"
#include "features/artifacts/magicSeal/MagicSealEvents.h"
#include "features/artifacts/magicSeal/MagicSealModel.h"
#include "features/artifacts/magicSeal/SealList.h"
#include "features/artifacts/magicSeal/SealPages.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

void RecastView::build() {
    list_ = &place("list",
                   Node::make<SealList>(SealListOptions{.emptyText = "无可重铸的魔印",
                                                        .markWorn = true,
                                                        .onSelect = [this](const GoodsPtr& seal) { select(seal); }}));
    place("help", ui::newHelpButton(HELP_TEXT));
    place("recast", ui::newGreen1Button("重 铸", [this] { recast(); })).kind(ButtonKind::Changes);
    listen<events::MAGIC_SEAL_RECAST_SUCC>([this](const moxproto::m_moyin_recast_toc& reply) {
        // The reply may come without the new seal; then no tip opens, but the page is still reset.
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
    // Bag seals come first, then the worn ones, which the list marks as worn.
    list_->show(sealPages::joined(MagicSealModel::bagSeals(), MagicSealModel::wornSeals()));
    // Puts empty icons under the names that select() fills.
    for (const char* icon : {"seal", "material"}) place(icon, sealPages::iconOf(nullptr));
    setText("count", "");
    setShown({"count"}, false);
}

void RecastView::select(const GoodsPtr& seal) {
    const auto row = MagicSealModel::getCurrInfoById(seal->typeId());
    // A type without a table row leaves the earlier choice and its display untouched.
    if (!row) return;
    // The worn flag goes out with the request, because the server searches either the bag or the
    // worn equipment for the id, not both.
    chosen_ = {seal->id(), sealPages::isWorn(*seal)};
    place("seal", sealPages::iconOf(seal));
    const config::Item material = row->recast_cost();
    place("material", sealPages::iconOf(GoodsModel::create(material.typeid_)));
    setHtml("count", sealPages::countText(material));
    setShown({"count"}, true);
    setText("sealCaption", GameUtil::getItemName(row->type_id()));
    setText("materialCaption", GameUtil::getItemName(material.typeid_));
}

void RecastView::recast() {
    if (!chosen_) return ui::showTip("请选择需要重铸的魔印！");
    // Copied out of chosen_, so the confirm button sends the seal that was chosen when the dialog
    // opened, even if reset() has run since.
    const auto [goodsId, worn] = *chosen_;
    ui::createAlertView(
        {.desc = "对魔印进行重铸，魔印类型不变，随机属性重新生成，是否继续？",
         .btns = {{"取消"}, {"确定", [goodsId, worn] { MagicSealController::m_moyin_recast_tos(goodsId, worn); }}},
         .alertTag = "MagicSealRecastView",
         .needCheckBox = true});
}
