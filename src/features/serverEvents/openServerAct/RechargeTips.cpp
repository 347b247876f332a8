/*
 * Fills two small cards from what OpenServerActModel holds: one for the next recharge step, one
 * for an advancement reward that can be claimed. Each card's build places its buttons, subscribes
 * to later news, then draws the state already held. Both cards draw their icons through
 * showRewards, and their buttons open another panel before closing the card itself.
 */
#include "features/serverEvents/openServerAct/RechargeTips.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/derived/OpenServerLists.h"
#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/text/Labels.h"

namespace {

/// Icons stand 98 apart; up to three stand at a place of their own, more scroll.
constexpr float ICON_GAP = 18, STRIP_HEIGHT = 98;
constexpr size_t FIXED_PLACES = 3;

OpenServerActModel& rechargeTipsModel() {
    return OpenServerActModel::getInstance();
}

/// Replaces the strip, which stands where its number of icons says.
void showRewards(BaseLayer& tip, Handle<RewardPreview>& shown, float width, const ItemList& items) {
    // The old strip must go first, because the new one may stand elsewhere: going from two icons
    // to four moves it from "scrollview2" to "scrollview", and the old icons would stay visible.
    if (auto* old = shown.get()) old->removeFromParent();
    const std::string where = items.size() > FIXED_PLACES ? "scrollview" : fmt::format("scrollview{}", items.size());
    shown = &tip.place(where, ui::newRewardPreview({width, STRIP_HEIGHT}, {.gap = ICON_GAP}));
    shown->show(items);
}

/// Opens the panel on the tab of the kind that the tip speaks of, or on the first tab when that kind has none today.
void openServerActOpenOn(int64_t type) {
    if (rechargeTipsModel().getIndexByType(type))
        openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = type});
    else
        openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.index = 1});
}

}  // namespace

void RechargeTips::build() {
    place("close", ui::newSmalCloseButton([] { closePanel(EventType::OPEN_CLOSE_RECHARGE_TIPS); }));
    place("look", ui::newGreen1Button("查看详情", [] {
              // When isInState is false, the button leads to the rebate view instead of the
              // activities panel.
              if (OpenServerActModel::isInState())
                  openServerActOpenOn(OpenServerActModel::RECHARGE);
              else
                  openPanel(EventType::OPEN_CLOSE_REBATE_ACT_VIEW, {.index = 1});
              closePanel(EventType::OPEN_CLOSE_RECHARGE_TIPS);
          }));
    listen<EventType::M_UPDATE_RECHARGECOUNT>(
        [this](const RechargeCountNews& news) { showStep(news.count, news.next_fetch_id); });
    // The listener hears only later changes, so the first drawing takes the notice the model
    // already holds. Both ways go through showStep and its checks.
    const auto& notice = rechargeTipsModel().getNotifyData();
    showStep(notice.next_need_gold(), notice.next_fetch_id());
}

// Draws one step, or leaves the card as it is when the activities are not running or the id
// matches no row.
void RechargeTips::showStep(int64_t count, int64_t nextFetchId) {
    if (!OpenServerActModel::isInState()) return;
    const int64_t* startId = gameconfig::openServerStartId().find(OpenServerActModel::RECHARGE);
    const auto rows = rechargeTipsModel().getConfigByType(OpenServerActModel::RECHARGE);
    // Turns the id into a place in the list, counted from 1: with a start id of 10, id 12 gives
    // position 2 and so rows[1]. Without a start id, the id itself is the position.
    const int64_t position = nextFetchId - (startId ? *startId : 0);
    // Must come before the cast to size_t, where a position of 0 would wrap to a huge index. The
    // local server leaves the id unset, thus 0, once no step remains.
    if (position < 1 || position > std::ssize(rows)) return;
    const auto& row = rows[static_cast<size_t>(position - 1)];
    const ItemList rewards = OpenServerActModel::rewardsOf(row);
    place("count", ui::newLabelAtlas(text::number(std::max<int64_t>(count, 0)), {"number/rechargeTipsNum.png"}));
    // The first reward's item colours the gift's name; with no reward, or an item missing from the
    // table, the default colour is used.
    const auto item = rewards.empty() ? std::nullopt : gameconfig::itemVO().find(rewards.front().typeid_);
    const Color color = item ? ui::goodsColor(GameUtil::getIndexByItemColor(item->color())) : ui::color::def1;
    setText("gift", row.libao(), color);
    showRewards(*this, strip_, 290, rewards);
}

void RewardTips::build() {
    place("close", ui::newSmalCloseButton([] { closePanel(EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS); }));
    place("go", ui::newGreen1Button("前往领取", [] {
              openServerActOpenOn(rechargeTipsModel().lastNoticedAdvance().value_or(OpenServerActModel::ADVANCE));
              closePanel(EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS);
          }));
    listen<EventType::UPDATE_SERVER_ACT_REWARD>([this] { updateRewardInfo(); });
    // Until the race's state arrives, the card waits empty.
    if (const auto kind = rechargeTipsModel().lastNoticedAdvance(); kind && rechargeTipsModel().getInfoByType(*kind))
        updateRewardInfo();
}

// Closes the card when no race is noticed or its state is missing, which is why build checks both
// before calling it.
void RewardTips::updateRewardInfo() {
    const auto kind = rechargeTipsModel().lastNoticedAdvance();
    const auto* info = kind ? rechargeTipsModel().getInfoByType(*kind) : nullptr;
    if (!kind || !info) return closePanel(EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS);
    // Takes the first claimable entry in list order, so with several claimable only that one is
    // shown.
    const auto entry = std::ranges::find(info->list(), CLAIM_CLAIMABLE, &OpenServerActEntry::status);
    if (entry == info->list().end()) return;
    // The entry's own row: the races number their rows on from those of the race before.
    const auto rows = rechargeTipsModel().getConfigByType(OpenServerActModel::ADVANCE, {}, *kind);
    const auto found = std::ranges::find(rows, entry->id(), &OpenServerActRow::id);
    if (found == rows.end()) return;
    const auto& row = *found;
    setText("gift", row.name());
    showRewards(*this, strip_, 370, OpenServerActModel::rewardsOf(row));
}
