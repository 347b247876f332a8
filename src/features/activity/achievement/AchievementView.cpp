/*
 * Shows the achievement panel: the points, a hero page with achievements by category, and a medal
 * page where points and ingots buy the next medal. The panel owns the tabs and swaps one child
 * named "page" between the two. Data flows in from the achievement, exchange shop and role models
 * through watches and events, and taps go out as requests whose replies redraw the page. Both
 * pages and the panel share the model's counts of claimable rewards and affordable medals, which
 * drive the red points and the guide fingers. The medal page also calls back into the panel, so
 * that its own finger and the panel's follow each other.
 */
#include "features/activity/achievement/AchievementView.h"

#include "base/Text.h"
#include "features/activity/achievement/AchievementController.h"
#include "features/activity/achievement/AchievementModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/exchange_npc.send.h"
#include "proto/score.send.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"

namespace {

// Tab numbers count from 1, as the tab bar's button indexes and the index in an open request do.
constexpr int HERO_TAB = 1, MEDAL_TAB = 2;
/// Below this level a role with a medal to buy and nothing to claim opens on the medal.
constexpr int MEDAL_FIRST_BELOW_LEVEL = 100;
constexpr int64_t MEDAL_RULES = 58;
// One name for each finger, whichever node carries it, so that it can be found and removed before
// another is placed.
constexpr const char* ACHIEVEMENT_VIEW_GUIDE = "guide";
/// Where the words of the finger on the medal tab stand, from their place beside it.
constexpr Vec2 MEDAL_GUIDE_WORDS{260, 95};
// The position gives the category number, the first being 1. The length has to match
// AchievementModel::CATEGORIES, because nextRedSelect() picks a tab by category number.
const char* const CATEGORY_NAMES[] = {"初入江湖", "累计登陆", "等级修炼", "斩妖除魔", "系统开启", "系统进阶"};
const Color LIGHT_YELLOW{255, 240, 160};
/// The column of categories beside the list; the chosen one looks pressed.
constexpr TabStyle CATEGORY_TABS =
    ui::pictureTabs(ui::Direction::Vertical, {160, 56}, 6, "#common/btn_blue2_1.png", "#common/btn_blue2_2.png", 24);

AchievementModel& achievementViewModel() {
    return AchievementModel::getInstance();
}

int64_t points() {
    return ExchangeShopModel::getInstance().getScoreByType(ScoreType::CHENGJIU);
}

// Bound and unbound ingots count alike towards a medal's price.
int64_t ingotsHeld() {
    return myRole().attr().silver() + myRole().attr().silver_bind();
}

// The amount sits in the second element of a cost entry. A shorter entry means no cost, so the
// comparison with what is held passes.
int64_t achievementViewSecondOf(const std::vector<int64_t>& cost) {
    return cost.size() >= 2 ? cost[1] : 0;
}

// Takes away an earlier finger on the same node first, so that repeated calls do not stack them.
void placeGuide(Node& target, const std::string& say, int dir, Vec2 bubbleOffset = {}) {
    target.removeChildByName(ACHIEVEMENT_VIEW_GUIDE);
    auto guide = ui::newGuideTip({.dir = dir, .bubbleOffset = bubbleOffset, .say = say});
    guide->setName(ACHIEVEMENT_VIEW_GUIDE);
    ui::addCentered(target, std::move(guide));
}

// Fills one cell for any of the three states: claimable shows the button, while claimed and unmet
// show a state picture in its place.
void fillEntry(TableCell& cell, const AchievementEntry& entry) {
    const auto& row = entry.row;
    cell.setText("name", row.eventName(), ui::color::yellow);
    // A row without an icon of its own falls back to picture 20.
    const std::string icon = row.icon().empty() ? "20" : row.icon();
    cell.setPicture("icon", "#achievement/" + icon + ".png");
    cell.setText("points", "成就积分:" + text::number(row.rewardGoal()), ui::color::white);
    cell.setText("ingots", "元宝:" + text::number(row.rewardSilver()), ui::color::white);
    const bool claimable = entry.reward_status == CLAIM_CLAIMABLE;
    // The ids are copied into the handler, so a later tap does not depend on `entry`, which is
    // just a reference for this call.
    cell.place("claim", ui::newGreen3Button("领取奖励",
                                            [classify = row.classifyID(), event = row.eventID()] {
                                                AchievementController::m_achievement_reward_tos(classify, event);
                                            }))
        .kind(ButtonKind::Claims)
        .setVisibleEnable(claimable);
    cell.setPicture(
        "state", entry.reward_status == CLAIM_CLAIMED ? "#achievement/yiwancheng.png" : "#achievement/weidacheng.png");
    cell.setShown({"state"}, !claimable);
}

// Goes from the deal to its first reward and from there to the item's row. An unknown deal gives
// nothing, which showAttributes() turns into zeros.
std::optional<gameconfig::itemVORow> medalItem(int64_t dealId) {
    const auto deal = ExchangeShopModel::getNpcExchangeItemByID(dealId);
    if (!deal) return std::nullopt;
    return AchievementModel::getItemInfoById(deal->reward1().typeid_);
}

}  // namespace

