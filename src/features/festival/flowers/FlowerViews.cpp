/*
 * Covers the path of a gift of roses: the hub's page, the shop cards, the choice of a receiver,
 * the giving itself and the box that the receiver sees. SelectFlowerTarget passes the rose's type
 * and an OtherRole to FlowerView by way of the open request, and FlowerView turns them into the
 * use of an item from the bag. ReceiveFlowerView is opened with the gift and answers its giver
 * with a chat line or a kiss.
 */
#include "features/festival/flowers/FlowerViews.h"

#include "base/Random.h"
#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/items/ShopPrices.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialModel.h"
#include "game/util/InputChecks.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/chat.send.h"
#include "proto/item.send.h"
#include "proto/jieri_txdq.send.h"
#include "tables/itemVO.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/windows/DropDownMenu.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr const char* PETAL = "moduleImgs/flower/4.png";
// The sparkle is for a gift of exactly this number, not for this number and above.
constexpr int64_t ROSES_WITH_SPARKLE = 999;
constexpr double SPARKLE_SECONDS = 4, PETAL_INTERVAL = 0.1;
constexpr float PETAL_SIDE_MARGIN = 30, PETAL_EDGE_MARGIN = 40, PETAL_PULSE_SECONDS = 2.5f, PETAL_SCALE = 1.3f;
constexpr const char* THANKS = "谢谢你送我的花哦~";
constexpr int PRIVATE_CHAT_TAB = 5;

// Falls back to ROSE_9 when no type is given or the type is not among the kinds. FlowerView relies
// on this, because it finds the button to mark by the type's place in that list.
int64_t offered(std::optional<int64_t> typeId) {
    const bool known = typeId && std::ranges::find(roses::KINDS, *typeId) != std::end(roses::KINDS);
    return known ? *typeId : roses::ROSE_9;
}

}  // namespace

void FlowerActivity::buildPage() {
    auto& exchange =
        place("exchange", ui::opensPanel(ui::newYellow1Button("兑换道具"), EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW,
                                         {.id = holiday::EXCHANGE}));
    const auto showDot = [&exchange] {
        ui::setRedPoint(exchange, ExchangeShopModel::getInstance().isHaveActivityExchangeItem());
    };
    // Run once by hand for the state at opening; after that the event keeps the dot current.
    showDot();
    listenAny({EventType::UPDATE_EXCHANGE_ACTIVITY_RED_POINT}, showDot);
    auto& buy = place("buy", ui::opensPanel(ui::newGreen1Button("购买鲜花"), EventType::OPEN_CLOSE_BUY_FLOWER_VIEW));
    // Until the model knows whether the activity is open, it counts as closed and the button is
    // grey.
    const bool open = MiscActivityModel::getInstance().isActOpened(holiday::FLOWERS).value_or(false);
    buy.setGrey(!open);
    place("rank", ui::opensPanel(ui::newGreen1Button("查看排名"), EventType::OPEN_CLOSE_MISC_RANK_VIEW));
}

void BuyFlowerView::build() {
    setTitleTxt("购买玫瑰花");
    // The columns count from 1 to match the layout's names "rose1", "rose2" and so on, in the
    // order of the kinds.
    for (int column = 1; int64_t typeId : roses::KINDS) {
        auto& card = place("rose" + std::to_string(column++), ui::newView("BuyFlowerView.rose"));
        card.place("icon", ui::newGoodsIcon({typeId, 1}));
        const auto item = gameconfig::itemVO().find(typeId);
        // Without an item row the card stays, with an empty name in the colour of quality 1.
        card.setText("name", item ? item->name() : "", ui::goodsColor(item ? item->color() : 1));
        const auto offer = gameconfig::quickbuyshop2().find(typeId);
        // In the money that the quick-buy dialog then charges, which the row names.
        if (offer)
            card.place("price", ui::newCostRow(moneyTypeOfCurrency(offer->currency()),
                                               discountedPrice(offer->price(), offer->discount()), {.caption = ""}));
        auto& buy =
            card.place("buy", ui::newGreen1Button("购买", [typeId] {
                           // Only the type is captured, and the offer is looked up again at the
                           // tap, so the handler does not depend on this loop's row.
                           if (const auto row = gameconfig::quickbuyshop2().find(typeId)) {
                               openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*row, false));
                           }
                       }));
        // A rose without an offer has no price row either, and its button is grey.
        buy.setGrey(!offer);
    }
}

SelectFlowerTarget::SelectFlowerTarget(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), typeId_(request.type.value_or(roses::ROSE_9)) {}

