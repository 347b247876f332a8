/*
 * Builds the three escort views from the config tables and EscortModel, and turns their buttons
 * into controller requests. The views only read the model; what the server answers reaches them
 * through the controller. The prisoner panel asks for its prisoner while it is built and redraws
 * itself at each report. The progress box follows the model's end time, and the claim panel works
 * from a grade settled in its constructor.
 */
#include "features/quests/escort/EscortViews.h"

#include <fmt/format.h>
#include "base/Text.h"

#include "base/Log.h"
#include "config/derived/Shops.h"
#include "features/quests/escort/EscortController.h"
#include "features/quests/escort/EscortEvents.h"
#include "features/quests/escort/EscortModel.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/scene/Travel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/npcBaseVo.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/text/CountDownLabel.h"
#include "ui/windows/AlertView.h"

namespace {

/// Below this role level only the top grade may set out.
constexpr int ANY_GRADE_LEVEL = 80;
constexpr int64_t REFRESH_ITEM_OFFER = 1002030;
// Segments of the refresh line, counted from 1. The item's name replaces the first and the number
// of free refreshes the third, which with none left reads "囚犯刷新令（可免费刷新0次）".
constexpr int REFRESH_LINE_ITEM = 1, REFRESH_LINE_COUNT = 3;
constexpr int ESCORT_VIEWS_BUBBLE_RIGHT = 2;

std::string prisonerCard(int grade) {
    return fmt::format("prisoner{}", grade);
}

// There is no part for hours, so 3725 seconds become 62：05.
std::string minutesAndSeconds(int64_t seconds) {
    return fmt::format("{:02}：{:02}", seconds / 60, seconds % 60);
}

std::string itemWords(const config::Item& item) {
    return fmt::format("{}*{} ", GameUtil::getItemName(item.typeid_), item.num);
}

// Each reward item takes a line of its own, while the top grade's extra items share one. Empty
// lists leave only the headings.
Markup rewardMarkup(int grade) {
    Markup markup = "任务奖励：";
    for (const auto& item : EscortModel::rewardOf(grade))
        markup += "<br/>" + HtmlUtil::colored(itemWords(item), ui::color::def);
    if (grade != EscortModel::TOP_GRADE) return markup;
    markup += "<br/>道具：";
    for (const auto& item : EscortModel::bestReward()) markup += HtmlUtil::colored(itemWords(item), ui::color::def);
    return markup;
}

void askToGiveUp() {
    ui::confirm(
        "放弃此次押送任务，奖励为0，你确定要放弃么？",
        [] { EscortController::requestSendNpcEnd(EscortController::END_GIVE_UP); }, "giveUpSendNpc");
}

}  // namespace

void NpcEscortPrisonerView::build() {
    setTitleTxt("押送囚犯");
    for (int grade = 1; grade <= EscortModel::TOP_GRADE; ++grade) {
        auto& card = place(prisonerCard(grade), ui::newView("NpcEscortPrisonerView.card"));
        card.setPicture("portrait", fmt::format("#escortPrisoner/prisoner{}.png", grade));
        card.setPicture("grade", fmt::format("#escortPrisoner/grade{}.png", grade));
        card.setText("name", EscortModel::gradeName(grade));
    }
    // The grade is still 0 here, which matches no card, so all of them stay grey until the first
    // report.
    showPrisoners();

    // Read once for the life of the panel; showGuide() goes by this number too.
    runsLeft_ = escortModel().getEscortRemainNum();
    place("runs", ui::newValueLabel("剩余任务次数：", text::number(runsLeft_)));
    place("reward", ui::newRewardStrip());
    place("bestReward", ui::newRewardStrip());
    place("refreshLine", ui::newMultiLabel({{"消耗道具："}, {"（可免费刷新"}, {"1", ui::color::green}, {"次）"}}));
    place("refresh", ui::newBlueButton("刷新", [this] { refreshPrisoner(); }));
    place("start", ui::newGreen1Button("开始押送", [this] { startEscort(); }));

    // The watch stands before the query goes out, so that its answer cannot be missed. That answer
    // fills the reward strips, which are empty until then.
    watch(escortModel().prisonerReported, &NpcEscortPrisonerView::updateData);
    EscortController::requestSendNpcRandom(EscortController::PRISONER_QUERY);
}

