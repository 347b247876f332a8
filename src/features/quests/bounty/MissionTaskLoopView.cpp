/*
 * Shows one bounty with the buttons that its status allows and sends what the player picks. The
 * mission comes with the opening request, and the success event later swaps in the first bounty of
 * the model's sorted list and refills the panel. Star replies redraw only the stars and the
 * reward. A tap never changes the star count itself; that waits for the server's reply.
 */
#include "features/quests/bounty/MissionTaskLoopView.h"

#include <fmt/format.h>
#include "base/Text.h"

#include "features/quests/mission/MissionController.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/mission.send.h"
#include "runtime/state/DataGlobal.h"
#include "tables/mapClientVO.h"
#include "tables/mission.h"
#include "tables/starMission.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int MAX_STARS = 10;
/// With no more stars than these, accepting asks first.
constexpr int FEW_STARS = 3;
/// Below this role level a bounty must have all its stars.
constexpr int ANY_STARS_LEVEL = 80;
constexpr float STAR_GAP = 8;
constexpr int MISSION_TASK_LOOP_VIEW_BUBBLE_RIGHT = 2, BUBBLE_UPPER_RIGHT = 3, BUBBLE_UPPER_LEFT = 6;

// Clamps the count, so that 0 stars reads row 1 and 12 would read row 10.
gameconfig::starMissionRow termsOf(int64_t star) {
    return gameconfig::starMission().at(std::clamp<int64_t>(star, 1, MAX_STARS));
}

// A finished mission needs no table row. For an offered or running one, a known map names any
// monster there and an unknown one falls back to the target monster's name. Other statuses and
// unlisted ids give empty markup.
Markup targetMarkup(const MissionVO& mission) {
    if (mission.status() == MissionConstant::STATUS_FINISH) return HtmlUtil::colored("任务完成", ui::color::green);
    const auto row = gameconfig::mission().find(mission.id);
    if (!row || !isOneOf(mission.status(), {MissionConstant::STATUS_ACCEPT, MissionConstant::STATUS_INDO})) return {};
    const auto map = gameconfig::mapClientVO().find(row->mapID());
    const std::string prey = map ? map->mapName() + "任意怪物" : GameUtil::getMonsterName(row->taskTarget());
    return HtmlUtil::format("击杀{}（0/{}）", HtmlUtil::colored(prey, ui::color::green), row->num());
}

}  // namespace

MissionTaskLoopView::MissionTaskLoopView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), mission_(optionsOf<EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW>(request)) {}

void MissionTaskLoopView::build() {
    setTitleTxt("悬赏任务");
    placeTopStarReward();
    // Without a mission only the title and the top reward appear until the success event supplies
    // one.
    if (mission_) fleshBaseView();
    watch(missionModel().starChanged, &MissionTaskLoopView::updateView);
    listen<EventType::SUCCESS_SWEP_UPDATA_VIEW>(&MissionTaskLoopView::updataSuccessSwepView);
}

void MissionTaskLoopView::placeTopStarReward() {
    const auto terms = termsOf(MAX_STARS);
    // The strip hides the amount because the name below it spells it out.
    place("extraIcon", ui::newRewardStrip({{terms.reward(), terms.num(), terms.bind()}}, {.showNum = false}));
    setText("extraName", fmt::format("{}*{}", GameUtil::getItemName(terms.reward()), terms.num()));
}

void MissionTaskLoopView::fleshBaseView() {
    // Set before the rest, since the stars, the reward, the refresh cost and the guide all read
    // it.
    star_ = mission_->star;
    setHtml("target", targetMarkup(*mission_));
    showStars();
    place("runs", ui::newValueLabel("剩余任务次数：", fmt::format("{}次", mission_->maxTimes - mission_->succTimes)));
    createButtonFunc(mission_->status());
}

void MissionTaskLoopView::showStars() {
    place("reward", ui::newValueLabel("钻石：", text::number(termsOf(star_).gold_bind())));
    auto& stars = place("stars", ui::newRow(STAR_GAP));
    // With seven stars the first seven sprites are lit and the last three dark.
    for (int star = 1; star <= MAX_STARS; ++star)
        stars.addItem(
            ui::newSpr(star <= star_ ? "#jingYanRenWu/bountyStar_lit.png" : "#jingYanRenWu/bountyStar_dark.png"));
}

// Starts from a new bar for each mission. A status other than these three leaves it empty.
void MissionTaskLoopView::createButtonFunc(int status) {
    auto& bar = place("buttons", ui::newView("MissionTaskLoopView.bar"));
    if (status == MissionConstant::STATUS_ACCEPT) placeOfferButtons(bar);
    if (status == MissionConstant::STATUS_INDO)
        bar.place("continue", ui::newGreen1Button("继续任务", [this] { close(); }));
    if (status == MissionConstant::STATUS_FINISH) placeHandInButtons(bar);
}