// The receiver is held in two members: name_ is what the box shows, and friend_ is set only when
// the name came from the friends' menu. Each way of entering a name has to update both.
void SelectFlowerTarget::build() {
    setTitleTxt("送花提示");
    box_ = place("name",
                 ui::newEditBox({.placeholder = "请输入收花人的角色名", .onReturn = [this](const std::string& typed) {
                                     // A refused name empties the box, and name_ is read back from
                                     // the box below. It therefore becomes empty too, and a later
                                     // send stops at its first check.
                                     if (!InputCheck::nameProblems(typed).empty()) {
                                         InputCheck::checkName(typed);
                                         box_->setString("");
                                     }
                                     // A typed name replaces an earlier pick; otherwise the gift
                                     // would still go to that friend's id under a different name.
                                     friend_.reset();
                                     name_ = box_->getString();
                                 }}));
    auto& link = place(
        "friends", ui::newHtmlLabel(HtmlUtil::link(HtmlUtil::colored("赠送好友", ui::color::green), "friends", true)));
    link.onLink([this](const std::string&) { pickFriend(); });
    place("send", ui::newGreen1Button("送 花", [this] { send(); }));
    place("cancel", ui::newYellow1Button("取 消", [] { closePanel(EventType::OPEN_SELECT_FLOWER_TARGET_VIEW); }));
}

// With no friends nothing opens, as the menu would have no rows.
void SelectFlowerTarget::pickFriend() {
    const auto friends = SocialModel::getInstance().getFriendListByType(SocialModel::FRIEND);
    if (friends.empty()) return;
    DropDownMenuOptions menu{.style = DropDownMenuOptions::Style::List};
    for (const auto& record : friends) {
        menu.names.push_back(record.rolename());
        // The tag is the row's index, taken from the size before the push: 0 for the first friend,
        // 1 for the second.
        menu.tags.push_back(static_cast<int64_t>(menu.tags.size()));
    }
    // The listener keeps its own copy of the list, so a tag still points to the friend shown in
    // the menu even if the model's list changes while it is open.
    menu.listener = guard([this, friends](int64_t tag) {
        const auto& chosen = friends.at(static_cast<size_t>(tag));
        friend_ = Friend{.roleid = chosen.roleid(), .name = chosen.rolename()};
        name_ = chosen.rolename();
        box_->setString(name_);
    });
    const Vec2 beside = box_->convertToWorldSpace({box_->getContentSize().width, box_->getContentSize().height});
    ui::showDropDownMenu(beside, std::move(menu));
}

// Checks the name, then hands the rose's type and the receiver on to FlowerView.
void SelectFlowerTarget::send() {
    if (name_.empty()) return ui::showTip("名字不能为空");
    if (name_ == myRole().role_name()) return ui::showTip("不能给自己送花");
    // A picked friend goes by id and name. For a typed name only the name is known, and the id is
    // sent as 0.
    const OtherRole receiver = friend_ ? OtherRole{.role_id = friend_->roleid, .role_name = friend_->name}
                                       : OtherRole{.role_id = 0, .role_name = name_};
    // The request is filled before the panel closes, so that none of its members are read
    // afterwards.
    OpenCloseRequest request{.type = typeId_};
    request.options = receiver;
    closePanel(EventType::OPEN_SELECT_FLOWER_TARGET_VIEW);
    openPanel(EventType::OPEN_FLOWER_ACTIVITY_VIEW, request);
}

FlowerView::FlowerView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}), chosen_(offered(request.type)) {
    const OtherRole receiver = optionsOf<EventType::OPEN_FLOWER_ACTIVITY_VIEW>(request);
    roleId_ = receiver.role_id;
    name_ = receiver.role_name;
}

// The kind buttons must be placed before the closing call to choose, which reads the position of
// one of them.
void FlowerView::build() {
    place("close",
          ui::newCustomButton("#flowerActivity/close.png", [] { closePanel(EventType::OPEN_FLOWER_ACTIVITY_VIEW); }));
    place("to", ui::newMultiLabel({{"赠予"}, {name_, ui::color::yellow}}, {.fontSize = 22, .color = ui::color::white}));
    for (int number = 1; int64_t typeId : roses::KINDS) {
        place("kind" + std::to_string(number), ui::newCustomButton(fmt::format("#flowerActivity/rose{}.png", number),
                                                                   [this, typeId] { choose(typeId); }));
        ++number;
    }
    place("anonymous", ui::newCheckBoxButton({.label = "匿名", .onChange = [this](bool on) { anonymous_ = on; }}));
    place("give", ui::newGreen1Button("立即送出", [this] { give(); }));
    choose(chosen_);
}

// Records the type and moves the marker onto its button. The index counts from 0 and the buttons
// from 1, so the first kind is found as "kind1".
void FlowerView::choose(int64_t typeId) {
    chosen_ = typeId;
    const auto kind = std::ranges::find(roses::KINDS, typeId) - std::begin(roses::KINDS);
    get("select").setPosition(get("kind" + std::to_string(kind + 1)).getPosition());
}

