/*
 * Lets the player give roses and shows the roses received. The giving popup keeps one chosen rose
 * type, moves a highlight to its button and uses an item of that type from the bag, or offers to
 * buy one. The receiving popup displays a single notice and can lead back to the giving popup,
 * addressed to the giver.
 */
#include "features/marriage/marriage/MarriageFlowerViews.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/items/BagModel.h"
#include "game/items/QuickBuy.h"
#include "proto/item.send.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/MultiLabel.h"

namespace {

// Ties an item type to the name its button is placed under and to its picture. The name is also
// how choose() finds the button again.
struct Rose {
    int64_t typeId;
    const char* button;
    const char* picture;
};

constexpr Rose ROSES[] = {
    {MarriageFlowerView::MARRIAGE_ROSE_99, "rose99", "#marriage/marriagetype99.png"},
    {MarriageFlowerView::MARRIAGE_ROSE_999, "rose999", "#marriage/marriagetype999.png"},
};

/// The bag opens the popup with whichever marriage flower is used; one that it does not offer starts at the first.
int64_t offered(std::optional<int64_t> typeId) {
    // The optional is tested before it is read. MARRIAGE_ROSE_999 is kept as it is; no type at
    // all, or one outside the table, becomes MARRIAGE_ROSE_99. This keeps the chosen type inside
    // ROSES, as choose() requires.
    const bool known = typeId && findIf(ROSES, [&](const Rose& rose) { return rose.typeId == *typeId; });
    return known ? *typeId : ROSES[0].typeId;
}

std::unique_ptr<Node> closeIcon(EventType event) {
    return ui::newCustomButton("#marriage/close.png", [event] { closePanel(event); });
}

}  // namespace

MarriageFlowerView::MarriageFlowerView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      name_(optionsOf<EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW>(request).to_role_name),
      chosen_(offered(request.data)) {
    // Opened without a name, the popup addresses the partner.
    if (name_.empty()) name_ = MarriageModel::getInstance().getLoverName();
}

void MarriageFlowerView::build() {
    place("close", closeIcon(EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW));
    place("to", ui::newMultiLabel({{"赠予"}, {name_, ui::color::def1}}, {.fontSize = 20, .color = ui::color::white}));
    for (const Rose& rose : ROSES)
        place(rose.button, ui::newCustomButton(rose.picture, [this, typeId = rose.typeId] { choose(typeId); }));
    place("give", ui::newGreen1Button("立即送出", [this] { give(); })).kind(ButtonKind::Changes);
    // Must follow the loop, since the highlight takes its position from a button that has to be
    // placed already.
    choose(chosen_);
}

void MarriageFlowerView::choose(int64_t typeId) {
    chosen_ = typeId;
    // The result is used without a null check, so only types from ROSES may be passed. The callers
    // keep to this: the buttons take theirs from the table, and the starting type has gone through
    // offered().
    const Rose& rose = *findIf(ROSES, [typeId](const Rose& each) { return each.typeId == typeId; });
    get("select").setPosition(get(rose.button).getPosition());
}

void MarriageFlowerView::give() const {
    const auto held = BagModel::getInstance().getBagGoodsByTypeid(chosen_);
    // The request names the held item by its own id, not by its type, and uses one of it. With
    // none held, a tip and the quick purchase of the same type follow.
    if (!held.empty() && held.front()->num() >= 1) return send::m_item_use_tos(held.front()->id(), 1, {}, {});
    ui::showTip("该类型的玫瑰不足");
    offerQuickBuy(chosen_);
}

MarriageReceiveFlowerView::MarriageReceiveFlowerView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      notice_(optionsOf<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_FLOWER_VIEW>(request)) {}

void MarriageReceiveFlowerView::build() {
    place("close", closeIcon(EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_FLOWER_VIEW));
    const auto item = gameconfig::itemVO().find(notice_.typeid_());
    place("from", ui::newMultiLabel({{notice_.role_name(), ui::color::def1}, {"赠予你"}},
                                    {.fontSize = 22, .color = ui::color::white}));
    // An item type missing from the table gives an empty name in the colour of grade 1 instead of
    // failing.
    setText("roses", item ? item->name() : "", ui::goodsColor(item ? item->color() : 1));
    place("intimacy", ui::newMultiLabel({{"爱意值 "}, {fmt::format("+{}", notice_.intimacy()), ui::color::green}},
                                        {.fontSize = 20, .color = ui::color::white}));
    place("giveBack", ui::newGreen1Button("回赠", [name = notice_.role_name()] {
              // Closing goes through the panel event, so the controller also takes this notice off
              // its queue. The giver's name is then passed on, which keeps the giving popup from
              // falling back to the partner's name.
              closePanel(EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_FLOWER_VIEW);
              openPanel<EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW>({.to_role_name = name});
          }));
}