// The low-level rule overrides even an index given in the request. At level 99 with an affordable
// medal and nothing to claim, a request for tab 1 still opens tab 2; at level 100 it opens tab 1.
AchievementView::AchievementView(const OpenCloseRequest& request) : openTab_(request.index.value_or(HERO_TAB)) {
    if (achievementViewModel().getHeroTipNum() == 0 && achievementViewModel().getScoreTipNum() > 0 &&
        myRole().level() < MEDAL_FIRST_BELOW_LEVEL)
        openTab_ = MEDAL_TAB;
}

void AchievementView::build() {
    setTitleTxt("成就");
    setText("score", text::number(points()), ui::color::green);
    // On the medal tab, and above the pages, so that the finger that leads there stands over whatever tab is shown.
    place("anchor", ui::newNode({40, 40})).setZOrder(1);
    // The page is made through onSelect alone; build() never calls changeTab() itself.
    place("tabs", ui::newTabBar({.labels = {"英雄成就", "成就勋章"},
                                 .style = ui::SIDE_TABS,
                                 .defaultSelected = openTab_,
                                 .onSelect = [this](int tab) { changeTab(tab); }}));
    // The signal carries every kind of score, so the others are filtered out here.
    watch(ExchangeShopModel::getInstance().update_score, [this](const RoleScore& score) {
        if (score.type == ScoreType::CHENGJIU) setText("score", text::number(score.score), ui::color::green);
    });
    listenAny({EventType::ROLE_SILVER_CHANGED, EventType::ROLE_BSILVER_CHANGED}, [this] { updateAllTipNum(); });
    watch(achievementViewModel().rewardNotice, &AchievementView::updateAllTipNum);
    // Has to come after the anchor and the tabs are placed, because it looks up both.
    updateAllTipNum();
}

// currIndex_ starts at -1, so the first selection always passes the check.
void AchievementView::changeTab(int tab) {
    if (tab == currIndex_) return;
    // Set before the page is made, because the medal page can call showGuide(), which reads it.
    currIndex_ = tab;
    removeChildByName("page");
    if (tab == MEDAL_TAB) {
        place("page", std::make_unique<MedalAchiView>(*this));
    } else {
        place("page", std::make_unique<HeroAchiView>());
    }
}

// The hero tab's red point takes the number of rewards, the medal tab's just whether there is a
// medal to buy.
void AchievementView::updateAllTipNum() {
    auto& tabs = get<TabBar>("tabs");
    ui::changeRedPoint(tabs.getButtonAtIndex(HERO_TAB), achievementViewModel().getHeroTipNum());
    ui::setRedPoint(tabs.getButtonAtIndex(MEDAL_TAB), achievementViewModel().getScoreTipNum() > 0);
    showGuide();
}