// Uses one item from the first stack of the chosen type. The view stays open afterwards, so
// another can be given.
void FlowerView::give() const {
    const auto held = BagModel::getInstance().getBagGoodsByTypeid(chosen_);
    if (held.empty() || held.front()->num() <= 0) return ui::showTip("该类型的玫瑰不足");
    // The order matters: the receiver's id comes first, then whether the giver is named. The
    // receiver's name travels in the separate list of strings, which is what identifies a typed
    // receiver whose id is 0.
    const std::vector<int64_t> effects{roleId_, anonymous_ ? roses::ANONYMOUS : roses::NAMED};
    const std::vector<std::string> names{name_};
    send::m_item_use_tos(held.front()->id(), 1, effects, names);
}

ReceiveFlowerView::ReceiveFlowerView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      gift_(optionsOf<EventType::OPEN_RECEIVE_FLOWER_ACTIVITY_VIEW>(request)) {}

// The buttons capture the gift or the giver's id by value, so they do not reach back into the view
// when tapped.
void ReceiveFlowerView::build() {
    const auto closeBox = [] { closePanel(EventType::OPEN_RECEIVE_FLOWER_ACTIVITY_VIEW); };
    place("close", ui::newCustomButton("#flowerActivity/close.png", closeBox));
    // The giver's name is another player's words: plain text.
    const Markup giver = gift_.isNamed() ? HtmlUtil::colored(gift_.role_name, ui::color::yellow)
                                         : HtmlUtil::colored("一位爱慕者", ui::color::yellow);
    setHtml("text", HtmlUtil::join({giver, "被你的魅力倾倒，送上了", HtmlUtil::colored(gift_.num, ui::color::red),
                                    "朵玫瑰", ", 无比幸福的你要怎么感谢ta呢"}));
    // Contact opens a private chat under the giver's name, so an anonymous gift does not offer it.
    if (gift_.isNamed()) {
        place("contact", ui::newYellow1Button("联 系", [gift = gift_, closeBox] {
                  openPanel<EventType::OPEN_CLOSE_CHAT_VIEW>(
                      ChatViewOptions{.role_id = gift.role_id, .role_name = gift.role_name},
                      {.index = PRIVATE_CHAT_TAB});
                  closeBox();
              }));
    }
    place("thanks", ui::newGreen1Button("谢 谢", [roleId = gift_.role_id, closeBox] {
              send::m_chat_in_pairs_tos(roleId, THANKS, false);
              closeBox();
          }));
    place("kiss", ui::newGreen1Button("回 吻", [roleId = gift_.role_id, closeBox] {
              send::m_jieri_txdq_hw_tos(roleId);
              closeBox();
          }));
    // Petals are added every 0.1 seconds for 4 seconds, about 40 in all. After that the timer adds
    // no more, but those already placed go on pulsing.
    if (gift_.num == ROSES_WITH_SPARKLE) {
        sparkle_.lasting(SPARKLE_SECONDS, {});
        every(PETAL_INTERVAL, [this] {
            if (sparkle_.running()) addPetal();
        });
    }
}

// Puts one petal at a random point along one of the four edges: 30 in from the left or right, or
// 40 in from the bottom or top.
void ReceiveFlowerView::addPetal() {
    const Size screen = getContentSize();
    Vec2 at;
    const auto across = [](float length) { return static_cast<float>(Random::real(0, length)); };
    switch (Random::between(0, 3)) {
        case 0: at = {PETAL_SIDE_MARGIN, across(screen.height)}; break;
        case 1: at = {screen.width - PETAL_SIDE_MARGIN, across(screen.height)}; break;
        case 2: at = {across(screen.width), PETAL_EDGE_MARGIN}; break;
        default: at = {across(screen.width), screen.height - PETAL_EDGE_MARGIN}; break;
    }
    auto& petal = ui::addChild(*this, ui::newSpr(PETAL), at, anchor::CENTER, 5);
    // Starts invisible, so the petal does not show at full size before its first action shrinks
    // it.
    petal.setOpacity(0);
    // One round takes 5 seconds: 2.5 to grow and appear, 2.5 to fade. The scale has to return to 0
    // at the start of each round because the last one left it at 1.3.
    petal.runAction(act::repeatForever(
        act::sequence(act::scaleTo(0, 0),
                      act::parallel(act::scaleTo(PETAL_PULSE_SECONDS, PETAL_SCALE), act::fadeIn(PETAL_PULSE_SECONDS)),
                      act::fadeOut(PETAL_PULSE_SECONDS))));
}