void MissionTaskLoopView::placeOfferButtons(BaseLayer& bar) {
    bar.place("refresh", ui::newBlueButton("一键满星", [this] { refreshStars(); }));
    bar.setText("refreshCost", fmt::format("消耗{}元宝", termsOf(star_).need_silver()));
    bar.place("oneKey", ui::newBlueButton("一键完成", [this] { completeAtOnce(); }));
    bar.place("accept", ui::newGreen1Button("接受任务", [this] { accepMission(); }));
    pointAtOffer();
}

void MissionTaskLoopView::pointAtOffer() {
    auto& bar = get<BaseLayer>("buttons");
    // This runs again when the stars reach the maximum, so the guide at the refresh button goes
    // before the one at the accept button is added.
    SystemGuideModule::removeGuideOnViewChild(bar, bar.get("refresh"));
    if (star_ < MAX_STARS) {
        SystemGuideModule::addGuideOnViewChild(bar, bar.get("refresh"), "刷新星级", BUBBLE_UPPER_RIGHT, AT_BUTTON_END);
    } else {
        SystemGuideModule::addGuideOnViewChild(bar, bar.get("accept"), "接受任务", BUBBLE_UPPER_LEFT, AT_BUTTON_END);
    }
}

// The free claim closes the panel; the multiple one leaves it open for the success event to show
// the next bounty.
void MissionTaskLoopView::placeHandInButtons(BaseLayer& bar) {
    bar.place("free", ui::newBlueButton("免费领取", [this] {
                  MissionController::getInstance().handInBounty(mission_->id);
                  close();
              }));
    // Read once per bar, so the option sent and the price in the hint agree even if a celebration
    // starts meanwhile.
    const bool fivefold = MultipleReward::isCelebration();
    const auto claim = [id = mission_->id, fivefold] {
        if (!MultipleReward::checkPrivilege("fbGoToVip")) return;
        MissionController::getInstance().handInBounty(id, fivefold
                                                              ? MissionConstant::MISSION_OPTION_MULTI_REWARD_FESTIVAL
                                                              : MissionConstant::MISSION_OPTION_MULTI_REWARD);
    };
    auto& button = bar.place("multiple", ui::newGreen1Button(MultipleReward::caption(), claim));
    SystemGuideModule::addGuideOnViewChild(bar, button, "领取多倍奖励", MISSION_TASK_LOOP_VIEW_BUBBLE_RIGHT,
                                           AT_BUTTON_END);

    const int64_t price = fivefold ? termsOf(star_).jieri_gold() : termsOf(star_).three_gold();
    const auto showHint = [&bar, price] { bar.setText("hint", MultipleReward::hint(price)); };
    showHint();
    // Listens through the bar, not the panel, because the hint holds a reference to this very bar.
    bar.listen<EventType::GET_SUPER_VIP_INFO>(showHint);
}

void MissionTaskLoopView::updateView(int64_t missionId, int64_t star) {
    if (!mission_ || missionId != mission_->id) return;
    star_ = star;
    showStars();
    // The accept button exists only while the bounty is on offer; with other buttons there is no
    // guide to move.
    if (find("accept") && star_ >= MAX_STARS) pointAtOffer();
}

void MissionTaskLoopView::updataSuccessSwepView() {
    const auto bounties = missionModel().getNpcMissionIDListSorted(MissionConstant::BOUNTY_NPC_ID);
    // With no bounty left the panel stays as it is.
    if (bounties.empty()) return;
    mission_ = bounties.front();
    fleshBaseView();
}

void MissionTaskLoopView::refreshStars() const {
    if (star_ >= MAX_STARS) return ui::showTip("已经达到最大星级了");
    send::m_mission_star_tos(mission_->id);
}

void MissionTaskLoopView::completeAtOnce() const {
    // Captures the id by value, so a later change of mission_ cannot redirect the confirmed
    // request.
    const auto complete = [id = mission_->id] {
        MissionController::sendMissionDo(id, MissionConstant::MISSION_OPTION_ONE_KEY_STAR);
    };
    if (dataGlobal().month_vip) return complete();
    const int64_t price = gameconfig::mission().at(mission_->id).goldForFinish();
    ui::confirm(HtmlUtil::format("是否消耗{}钻石一键完成一次十星悬赏任务？", price), complete, "missionstaronekey");
}

// The checks run from status to level to stars. At level 79 nine stars are refused; at level 80
// four stars are accepted at once and three raise the question.
void MissionTaskLoopView::accepMission() {
    if (mission_->status() != MissionConstant::STATUS_ACCEPT) return ui::showTip("任务不可接");
    if (myRole().level() < ANY_STARS_LEVEL && star_ < MAX_STARS) return ui::showTip("为保证顺畅游戏，请将星级刷到最高");
    // Holds the id and not the panel, as the alert may call it after the panel has gone.
    const auto accept = [id = mission_->id] {
        MissionController::sendMissionDo(id);
        closePanel(EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW);
    };
    if (star_ > FEW_STARS) return accept();
    ui::createAlertView({.desc = HtmlUtil::format("你当前悬赏任务的星级为{}级，钻石可能偏少，是否要继续？", star_),
                         .btns = {{}, {"", accept}},
                         .alertTag = "star_alert",
                         .needCheckBox = false});
}