// Clears the two places where the panel itself puts a finger. The one on the upgrade button
// belongs to MedalAchiView.
void AchievementView::removeGuides() {
    getCloseBtn().removeChildByName(ACHIEVEMENT_VIEW_GUIDE);
    get<Node>("anchor").removeChildByName(ACHIEVEMENT_VIEW_GUIDE);
}

// Chooses at most one finger, starting from none. On the hero tab a reward to claim suppresses it;
// otherwise an affordable medal points to the medal tab. Once that has happened, or the medal page
// has called setGuided(), the close button gets the finger as soon as there is neither a reward
// nor a medal left.
void AchievementView::showGuide() {
    removeGuides();
    const bool claimable = achievementViewModel().getHeroTipNum() > 0;
    if (currIndex_ == HERO_TAB && claimable) return;
    if (currIndex_ == HERO_TAB && achievementViewModel().getScoreTipNum() > 0) {
        // Stays set for the life of the panel, so a role that was never led to a medal is never
        // pointed at the close button.
        isGuided_ = true;
        // The words stand up in the row of the points, clear of the categories beside the tab.
        return placeGuide(get<Node>("anchor"), "升级成就勋章", 2, MEDAL_GUIDE_WORDS);
    }
    if (isGuided_ && !claimable && achievementViewModel().getScoreTipNum() == 0)
        placeGuide(getCloseBtn(), "关闭界面", 5);
}

void HeroAchiView::build() {
    place("categories", ui::newTabBar({.labels = {std::begin(CATEGORY_NAMES), std::end(CATEGORY_NAMES)},
                                       .style = CATEGORY_TABS,
                                       .onSelect = [this](int category) { changeAciBtn(category); }}));
    place("list", ui::newList<AchievementEntry>({.cell = "AchievementView.entry", .columns = 2, .gap = 4}, fillEntry));
    listen<EventType::ACHIEVEMENT_INFO_CHANGED>(&HeroAchiView::onInfoChanged);
    changeAciBtn(1, true);
    showNumButtons();
    // Without the model's data there is nothing to search yet; the choice of category is then left
    // to onInfoChanged().
    if (!achievementViewModel().getIsInit()) {
        AchievementController::m_achievement_info_tos();
    } else {
        nextRedSelect();
    }
}

// The first record's category becomes the start of the search, so the list stays where the change
// happened if more can be claimed there. An empty list or a category outside the range keeps the
// current one.
void HeroAchiView::onInfoChanged(const std::vector<AchievementStatus>& records) {
    const bool known = !records.empty() && records.front().classify_id >= 1 &&
                       records.front().classify_id <= AchievementModel::CATEGORIES;
    if (known) curSelectClassfyID_ = records.front().classify_id;
    showNumButtons();
    nextRedSelect();
}

void HeroAchiView::showNumButtons() {
    auto& column = get<TabBar>("categories");
    for (int category = 1; category <= column.getTabCount(); ++category)
        ui::changeRedPoint(column.getButtonAtIndex(category),
                           achievementViewModel().getAchievementRedNumClassifyID(category));
}

// Searches each category once, starting with the current one and wrapping round. With six
// categories and a start of 5 the order is 5, 6, 1, 2, 3, 4.
void HeroAchiView::nextRedSelect() {
    const int64_t start = curSelectClassfyID_;
    for (int step = 0; step < AchievementModel::CATEGORIES; ++step) {
        const int64_t category = (start - 1 + step) % AchievementModel::CATEGORIES + 1;
        if (achievementViewModel().getAchievementRedNumClassifyID(category) > 0) return changeAciBtn(category, true);
    }
    // Nothing to claim anywhere: the same category is shown again, forced, so that its rows take
    // the new states.
    changeAciBtn(start, true);
}

