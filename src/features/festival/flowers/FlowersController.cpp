/*
 * Registers the flower event's hub page and ties each of its panels to the event that opens it.
 * Received roses take a longer path: a notice puts the gift at the back of a queue, and
 * showNextGift() opens the box for the front one. That gift stays in the queue while its box is
 * open, and closing the box drops it and shows the next.
 */
#include <deque>

#include "features/festival/FestivalEvents.h"
#include "features/festival/HubPages.h"
#include "features/festival/flowers/FlowerViews.h"
#include "features/festival/flowers/MiscRankView.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "game/social/SocialEvents.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The flower event: its page in the hub, the rose shop, the choice of a receiver, the card that sends the roses, the
/// boxes of roses received (one at a time, in the order they came) and the flower ranking.
class FlowersController : public Controller<FlowersController> {
public:
    void init();

private:
    void showNextGift();

    PanelOpener<BuyFlowerView> shop_;
    PanelOpener<SelectFlowerTarget> target_;
    PanelOpener<FlowerView> card_;
    PanelOpener<ReceiveFlowerView> received_;
    PanelOpener<MiscRankView> rank_;
    std::deque<ReceivedFlowers> gifts_;
};

FEATURE_ENTRY(FlowersController)

void FlowersController::init() {
    HubPages::add(holiday::FLOWERS, {.object = ui::hubPageOf<FlowerActivity>(),
                                     .ext_param = HubPageArt{.barRes = "#miscActivity/bar_flower.png",
                                                             .bgRes = "moduleImgs/miscActivity/bg_flower.png"}});
    shop_.opensOn(EventType::OPEN_CLOSE_BUY_FLOWER_VIEW);
    target_.opensOn(EventType::OPEN_SELECT_FLOWER_TARGET_VIEW);
    card_.opensOn(EventType::OPEN_FLOWER_ACTIVITY_VIEW, {.atlases = {"flowerActivity"}});
    received_.opensOn(EventType::OPEN_RECEIVE_FLOWER_ACTIVITY_VIEW, {.atlases = {"flowerActivity"}, .onClosed = [this] {
                                                                         // The pop must come before the next box, or the same
                                                                         // gift would open again. The box also opens on its
                                                                         // own event, possibly with nothing queued, and
                                                                         // pop_front() on an empty deque is undefined.
                                                                         if (!gifts_.empty()) gifts_.pop_front();
                                                                         showNextGift();
                                                                     }});
    rank_.opensOn(EventType::OPEN_CLOSE_MISC_RANK_VIEW, {.atlases = {"flowerActivity"}});
    listen<EventType::NOTIFY_RECEIVE_FLOWER_VIEW>([this](const ReceivedFlowers& gift) {
        gifts_.push_back(gift);
        // With a box open the gift only waits: if 99 roses arrive while 9 are on screen, the queue
        // holds both, and the 99 open from onClosed.
        if (!received_.isOpen()) showNextGift();
    });
}

void FlowersController::showNextGift() {
    if (gifts_.empty() || received_.isOpen()) return;
    OpenCloseRequest request;
    request.options = gifts_.front();
    received_.open(request);
}
