/*
 * Builds the quick use prompt, the level potion offer and the summons box. A quick use prompt
 * follows its item through the bag's changes and ends by a tap, by its count-down or when the item
 * leaves the bag; closeStep() then brings up the next queued request, while justClose() leaves the
 * queue alone. The potion panel works out its offer anew at each level change and leaves when
 * there is none. The summons box lasts until the call's timeout, and end() also takes the call's
 * push away.
 */
#include "features/welfare/quickUse/QuickUseViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/derived/Forge.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "features/inventory/reactions/BagReactions.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneModule.h"
#include "game/util/Equipment.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "tables/equip_fursuit_fight.h"
#include "tables/mapClientVO.h"
#include "tables/systemOpenLevel.h"
#include "ui/Toolkit.h"
#include "ui/basics/Colors.h"
#include "ui/controls/NumberSelect.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/BackKey.h"

namespace {

constexpr int64_t COUNT_DOWN_OPEN_ROW = 43;
constexpr int64_t CALL_PUSH_BASE = 12, TEAM_CALL = 1;
constexpr float ICON_SCALE = 0.9f, SELECT_SCALE = 0.7f;

/// Whether a count-down runs at the role's level.
bool countsDown() {
    const auto row = gameconfig::systemOpenLevel().find(COUNT_DOWN_OPEN_ROW);
    // Without the row a count-down runs at any level. With an open level of 100 it runs at 99 and
    // no longer at 100.
    return !row || myRole().level() < row->openLevel();
}

std::string nameOf(const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    std::string name = goods.itemConfig().name();
    // The tier goes in front of the name first and the suit mark in front of both, so a suit piece
    // of tier 3 reads 【神】3阶 and then its name.
    if (goods.isShouHunEquip()) name = text::number(record.fursuit_level) + "阶" + name;
    if (record.is_suit) name = "【神】" + name;
    return GameUtil::getNameWithRonglian(name, record.ronglian);
}

int64_t powerOf(const GoodsModel& goods) {
    if (goods.isShouHunEquip()) {
        // These pieces take their power from the table row of their fursuit level, and a level
        // without a row counts as 0. Other goods add the smelting power to the configured one.
        const auto row = gameconfig::equip_fursuit_fight().find(goods.p_goods().fursuit_level);
        return row ? row->combat_power() : 0;
    }
    return goods.itemConfig().combatPower() + ForgeModel::getSmeltPower(goods);
}

}  // namespace

// --- Quick use

QuickUsePanel::QuickUsePanel(GoodsPtr goods) : BaseLayer({.layout = "QuickUsePanel", .touches = Touches::Inside}) {
    goodsId_ = goods->id();
    const std::string fly = goods->itemConfig().b1flyTarget();
    // Both an empty target and the text 0 mean that using the item plays no effect.
    flies_ = !fly.empty() && fly != "0";
    // The bag's own record is preferred to the one in the request. If the bag no longer holds the
    // id, the given goods stay, so build() still has an item to show before it closes.
    if (GoodsPtr held = BagModel::getInstance().getBagGoodsById(goodsId_)) goods = held;
    goods_ = std::move(goods);
    // The second test is needed because shouHun pieces have their power in another table: a
    // configured power of 0 does not make them goods to be used up.
    if (goods_->itemConfig().combatPower() == 0 && !goods_->isShouHunEquip()) style_ = STYLE_USE;
}

void QuickUsePanel::build() {
    place("close", ui::newSmalCloseButton([this] { closeStep(); }));
    place("icon",
          Node::make<GoodsItem>(goods_, GoodsItemOptions{.clickEnable = true, .isShowNum = true, .scale = ICON_SCALE}));
    place("use", ui::newGreen1Button("使用", [this] { use(); }));
    // Only goods that may be used in batches get a number field. Its maximum is kept at 1 or more,
    // even for an empty stack.
    if (!goods_->isEquipGoods() && goods_->itemConfig().batchUse() == 1) {
        select_ = &place("count", ui::newNumberSelect({
                                      .max = std::max<int64_t>(1, goods_->num()),
                                      .value = goods_->num(),
                                      .onChange = [this](int64_t count) { count_ = count; },
                                      .onEditBegan =
                                          [this] {
                                              editing_ = true;
                                              // Stopped so that the item is not used by itself
                                              // while the player is still typing the count.
                                              countDown_.stop();
                                              if (Node* label = find("countDown")) label->setVisible(false);
                                          },
                                      .onEditEnded =
                                          [this] {
                                              editing_ = false;
                                              // The count-down begins again from its full length;
                                              // it does not go on from where it was stopped.
                                              startCountDown();
                                          },
                                  }));
        select_->setScale(SELECT_SCALE);
    }
    if (gameGlobal().isDesktop) listen<EventType::WINDOWS_PRESS_KEY_C>([this] { justClose(); });
    // The bag may change while the prompt stands. If the item is gone the prompt moves on to the
    // next request, otherwise it takes the new record.
    listen<EventType::BAG_GOODS_CHANGE>([this] {
        GoodsPtr held = BagModel::getInstance().getBagGoodsById(goodsId_);
        if (!held) return closeStep();
        goods_ = std::move(held);
        updateView();
    });
    if (!BagModel::getInstance().getBagGoodsById(goodsId_)) {
        // Shown late: the item has gone, so the next request comes up.
        after(0, [this] { closeStep(); });
        // Leaves before the count-down starts, which would otherwise run for an item that the bag
        // no longer holds.
        return;
    }
    updateView();
    startCountDown();
}

