/*
 * Builds the rating panel and leads the player to the store and back to the claim. The panel keeps
 * no state of its own: the visit and the claim are flags in the model, so a panel opened again
 * starts from them.
 */
#include "features/welfare/iosScore/IosScoreView.h"

#include <fmt/format.h>

#include "features/welfare/iosScore/IosScoreController.h"
#include "features/welfare/iosScore/IosScoreModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/GoodsItem.h"
#include "platform/bridges/Bridges.h"
#include "ui/controls/ButtonKind.h"

namespace {

constexpr int STARS = 5, GIFTS = 2;
constexpr const char* STORE_SCHEME = "itms-apps://";
/// The game's page in the App Store. Its id belongs to the store build; until one is given the store itself opens,
/// never another app's page.
constexpr const char* STORE_PAGE = STORE_SCHEME;

IosScoreModel& iosScoreViewModel() {
    return IosScoreModel::getInstance();
}

// A missing row and a row without an item both end with type 0 and give an empty frame, so the
// gift's place is filled in either case.
std::unique_ptr<GoodsItem> giftIcon(int64_t id) {
    const auto row = IosScoreModel::getIosScoreInfoById(id);
    const config::Item gift = row ? row->rewardItem() : config::Item{};
    if (gift.typeid_ == 0) return std::make_unique<GoodsItem>();
    return std::make_unique<GoodsItem>(GoodsModel::create(GameUtil::tableItem(gift.typeid_, gift.num)),
                                       GoodsItemOptions{.clickEnable = true, .isShowNum = true});
}

}  // namespace

void IosScoreView::build() {
    setTitleLabel("#iosScore/title.png");
    for (int star = 1; star <= STARS; ++star) setPicture(fmt::format("star{}", star), "#iosScore/star.png");
    place("store", ui::newYellow1Button("#iosScore/btn_goToAppStore.png", [this] { goToStore(); }));
    // The gifts are the table's rows with the ids 1 and 2.
    for (int gift = 1; gift <= GIFTS; ++gift) place(fmt::format("gift{}", gift), giftIcon(gift));
    auto& claim =
        place("claim", ui::newYellow1Button("#iosScore/btn_receive.png", IosScoreController::getIosScoreLibaoRequest));
    // The button is placed even before the visit, but hidden and disabled.
    claim.kind(ButtonKind::Claims).setVisibleEnable(iosScoreViewModel().wentToStore);
    if (iosScoreViewModel().claimed) claim.setGrey(true);
}

void IosScoreView::goToStore() {
    iosScoreViewModel().wentToStore = true;
    // Placed under the name that build used, so the claim appears at once, without the panel being
    // opened again.
    place("claim", ui::newYellow1Button("#iosScore/btn_receive.png",
                                        [this] {
                                            IosScoreController::getIosScoreLibaoRequest();
                                            iosScoreViewModel().claimed = true;
                                            // The button is looked up at the tap, when it has long
                                            // been placed.
                                            get<UIButton>("claim").setGrey(true);
                                        }))
        .kind(ButtonKind::Claims);
    IosInteractive::getOneValueFromObjectc("openurl", {{"defaulturl", STORE_SCHEME}, {"url", STORE_PAGE}});
}