// `force` is for a category whose contents changed while it was already chosen; without it, such a
// call would return with the old rows on screen.
void HeroAchiView::changeAciBtn(int64_t category, bool force) {
    if (category == curSelectClassfyID_ && !force && listShown_) return;
    // Both fields are set before the tab is selected, so a selection reported back through
    // onSelect ends at the check above.
    curSelectClassfyID_ = category;
    listShown_ = true;
    get<ListView<AchievementEntry>>("list").show(achievementViewModel().getAchievementClassifyID(category));
    get<TabBar>("categories").setSelectedIndex(static_cast<int>(category));
}

void MedalAchiView::build() {
    place("medals", ui::newList<int64_t>(
                        {.cell = "AchievementView.medalCell", .gap = 4}, [this](TableCell& cell, int64_t dealId) {
                            const auto deal = ExchangeShopModel::getNpcExchangeItemByID(dealId);
                            cell.placeOnce("icon", [] { return ui::newGoodsIcon(config::Item{}, 0.8f); })
                                .setItem({deal ? deal->reward1().typeid_ : 0, 1});
                            cell.setText("name", deal ? deal->name() : "", ui::color::yellow);
                            // The medal's place in the line, from 1: deal 1110003 gives 3 and is
                            // marked as got once three medals are held. This relies on medals
                            // being bought in order.
                            const auto place = dealId - AchievementModel::FIRST_MEDAL + 1;
                            cell.setShown({"got"}, medals_ && std::ssize(*medals_) >= place);
                        }));
    place("upgrade", ui::newYellow1Button("升  级", [this] { upgrade(); })).kind(ButtonKind::Changes);
    place("help", ui::newHelpButton(MEDAL_RULES));
    place("progress", ui::newProgress());
    // Lets the first medal's attributes show before the server has answered. Until then medals_
    // has no value, which is different from an empty list, meaning that no medal is held.
    currID_ = nextID_ = AchievementModel::FIRST_MEDAL;
    showAttributes();
    watch(achievementViewModel().medal_already_get_list, &MedalAchiView::onMedals);
    watch(ExchangeShopModel::getInstance().update_score, [this](const RoleScore& score) {
        if (score.type != ScoreType::CHENGJIU) return;
        // Before the medal list arrives need_ is still 0, and the bar would stand at full.
        if (medals_) updateProcess();
    });
    listen<EventType::ROLE_SCORE_CHANGED>([] { AchievementController::m_achievement_medal_tos(); });
    listenAny({EventType::ROLE_SILVER_CHANGED, EventType::ROLE_BSILVER_CHANGED}, [this] {
        if (medals_) updateView();
    });
    AchievementController::m_achievement_medal_tos();
}

// Stores the list before showing the cells, because each cell reads medals_ to decide on its mark.
// The line shows all the medals, held or not.
void MedalAchiView::onMedals(const std::vector<int64_t>& medals) {
    medals_ = medals;
    std::vector<int64_t> deals;
    for (int n = 0; n < AchievementModel::MEDALS; ++n) deals.push_back(AchievementModel::FIRST_MEDAL + n);
    get<ListView<int64_t>>("medals").show(deals);
    updateView();
    send::m_role_score_query_tos(ScoreType::CHENGJIU);
}