void NpcEscortPrisonerView::updateData(int grade, int freeRefreshes) {
    grade_ = grade;
    freeRefreshes_ = freeRefreshes;
    showPrisoners();
    get<RewardStrip>("reward").show(EscortModel::rewardOf(grade));
    const auto terms = EscortModel::terms();
    // At a level without terms, the cards and the reward strip are already up to date, while the
    // price line, the extra reward and the guide stay as they were.
    if (!terms) return;
    auto& line = get<MultiLabel>("refreshLine");
    line.setString(GameUtil::getItemName(terms->cost_item()), REFRESH_LINE_ITEM);
    line.setString(text::number(freeRefreshes), REFRESH_LINE_COUNT);
    get<RewardStrip>("bestReward").show(EscortModel::bestReward());
    showGuide();
}

void NpcEscortPrisonerView::showPrisoners() {
    for (int grade = 1; grade <= EscortModel::TOP_GRADE; ++grade) {
        auto& card = get<BaseLayer>(prisonerCard(grade));
        card.setGrey(grade != grade_);
        card.setShown({"selected"}, grade == grade_);
    }
}

void NpcEscortPrisonerView::showGuide() {
    // Both buttons lose their guide first, because a new prisoner can move it: grade 3 points at
    // the refresh, grade 5 at the start.
    for (const char* button : {"refresh", "start"}) SystemGuideModule::removeGuideOnViewChild(*this, get(button));
    // Stands after the removal, so that no guide is left over for a role without runs.
    if (runsLeft_ <= 0) return;
    if (grade_ == EscortModel::TOP_GRADE) {
        SystemGuideModule::addGuideOnViewChild(*this, get("start"), "点击开始押送", ESCORT_VIEWS_BUBBLE_RIGHT,
                                               AT_BUTTON_END);
    } else {
        SystemGuideModule::addGuideOnViewChild(*this, get("refresh"), "点击刷新高级囚犯", ESCORT_VIEWS_BUBBLE_RIGHT,
                                               AT_BUTTON_END);
    }
}

// A free refresh goes straight to the request. Otherwise the bag must hold at least one of the
// level's cost item; without it the purchase opens and nothing is sent, so the player has to tap
// again after buying.
void NpcEscortPrisonerView::refreshPrisoner() const {
    if (freeRefreshes_ <= 0) {
        const auto terms = EscortModel::terms();
        if (!terms) return gprint("等级（{}）在配制表sendNpcExp找不到", myRole().level());
        if (BagModel::getInstance().getAllGoodsBy410(terms->cost_item()) <= 0)
            return openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(
                GoodsBuyOptions::of(gameconfig::shop3().at(REFRESH_ITEM_OFFER)));
    }
    EscortController::requestSendNpcRandom(EscortController::PRISONER_REFRESH);
}

void NpcEscortPrisonerView::startEscort() const {
    // At level 79, grade 4 is turned back and grade 5 may go; from level 80 on, the grade does not
    // matter. Before the first report the grade is 0, so a low role cannot start too early.
    if (myRole().level() < ANY_GRADE_LEVEL && grade_ < EscortModel::TOP_GRADE)
        return ui::showTip("为保证顺畅游戏，请将等级刷到最高");
    EscortController::requestSendNpcStart();
}