void QuickUsePanel::updateView() {
    get<GoodsItem>("icon").setModel(goods_);
    const auto& row = goods_->itemConfig();
    // The tipin level is added to the colour before the grade is looked up, so it can change the
    // colour of the name.
    const int64_t grade = GameUtil::getIndexByItemColor(row.color() + goods_->p_goods().tipin_level);
    setText("name", nameOf(*goods_), ui::goodsColor(grade));
    const bool equipment = goods_->isEquipGoods();
    setText("power", equipment ? fmt::format("战斗力：{}", powerOf(*goods_)) : "", ui::color::yellow1);
    get<UIButton>("use").setString(equipment ? "立即装备" : "使用");
    // A batch item starts with its whole stack and any other with one: a stack of 20 gives 20 or
    // 1.
    count_ = row.batchUse() == 1 ? goods_->num() : 1;
    if (select_ && !editing_) select_->setValue(count_);
}

void QuickUsePanel::startCountDown() {
    const int64_t seconds = goods_->itemConfig().isAutoUsetime();
    // Neither an item without a configured time nor a role at the opening level gets a count-down.
    // The prompt then waits for the player.
    if (seconds <= 0 || !countsDown()) return;
    countDown_.lasting(seconds,
                       {.onSecond =
                            [this](int64_t left) {
                                setText("countDown", "(" + text::number(left) + ")", ui::color::white).setVisible(true);
                            },
                        .onEnd =
                            [this] {
                                // STYLE_USE passes without asking the bag. An offered piece must
                                // still be there, otherwise only the tip appears.
                                if (style_ == STYLE_USE || BagModel::getInstance().getBagGoodsById(goodsId_)) {
                                    ItemUseController::getInstance().useGoods(
                                        goods_, {.count = count_, .playUseEffect = flies_});
                                } else {
                                    ui::showTip("物品不存在！");
                                }
                                // Runs after a use and after the tip alike, so the queue moves on
                                // in both cases.
                                closeStep();
                            }});
}

void QuickUsePanel::use() {
    ItemUseController::getInstance().useGoods(goods_, {.count = count_, .playUseEffect = flies_});
    closeStep();
}

void QuickUsePanel::closeStep() {
    countDown_.stop();
    // While a count is being typed the prompt stays open, though its count-down has already been
    // stopped above.
    if (editing_) return;
    auto& reactions = BagReactions::getInstance();
    if (!reactions.getnewNeedShowGoods().empty()) {
        // The request is copied out before it is removed from the queue, so the pointer keeps the
        // goods alive for the call below.
        const GoodsPtr next = reactions.getnewNeedShowGoods().front();
        reactions.removenewNeedShowGoods(1);
        openPanel<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(next);
    }
    removeFromParent();
}

void QuickUsePanel::justClose() {
    countDown_.stop();
    removeFromParent();
}

// --- Level potions

