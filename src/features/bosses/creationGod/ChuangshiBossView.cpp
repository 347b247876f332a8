/*
 * Builds the tab from config rows and the model's records, and counts down against the server's
 * clock. Choosing a kind and hearing of a changed record both lead to updateContentView(), which
 * redoes the drops, badge, figure and place buttons. It derives each place's state from the birth
 * time and starts the one-second timer only if some place is waiting. The labels that places_
 * points to sit in the button row, so the timer and the vector are dropped before the row is
 * replaced.
 */
#include "features/bosses/creationGod/ChuangshiBossView.h"

#include "features/bosses/BossDrops.h"
#include "features/bosses/BossLooks.h"
#include "features/bosses/creationGod/ChuangshiBossController.h"
#include "features/bosses/creationGod/CreationBossButtons.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/FaceFrames.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"

namespace {

// An icon of 80 at scale 0.8 takes 64, so a step of 75 leaves a gap of 11.
constexpr float CHUANGSHI_BOSS_VIEW_DROP_SCALE = 0.8f, CHUANGSHI_BOSS_VIEW_DROP_STEP = 75,
                CHUANGSHI_BOSS_VIEW_ICON_SIZE = 80;
constexpr size_t CHUANGSHI_BOSS_VIEW_DROPS_IN_VIEW = 6;

ChuangshiBossModel& chuangshiBossViewModel() {
    return ChuangshiBossModel::getInstance();
}

}  // namespace

ChuangshiBossView::ChuangshiBossView() : BaseLayer({.touches = Touches::Inside}) {}

void ChuangshiBossView::build() {
    if (const auto* kinds = gameconfig::chuangshiboss_type3().find(ChuangshiBossModel::CREATION_GODS)) kinds_ = *kinds;
    place("kinds", ui::newSimpleTableview({
                       .cell = "ChuangshiBossView.kind",
                       .count = static_cast<int>(kinds_.size()),
                       .defaultIndex = 1,
                       .updateCell =
                           [this](TableCell& cell, int index) {
                               // The list counts from 1, as curIndex_ does: cell 1 shows
                               // kinds_[0].
                               const auto& kind = kinds_.at(index - 1);
                               ui::fitCaption(cell.setText("name", kind.name()), cell.get<Sprite>("bg"));
                               ui::setRedPoint(cell, chuangshiBossViewModel().getNoticeTab(kind.kind()));
                           },
                       .onSelect =
                           [this](int index) {
                               curIndex_ = index;
                               updateContentView();
                           },
                   }));
    // The record that changed is ignored, since the rebuild asks the model again for each place.
    watch(chuangshiBossViewModel().updataMyCSBossItemData,
          [this](const ChuangshiBossModel::Record*) { updateContentView(); });
}

void ChuangshiBossView::onExit() {
    timer_.stop();
    BaseLayer::onExit();
}

void ChuangshiBossView::updateContentView() {
    // Stopped first, because its callback writes through the label pointers in places_.
    timer_.stop();
    places_.clear();
    if (curIndex_ < 1 || curIndex_ > static_cast<int>(kinds_.size())) return;
    const auto& kind = kinds_.at(curIndex_ - 1);
    createShowItems(kind);

    const auto* bosses = gameconfig::chuangshiboss_monster3().find(kind.kind());
    // A kind without places hides its badge and figure; otherwise the first place supplies both.
    const bool any = bosses && !bosses->empty();
    const auto badge = any ? ui::ownPicture("#creationGod/", bosses->front().rate_icon()) : std::nullopt;
    setShown({"rateBg", "rate"}, badge.has_value());
    if (badge) setPicture("rate", *badge);
    if (any) {
        BossLooks::showFigure(*this, "figure", bosses->front().monster_type_id());
    } else {
        BossLooks::hideIfPlaced(*this, "figure");
    }

    auto& buttons = place("bosses", Node::make<CreationBossButtons>());
    bool waiting = false;
    if (bosses) {
        places_.reserve(bosses->size());
        for (const auto& boss : *bosses) {
            Place& spot = places_.emplace_back(Place{.boss = boss});
            if (const auto* record = chuangshiBossViewModel().getOneInfo(boss.chuangshiboss_id())) {
                spot.bornTime = record->born_time();
                // The clock decides, not the record's own state field: at server time 1000 a birth
                // time of 1000 is UP and 1001 is WAITING. A place without a record stays UNKNOWN.
                spot.state = spot.bornTime <= gameGlobal().serverTime ? UP : WAITING;
            }
            waiting = waiting || spot.state == WAITING;
        }
        for (Place& spot : places_) {
            spot.text =
                &buttons.add(spot.boss.map_id(), [this, index = &spot - places_.data()] { enter(places_.at(index)); });
            // A waiting place reads "(未刷新)" at first, until updateTimer() writes its countdown.
            CreationBossButtons::showUp(*spot.text, spot.state == UP);
        }
    }
    if (waiting) timer_ = every(1, [this] { updateTimer(); });
}

void ChuangshiBossView::createShowItems(const gameconfig::chuangshiboss_typeRow& kind) {
    const auto drops = BossDrops::allBound(kind.drop_show());
    // Sized for one to six drops: 3 give a width of 225, 10 give 450, and none still leaves 75.
    const size_t shown = std::clamp<size_t>(drops.size(), 1, CHUANGSHI_BOSS_VIEW_DROPS_IN_VIEW);
    place("drops",
          ui::newRewardPreview(
              {CHUANGSHI_BOSS_VIEW_DROP_STEP * static_cast<float>(shown), CHUANGSHI_BOSS_VIEW_DROP_STEP},
              {.scale = CHUANGSHI_BOSS_VIEW_DROP_SCALE,
               .gap = CHUANGSHI_BOSS_VIEW_DROP_STEP - CHUANGSHI_BOSS_VIEW_ICON_SIZE * CHUANGSHI_BOSS_VIEW_DROP_SCALE,
               .showNum = false}))
        .show(drops);
}

// Turns a label to "(已刷新)" by the clock alone, with no message needed: for a birth time of 1065
// one second is left at 1064, and at 1065 the text changes. The place's state is left as it was
// until the next rebuild.
void ChuangshiBossView::updateTimer() {
    const int64_t now = gameGlobal().serverTime;
    for (Place& spot : places_) {
        if (spot.state == UNKNOWN) continue;
        if (spot.bornTime > now) {
            CreationBossButtons::showLeft(*spot.text, spot.bornTime - now);
        } else {
            CreationBossButtons::showUp(*spot.text, true);
        }
    }
}

// A waiting place can be entered as well as one that is up; only a place without a record ignores
// the tap.
void ChuangshiBossView::enter(const Place& spot) {
    if (spot.state == UNKNOWN) return;
    ChuangshiBossController::goToBoss(spot.boss.map_id(),
                                      chuangshiBossViewModel().getOneInfo(spot.boss.chuangshiboss_id()));
    closePanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
}