// Recomputes everything that depends on the medals held and the ingots, then decides where the
// finger goes. The order matters: showAttributes() reads the ids and isUpgrade_, and
// updateProcess() sets isScoreEnough_, which the finger's condition needs.
void MedalAchiView::updateView() {
    if (!medals_) return;
    const auto held = std::ssize(*medals_);
    isUpgrade_ = held < AchievementModel::MEDALS;
    // Takes the last of the list as the current medal, which is the highest as long as the deals
    // come in ascending order, as the development server sends them.
    currID_ = held == 0 ? AchievementModel::FIRST_MEDAL : medals_->back();
    nextID_ = achievementViewModel().getMedalNextID();
    get<UIButton>("upgrade").setGrey(!isUpgrade_);
    const auto cost = ExchangeShopModel::getItemConsumeInfo(nextID_, true, false, true);
    // The third deduction is the price in ingots, the first the price in points.
    const int64_t ingots = achievementViewSecondOf(cost.tDeduct3);
    need_ = achievementViewSecondOf(cost.tDeduct1);
    isSilverEnough_ = ingotsHeld() >= ingots;
    setText("ingotCost", text::number(ingots), ui::color::yellow);
    setText("ingotsHeld", text::number(ingotsHeld()), isSilverEnough_ ? LIGHT_YELLOW : ui::color::red);
    showAttributes();
    updateProcess();
    // A reward still to claim on the hero tab holds the finger back even when the medal can be
    // bought.
    if (isScoreEnough_ && isSilverEnough_ && isUpgrade_ && achievementViewModel().getHeroTipNum() == 0) {
        // Remembered by the panel, so that its finger can move to the close button after the
        // purchase.
        panel_.setGuided();
        // At the button's end, clear of its caption, with the bubble left of the button.
        auto& upgrade = get<Node>("upgrade");
        upgrade.removeChildByName(ACHIEVEMENT_VIEW_GUIDE);
        ui::pointAtRightEnd(upgrade, {.dir = 5, .bubbleOffset = ui::bubbleLeftOf(upgrade), .say = "勋章升级"})
            .setName(ACHIEVEMENT_VIEW_GUIDE);
    } else {
        // Its own finger goes first, then the panel decides whether one belongs elsewhere.
        get<Node>("upgrade").removeChildByName(ACHIEVEMENT_VIEW_GUIDE);
        panel_.showGuide();
    }
}

// Compares the current medal with the next. With none held the current side shows +0, although
// currID_ already names the first medal; with all held the next side is blanked and the full
// notice appears.
void MedalAchiView::showAttributes() {
    const bool none = !medals_ || medals_->empty();
    const auto current = none ? std::nullopt : medalItem(currID_);
    const auto next = medalItem(nextID_);
    const auto attrs = [](const std::optional<gameconfig::itemVORow>& item) {
        // A missing item counts as zero for all three attributes.
        return item ? std::array{item->attack(), item->defense(), item->mofang()} : std::array<int64_t, 3>{};
    };
    const auto now = attrs(current), then = attrs(next);
    const char* names[] = {"attack", "defense", "mofang"};
    const bool full = !isUpgrade_;
    for (int i = 0; i < 3; ++i) {
        setText(std::string("cur_") + names[i], "+" + text::number(now[i]), ui::color::green);
        setText(std::string("next_") + names[i], full ? "" : "+" + text::number(then[i]), ui::color::green);
    }
    setShown({"nextCaption", "nextAttack", "nextDefense", "nextMofang"}, !full);
    setText("full", full ? "已满级" : "", ui::color::red);
    const auto deal = ExchangeShopModel::getNpcExchangeItemByID(nextID_);
    setText("name", deal ? deal->name() : "", ui::color::yellow);
    placeOnce("picture", [] {
        return ui::newGoodsIcon(config::Item{}, 1.2f);
    }).setItem({deal ? deal->reward1().typeid_ : 0, 1});
}

// A need of 0 takes the first branch, so the division never meets a zero. For example, 575 of 2300
// points gives 25 percent, and anything above the need stays at 100.
void MedalAchiView::updateProcess() {
    const int64_t have = points();
    isScoreEnough_ = need_ <= have;
    get<ProgressBar>("progress")
        .setPercentage(isScoreEnough_ ? 100 : static_cast<float>(have) * 100 / static_cast<float>(need_));
    setText("pointsOfNeed", text::number(have) + "/" + text::number(need_), ui::color::white);
}

// Does nothing until the medal list is known or once all are held. The points are read afresh
// here, so a change since the last redraw counts.
void MedalAchiView::upgrade() {
    if (!medals_ || !isUpgrade_) return;
    if (points() < need_) return ui::showTip("成就积分不足");
    send::m_exchange_npc_deal_tos(nextID_, 1);
}