std::optional<LvDrugAutoComposePanel::Offer> LvDrugAutoComposePanel::offer() {
    const auto drug = GameUtil::getLevelDrug();
    if (!drug) return std::nullopt;
    const auto recipes = gameconfig::compose4();
    const auto* recipe = recipes->find(drug->typeId());
    if (!recipe) return std::nullopt;
    // The potion still works at its highest level, hence the 1: with a highest level of 199, a
    // role at 198 has 2 levels left.
    const int64_t levelsLeft = drug->maxlevel() - myRole().level() + 1;
    // A recipe without a material cost gives 0 here, which avoids a division by zero and means no
    // offer. With 75 materials at 15 each it gives 5.
    const int64_t affordable =
        recipe->num1() > 0 ? BagModel::getInstance().getAllGoodsBy410(recipe->material1()) / recipe->num1() : 0;
    const int64_t count = std::min(levelsLeft, affordable);
    // Catches missing materials and also a role beyond the potion's range: 199 - 200 + 1 is 0. A
    // count that is returned is thus at least 1.
    if (count <= 0) return std::nullopt;
    return Offer{.recipeId = recipe->composeId(), .potion = drug->typeId(), .count = count};
}

void LvDrugAutoComposePanel::build() {
    setText("title", "合 成", ui::color::yellow);
    place("close", ui::newSmalCloseButton([this] { removeFromParent(); }));
    place("compose", ui::newGreen1Button("合成",
                                         [this] {
                                             // An offer that was never filled has recipe id 0, and
                                             // nothing is sent for it.
                                             if (offer_.recipeId > 0)
                                                 ForgeController::sendCastingRequest(offer_.recipeId, offer_.count);
                                             removeFromParent();
                                         }))
        .setScale(0.8f);
    place("icon", Node::make<GoodsItem>(nullptr, GoodsItemOptions{.isShowNum = true, .scale = ICON_SCALE}));
    listen<EventType::ROLE_LEVEL_CHANGED>(&LvDrugAutoComposePanel::refreshOffer);
    // Comes last because it fills the icon placed above, and it may remove the panel at once if
    // the offer has gone since it was opened.
    refreshOffer();
}

void LvDrugAutoComposePanel::refreshOffer() {
    const auto now = offer();
    // The panel may outlive its offer, for instance when a level gained takes the role past the
    // potion's range.
    if (!now) return removeFromParent();
    offer_ = *now;
    auto potion = GoodsModel::create(offer_.potion, offer_.count);
    get<GoodsItem>("icon").setModel(potion);
    setText("name", potion->itemConfig().name(),
            ui::goodsColor(GameUtil::getIndexByItemColor(potion->itemConfig().color())));
}

// --- Summons

int ZhaoHuanCollView::pushKind() const {
    // Each kind of call has its own push: a team call, type 1, gives 12 + 1 = 13.
    return static_cast<int>(CALL_PUSH_BASE + call_.type());
}

void ZhaoHuanCollView::build() {
    const auto map = gameconfig::mapClientVO().find(call_.map_id());
    // An unknown map leaves its name empty but keeps the sentence. Any type other than TEAM_CALL
    // reads as a guild's call.
    setHtml("question", HtmlUtil::join({HtmlUtil::font(call_.src_role_name(), "#ff0000"), "在",
                                        HtmlUtil::font(map ? map->mapName() : std::string(), "#0edb34"), "发起",
                                        HtmlUtil::font(call_.type() == TEAM_CALL ? "队伍" : "帮派", "#0edb34"),
                                        "支援，是否立即前往？"}));
    place("yes", ui::newGreen1Button("是", [this] {
              SceneModule::startTransfer(call_.map_id(), call_.tx(), call_.ty(), SceneModule::TRANSFER_SUMMONS);
              removeFromParent();
          }));
    place("no", ui::newGreen1Button("否", [this] { end(); }));
    // Closing takes away only the box and leaves the call's push in place. No, the timeout and a
    // completed map transfer go through end(), which removes the push as well.
    place("close", ui::newSmalCloseButton([this] { removeFromParent(); }));
    // It stands beside the panels and holds every touch: the back key closes it as its close button does.
    ui::closeOnBackKey(*this, [this] { removeFromParent(); });
    listen<EventType::MAP_TRANSFER_SUCC>(&ZhaoHuanCollView::end);
    const auto showLeft = [this](int64_t left) {
        // 125 seconds left are shown as 02:05.
        setText("time", fmt::format("{:02}:{:02}内有效", left / 60, left % 60), ui::color::red);
    };
    // The timeout is a moment in server time and not a length, hence until() here where the quick
    // use prompt has lasting().
    timeout_.until(call_.timeout(), {.onSecond = showLeft, .onEnd = [this] { end(); }});
}

void ZhaoHuanCollView::end() {
    // The deadline is stopped first, so that its onEnd cannot call this method a second time after
    // the player has answered.
    timeout_.stop();
    callHook(BagHooks::getInstance().removeCallPush, pushKind());
    removeFromParent();
}
