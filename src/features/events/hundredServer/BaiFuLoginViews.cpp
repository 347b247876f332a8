/*
 * Builds the two tabs about logging in and about the event's boss, and the title strip that the
 * event's other tabs share. The login tab starts with a grey button and takes its rewards, caption
 * and state from each reply of its own menu. The boss tab is filled once, in build, from the
 * monster table, and asks nothing of a reply.
 */
#include "features/events/hundredServer/BaiFuLoginViews.h"

#include "features/events/hundredServer/BaiFuEvents.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "game/scene/SceneModule.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/bf.pb.h"
#include "runtime/events/Dispatcher.h"
#include "tables/monsterVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr int64_t EVENT_BOSS = 40002001;
constexpr int64_t MAIN_CITY = 100002;
constexpr Cell BOSS_CELL{132, 75};
constexpr float TITLE_HEIGHT = 40;

}  // namespace

void BaiFuLoginView::build() {
    rewards_ = place("rewards", ui::newRewardPreview({600, 90}, {.gap = 12}));
    claim_ =
        place("claim", ui::newRed1Button("领取奖励",
                                         [] {
                                             // The gift is a single row, so its claim goes out
                                             // with id 0.
                                             dispatchEvent<EventType::REQUEST_BAIFU_REWARD>({BaiFuMenuType::LOGIN, 0});
                                         }))
            .kind(ButtonKind::Claims);
    // Grey until a reply says that the gift can be claimed.
    claim_->setGrey(true);
}

void BaiFuLoginView::updateData(const moxproto::m_bf_info_toc& reply) {
    // A reply may also come before build has made the button; it is passed over then.
    if (reply.type() != BaiFuMenuType::LOGIN || !claim_) return;
    rewards_->show(reply.bf_client().empty() ? ItemList{} : GameUtil::toItems(reply.bf_client(0).bf_reward()));
    // A reply without a state counts as code 0, which leaves the button grey under its usual
    // caption.
    const ClaimState state = ClaimCodes{}(reply.status().empty() ? 0 : reply.status(0));
    claim_->setString(state == ClaimState::Claimed ? "已领取" : "领取奖励");
    claim_->setGrey(state != ClaimState::Claimable);
}

void BaiFuBossView::build() {
    place("title", baifu::getTitleSpr());
    const auto boss = gameconfig::monsterVO().find(EVENT_BOSS);
    setText("name", boss ? boss->displayName() : "");
    ItemList drops;
    // The amount of 0 is never seen, as the preview below is told to hide the numbers. A boss
    // missing from the table leaves the name and the drops empty.
    if (boss)
        for (int64_t item : boss->DropShowId()) drops.push_back({item, 0});
    place("drops", ui::newRewardPreview({300, 80}, {.scale = 0.85f, .showNum = false})).show(drops);
    place("go", ui::newRed1Button("前 往", [] {
              SceneModule::startChangeMap(MAIN_CITY, BOSS_CELL.x, BOSS_CELL.y);
              closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
              closePanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW);
          }));
}

std::unique_ptr<Node> baifu::getTitleSpr(const std::string& picture, float width) {
    auto strip = ui::new9Spr("#baifu/tiao.png", {width, TITLE_HEIGHT});
    // The tabs' column headings stand on the strip: it lies under them, not over the middle one.
    strip->setZOrder(-1);
    if (!picture.empty()) ui::addCentered(*strip, ui::newSpr("#baifu/" + picture + ".png"));
    return strip;
}
