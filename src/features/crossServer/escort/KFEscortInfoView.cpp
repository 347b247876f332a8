/*
 * Shows the escort's side panel and, as a layer of its own, the count-down. The panel is redrawn
 * from the model's monsterInfo in one of two forms: a running cart with its hand-in NPCs and
 * reward, or the way to the start NPC. Two timers run beside it, one looking whether the cart is
 * still in sight and one renewing the rank. When the cart is lost from sight, the panel asks the
 * server for its position and offers a link to it.
 */
#include "features/crossServer/escort/KFEscortInfoView.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "features/crossServer/escort/KFEscortController.h"
#include "features/crossServer/escort/KFEscortModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SkillModule.h"
#include "game/util/Names.h"
#include "proto/cross_yabiao.pb.h"
#include "ui/basics/Stack.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr double CART_CHECK_SECONDS = 5, RANK_CHECK_SECONDS = 60;
constexpr Color LINK_RED{255, 70, 60};
constexpr Color COUNT_COLOR{255, 255, 0};

const KFEscortModel& kfEscortInfoViewModel() {
    return KFEscortModel::getInstance();
}

std::unique_ptr<Node> link(std::string prefix, std::string name, std::function<void()> go) {
    auto row = ui::newRow(0, ui::newLabel(std::move(prefix), 18, ui::color::def1));
    row->addItem(Node::make<LblBtnLineView>(LblBtnLineOptions{.text = std::move(name), .onClick = std::move(go)}));
    return row;
}

// The cart window opens from findNpc's callback and gets the NPC's id with the request, which it
// later sends along with the chosen cart.
void findStartNpc(int64_t npcId) {
    SkillModule::findNpc(npcId, [npcId] { openPanel(EventType::OPEN_CLOSE_KFESCORT_GET_VIEW, {.npcid = npcId}); });
}

// Unlike at the start NPC no window comes between: the callback hands the cart in directly.
void findEndNpc(int64_t npcId) {
    SkillModule::findNpc(npcId,
                         [npcId] { KFEscortController::m_cross_yabiao_end_tos(KFEscortController::HAND_IN, npcId); });
}

// The points end with a line break, so the gold stands on a line of its own; a part that is zero
// is left out.
std::string kfEscortInfoViewRewardText(const EscortReward& reward) {
    std::string text = reward.scort != 0 ? fmt::format("积分 {}\n", reward.scort) : "";
    if (reward.gold != 0) text += fmt::format("钻石 {}", reward.gold);
    return text;
}

}  // namespace

void KFEscortInfoView::build() {
    place("ranking", Node::make<LblBtnLineView>(LblBtnLineOptions{
                         .text = "查看势力积分排名", .color = LINK_RED, .lineColor = LINK_RED, .onClick = [] {
                             openPanel(EventType::OPEN_CLOSE_KFESCORT_RANK_VIEW);
                         }}));
    watch(KFEscortModel::getInstance().rankInfo, &KFEscortInfoView::updatePersonalRank);
    watch(KFEscortModel::getInstance().monsterInfo, &KFEscortInfoView::updateView);
    every(CART_CHECK_SECONDS, &KFEscortInfoView::checkOwnMonster);
    every(RANK_CHECK_SECONDS, &KFEscortInfoView::requestRankInfo);
}

void KFEscortInfoView::updatePersonalRank() {
    setText("rank", std::to_string(kfEscortInfoViewModel().getPersonalRank()), ui::color::green);
}

// The controller takes the reply and puts it into rankInfo, which updatePersonalRank watches.
void KFEscortInfoView::requestRankInfo() {
    KFEscortController::m_cross_yabiao_info_tos();
}

void KFEscortInfoView::updateView() {
    // The parts of both forms are hidden first, as those of the earlier form stay in the panel;
    // ones not placed yet are not found and are skipped. Hand-in links are covered up to target3,
    // so a camp with a fourth such NPC would need its name added here.
    for (const char* name : {"start", "target1", "target2", "target3", "reward", "farCart", "noTarget", "noReward"}) {
        if (Node* shown = find<Node>(name)) shown->setVisible(false);
    }
    if (kfEscortInfoViewModel().getCurrState() == KFEscortModel::START) {
        const std::vector<int64_t> npcs = kfEscortInfoViewModel().getEndNpcId();
        for (int n = 1; n <= std::ssize(npcs); ++n) {
            const int64_t npcId = npcs[n - 1];
            place(fmt::format("target{}", n),
                  link(n == 1 ? "送至-" : "或-", GameUtil::getNpcName(npcId), [npcId] { findEndNpc(npcId); }));
        }
        setText("reward",
                kfEscortInfoViewRewardText(
                    KFEscortModel::getEscortInfoReward(kfEscortInfoViewModel().monsterInfo->task_type()).first),
                ui::color::green)
            .setVisible(true);
        // The link is placed anew with each redraw, so whether it shows is kept in tipVisible_.
        // Otherwise the reply to checkOwnMonster's own request would hide it again.
        place("farCart", Node::make<LblBtnLineView>(LblBtnLineOptions{
                             .text = "离镖车过远，前往寻找",
                             .color = LINK_RED,
                             .lineColor = LINK_RED,
                             .onClick =
                                 [] {
                                     // The position is read at the click and not at the drawing,
                                     // so the walk goes to the place the server told last.
                                     const auto& cart = KFEscortModel::getInstance().monsterInfo->pos();
                                     SkillModule::mapMove(CROSS_ESCORT_MAP_ID, cart.tx(), cart.ty());
                                 }}))
            .setVisible(tipVisible_);
        return;
    }
    const int64_t startNpc = kfEscortInfoViewModel().getStartNpcId();
    auto start = link("前往-", GameUtil::getNpcName(startNpc) + "接取镖车", [startNpc] { findStartNpc(startNpc); });
    place("start", std::move(start));
    setText("noTarget", "无", ui::color::green).setVisible(true);
    setText("noReward", "无", ui::color::green).setVisible(true);
}

void KFEscortInfoView::checkOwnMonster() {
    Node* farCart = find<Node>("farCart");
    // The link remains in the panel, hidden, after a cart has ended, so finding it is not enough:
    // the state must be checked too.
    if (!farCart || kfEscortInfoViewModel().getCurrState() != KFEscortModel::START) return;
    if (ElementsManager::checkOwnMonsterInVisibleRange()) {
        // Back in sight, both flags are cleared, so that the next time the cart is lost the
        // position is asked for again.
        tipVisible_ = alreadyReq_ = false;
        farCart->setVisible(false);
        return;
    }
    NotifyOnScreen::add("当前离镖车太远！");
    // The notice above repeats at each check, but the position is asked for once per loss: a cart
    // out of sight for three checks gives three notices and one request.
    if (std::exchange(alreadyReq_, true)) return;
    // Set before the request, because the link is shown by the redraw that follows the reply.
    tipVisible_ = true;
    KFEscortController::m_cross_yabiao_monster_info_tos();
}

// Minutes are not wrapped into hours: 125 seconds left show as 02:05 and 3700 as 61:40.
void KFEscortCountdown::build() {
    const auto show = [this](int64_t left) {
        setText("time", fmt::format("倒计时：{:02}:{:02}", left / 60, left % 60), COUNT_COLOR);
    };
    left_.until(end_, {.onSecond = show, .onEnd = [this] { close(); }});
}
