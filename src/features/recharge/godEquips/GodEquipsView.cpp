/*
 * Shows the sale window with zero prices and asks for the role's titles on entering. Their answer
 * comes back as an event, upon which the model's offers are looked up and an empty list becomes a
 * tip. Closing is immediate, or follows a short flight when the request set `show_guide`.
 */
#include "features/recharge/godEquips/GodEquipsView.h"

#include "features/recharge/godEquips/GodEquipsModel.h"
#include "game/role/RoleController.h"
#include "game/role/RoleEvents.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/text/Labels.h"
#include "ui/text/StrikeThrough.h"

namespace {

constexpr float SHRINK_SECONDS = 0.1f, SHRUNK = 0.1f, FLIGHT_SECONDS = 0.8f;
/// Where a window opened from the activity hub flies back to, from the top right of the screen.
constexpr Vec2 HUB_CORNER{-125, -125};

}  // namespace

// A request without an index shows kind 1.
GodEquipsView::GodEquipsView(const OpenCloseRequest& request)
    : BasePanel({.style = 1}), kind_(request.index.value_or(1)), show_guide_(request.show_guide) {}

void GodEquipsView::build() {
    setTitleLabel("#godEquipEtc/title.png");
    ui::strikeThrough(place("oldPrice", ui::newLabel("原价：0钻石", 20, ui::color::grey)));
    place("price", ui::newLabel("0钻石", 22, ui::color::yellow));
    place("power", ui::newLabelAtlas("0", {"number/godEquipPower.png"}));
    place("buy", ui::newYellow1Button("#common/btnmashanglingqu.png", [this] {
              // Only a chosen offer is bought, and none is on sale.
              if (selected_ == 0) return;
          }));
}

void GodEquipsView::onEnter() {
    BasePanel::onEnter();
    // Listens before asking, so the answer cannot arrive unheard.
    listen<EventType::TITLE_INFO_BACK>([this] { showOffers(); });
    RoleController::sendGetRoleAllTitle();
}

void GodEquipsView::showOffers() {
    if (GodEquipsModel::getInstance().getCurShowData(kind_).empty()) ui::showTip("当前没有售卖商品");
}

void GodEquipsView::onCloseClickedHandler() {
    if (!show_guide_) return close();
    // Further taps during the 0.9 seconds of shrinking and flight must not start a second
    // sequence.
    if (closing_) return;
    closing_ = true;
    // The corner is a screen position, while `moveTo` works in the parent's space, hence the
    // conversion below when there is a parent.
    const Vec2 corner = VisibleRect::rightTop() + HUB_CORNER;
    runAction(act::sequence(act::scaleTo(SHRINK_SECONDS, SHRUNK),
                            act::moveTo(FLIGHT_SECONDS, getParent() ? getParent()->convertToNodeSpace(corner) : corner),
                            act::call(guard([this] { close(); }))));
}
