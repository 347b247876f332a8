/*
 * Builds the panels around sharing soul artifacts, plus the one that buys cultivations. The share
 * panel asks the server for what may be shared; the reply goes into the model through
 * updateShareView, and the grid is refreshed after it. A share request is sent once a goods event
 * has named an artifact and the list, the role and the choice have passed their checks. The
 * purchase panel keeps one count, from which both its price and its request are made.
 */
#include "features/artifacts/horcrux/HorcruxShare.h"

#include "base/Text.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialEvents.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/hunqi.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/NumberSelect.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"

namespace {

HorcruxModel& horcruxShareModel() {
    return HorcruxModel::getInstance();
}

}  // namespace

HorcruxShareView::HorcruxShareView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .size = {800, 560}}),
      roleId_(optionsOf<EventType::OPEN_CLOSE_HORCRUX_SHARE_VIEW>(request).role_id) {}

void HorcruxShareView::build() {
    // The tab index is what makes item tips offer the share button, so it is set before the grid
    // can open a tip.
    horcruxShareModel().setTabIdx(HorcruxModel::HORCRUX_TAB_SHARE);
    setTitleTxt("魂器分享");
    grid_ = &place("grid", Node::make<HorcruxGrid>(Size{400, 344}, [this](const auto& entry, const GoodsPtr& goods) {
                       chosen_ = entry.typeid_;
                       GoodsTip::showGoodsTip(goods);
                   }));
    // The tip's button comes back as an event: the goods it carries decide what is shared,
    // whatever the grid chose before. An event without goods is dropped.
    listen<EventType::M_HORCRUX_SHARE>([this](const GoodsPtr& goods) {
        if (goods) share(goods->typeId());
    });
    place("notice", Node::make<ShareHorcruxView>());
    grid_->refresh();
    // Until the reply comes, the grid shows the state of the refresh above; updateShareView
    // refreshes it again.
    send::m_hunqi_share_list_tos(roleId_);
}

void ShareHorcruxView::build() {
    place("line", ui::newMultiLabel(
                      {{"月卡会员", ui::color::green}, {"可增加每日分享和被分享"}, {"次数", ui::color::green}, {"!"}}));
}

// The model must get the new list before the refresh. An empty reply leaves an empty list, which
// share() then refuses.
void HorcruxShareView::updateShareView(const moxproto::m_hunqi_share_list_toc& reply) {
    SoulArtifacts list;
    for (const auto& record : reply.list()) list.push_back(SoulArtifactRecord::from(record));
    horcruxShareModel().setHorcruxShareData(std::move(list));
    grid_->refresh();
}

// The first failed check is the one the player reads: with an empty list and role 0, the toast is
// about the list. The choice is stored even when the share is refused.
void HorcruxShareView::share(int64_t typeId) {
    chosen_ = typeId;
    if (horcruxShareModel().getHorcruxShareData().empty()) return ui::showTip("当前没有可分享的魂器");
    if (roleId_ == 0) return ui::showTip("分享角色不存在");
    if (chosen_ == 0) return ui::showTip("请选择要分享的魂器");
    send::m_hunqi_copy_share_tos(roleId_, chosen_);
}

HorcruxShareTip::HorcruxShareTip(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .size = {440, 340}}),
      notice_(optionsOf<EventType::OPEN_CLOSE_HORCRUX_SHARE_TIP>(request)) {}

void HorcruxShareTip::build() {
    setTitleTxt("提 示");
    // The sharer's name is another player's text: it goes in escaped.
    setHtml("from", HtmlUtil::colored(
                        HtmlUtil::fill("来自玩家:%s分享", {HtmlUtil::colored(notice_.role_name(), ui::color::def1)}),
                        ui::color::white));
    place("icon",
          std::make_unique<GoodsItem>(horcruxGoodsOf(SoulArtifactRecord::from(notice_.hunqi())),
                                      GoodsItemOptions{.clickEnable = true, .clickCallback = [](const GoodsPtr& goods) {
                                                           GoodsTip::showGoodsTip(goods, {.hideButtons = true});
                                                       }}));
    // The handler captures nothing, so it can go on to open the main panel after closing its own.
    place("ok", ui::newYellow1Button("确 定", [] {
              closePanel(EventType::OPEN_CLOSE_HORCRUX_SHARE_TIP);
              openPanel(EventType::OPEN_CLOSE_HORCRUX_VIEW);
          }));
}

void BuyLieHunView::build() {
    setTitleTxt("购买培养次数");
    // The empty second segment is the slot that showPrice fills; setString counts segments from 1.
    place("price", ui::newMultiLabel({{"需要元宝:"}, {"", ui::color::yellow}}));
    place("held", ui::newMultiLabel({{"持有元宝:"}, {text::number(myRole().allSilver()), ui::color::yellow}}));
    place("count", ui::newNumberSelect({.min = 1, .max = MOST, .onChange = [this](int64_t count) {
                                            count_ = count;
                                            showPrice();
                                        }}));
    place("cancel", ui::newBlueButton("取 消", [] { closePanel(EventType::OPEN_CLOSE_BUY_LIE_HUN_VIEW); }));
    place("buy", ui::newYellow1Button("购 买",
                                      [this] {
                                          // The selector's range of 1 to 100 means the narrowing
                                          // to 32 bits loses nothing. The panel closes at once,
                                          // without waiting for the reply.
                                          send::m_hunqi_buy_refine_times_tos(BUY_REFINES, static_cast<int32_t>(count_));
                                          closePanel(EventType::OPEN_CLOSE_BUY_LIE_HUN_VIEW);
                                      }))
        .kind(ButtonKind::Buys);
    // Shows the price of the starting count of 1 before the player changes anything.
    showPrice();
}

// Unit price times count: at 100000 each, 7 cultivations read 700000.
void BuyLieHunView::showPrice() {
    get<MultiLabel>("price").setString(text::number(HorcruxModel::settings().consume_silver() * count_), 2);
}