void NpcEscortPrisonerInfoView::build() {
    auto timeLeft = Node::make<CountDownLabel>(
        CountDownOptions{.prefix = "剩余时间：", .format = minutesAndSeconds, .endedText = "00:00"});
    // The lambda keeps a reference to the label that place() has taken into this view, so the
    // watch must not outlive the view. The controller sets endTime before it opens the box, so the
    // countdown also relies on getting the value that is already there.
    watch(escortModel().endTime, [&label = place("time", std::move(timeLeft))](int64_t end) { label.startUntil(end); });

    // Without a row for the NPC, the box simply has no link to the destination.
    if (const auto npc = gameconfig::npcBaseVo().find(EscortModel::DELIVERY_NPC_ID)) {
        place("destination",
              Node::make<LblBtnLineView>(LblBtnLineOptions{
                  .text = GameUtil::getMapName(npc->mapid()) + "_" + npc->name(), .fontSize = 17, .onClick = [] {
                      GameUtil::findNpcAndOpen(EscortModel::DELIVERY_NPC_ID);
                  }}));
    }
    setHtml("reward", rewardMarkup(escortModel().send_npc_level));
    place("giveUp", ui::newRed3Button("放弃", askToGiveUp));
}

// An escort finished at one stroke counts as the top grade, whatever the model holds. Otherwise
// the grade is copied from the model, so the panel keeps it even after the end message has set the
// model's back to 0.
NpcEscortPrisonerCompleteView::NpcEscortPrisonerCompleteView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}),
      grade_(optionsOf<EventType::OPEN_CLOSE_ESCORT_COMPLETE_VIEW>(request).isSwep ? EscortModel::TOP_GRADE
                                                                                   : escortModel().send_npc_level) {}

void NpcEscortPrisonerCompleteView::build() {
    setTitleTxt("领取奖励");
    place("runs",
          ui::newValueLabel("您当前押送囚犯剩余次数：", fmt::format("{}次", escortModel().getEscortRemainNum())));
    place("grade", ui::newValueLabel("当前囚犯等级：", EscortModel::gradeName(grade_)));
    ItemList reward = EscortModel::rewardOf(grade_);
    // The top grade's extra reward joins the same strip here, where the prisoner panel shows it in
    // a second one.
    if (grade_ == EscortModel::TOP_GRADE) std::ranges::copy(EscortModel::bestReward(), std::back_inserter(reward));
    place("reward", ui::newRewardStrip(reward));
    place("free", ui::newBlueButton("免费领取", [this] {
              // The panel closes without waiting for the answer; send_npc_endHandler() reports the
              // outcome.
              EscortController::requestSendNpcEnd(EscortController::END_FREE);
              close();
          }));
    placeMultipleClaim();
}

void NpcEscortPrisonerCompleteView::placeMultipleClaim() {
    // Settled once, while the panel is built. The claim captures this and the price, so the amount
    // checked and the ending sent stay a pair even if the celebration ends while the panel is
    // open.
    const bool fivefold = MultipleReward::isCelebration();
    const auto terms = EscortModel::terms();
    // The fivefold claim takes its price from eightTimesReward, the threefold one from
    // tripleReward.
    const int64_t price = !terms ? 0 : fivefold ? terms->eightTimesReward() : terms->tripleReward();
    const auto claim = [this, fivefold, price] {
        // Diamonds are checked before the VIP privilege. With 10000 diamonds and VIP 14 the first
        // check passes and the second stops the claim; either way the panel stays open and nothing
        // is sent.
        if (myRole().allGold() < price) return ui::showTip("钻石不足。");
        if (!MultipleReward::checkPrivilege("goToBeVIPview")) return;
        EscortController::requestSendNpcEnd(fivefold ? EscortController::END_FIVEFOLD : EscortController::END_TRIPLE);
        close();
    };
    auto& button = place("multiple", ui::newGreen1Button(MultipleReward::caption(), claim));
    SystemGuideModule::addGuideOnViewChild(*this, button, fmt::format("点击{}倍领取", MultipleReward::times()),
                                           ESCORT_VIEWS_BUBBLE_RIGHT, AT_BUTTON_END);

    // Written at once and again whenever VIP information arrives, since the hint can change with
    // the VIP level while the price stays.
    const auto showHint = [this, price] { setText("hint", MultipleReward::hint(price)); };
    showHint();
    listen<EventType::GET_SUPER_VIP_INFO>(showHint);
}
