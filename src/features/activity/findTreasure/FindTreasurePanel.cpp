/*
 * Builds the hunt's window with its two tabs, and the draw tab itself. The draw tab first places
 * its widgets with default content, then refills them whenever the model's hunt info changes, and
 * refreshes its key count and marks whenever a key record in the bag changes. Taps only send
 * requests or open other panels; they do not alter the counts on screen themselves.
 */
#include "features/activity/findTreasure/FindTreasurePanel.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/activity/findTreasure/FindTreasureController.h"
#include "features/activity/findTreasure/TreasureDepotViews.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Decorations.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/ScrollView.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t HELP_TEXT = 15;
constexpr int64_t DEFAULT_CENTER_ITEM = 20000603;
constexpr const char* DEFAULT_THEME = "#findTreasure/act_tip.png";
constexpr int SIDE_BLOCK = 6, SIDE_COLUMNS = 3;
constexpr float SIDE_GAP = 86, BOX_WIDTH = 110, BOX_OFFSET = 30, STRIP_HEIGHT = 110;
constexpr int STAMP_Z = 10;

/// The three draws: count, caption, and the quick-buy offer of the keys they need.
struct Draw {
    int count;
    const char* caption;
    const char* cost;
    // Key of the offer in gameconfig::shop3, which hunt() looks up when the keys are too few.
    int64_t quickBuy;
};
// A row's place, counted from 1, names its widgets: the second row makes cost2 and draw2. showKeys
// finds the buttons by the same names, so both loops have to run over this array in the same
// order.
constexpr Draw DRAWS[] = {
    {1, "寻宝1次", "X1", 20010081}, {10, "寻宝10次", "X10", 20010082}, {50, "寻宝50次", "X50", 20010083}};

/// The theme of the hunt's activity; the default one for none, or for one that we have no picture of.
std::string themeOf(int64_t activityId) {
    // Activity 7 asks for act_tip7. An id of 0 or less takes the default even if a picture of that
    // name exists.
    const auto own = ui::ownPicture("#findTreasure/", fmt::format("act_tip{}", activityId));
    return activityId > 0 && own ? *own : std::string(DEFAULT_THEME);
}

FindTreasureModel& findTreasurePanelModel() {
    return FindTreasureModel::getInstance();
}

// Both kinds of key count alike here; free draws are not included, so hunt() adds them itself.
int64_t keysHeld() {
    const BagModel& bag = BagModel::getInstance();
    return bag.getAllGoodsBy410(FindTreasureModel::ITEM1) + bag.getAllGoodsBy410(FindTreasureModel::ITEM2);
}

void showItemTip(const GoodsPtr& goods) {
    GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
}

std::unique_ptr<GoodsItem> showcaseIcon(int64_t typeId) {
    return std::make_unique<GoodsItem>(GoodsModel::create(typeId), GoodsItemOptions{.clickEnable = true});
}

std::unique_ptr<Node> rewardBox(const TodayRewardBox& box, const ScrollView& strip, size_t place) {
    auto node = ui::newNode({BOX_WIDTH, STRIP_HEIGHT});
    // The box is copied because the tap comes long after the hunt info that it was read from may
    // have been replaced. The strip is held by reference, as it is the view that this very box
    // becomes content of.
    auto onTap = [box, &strip](const GoodsPtr& goods) {
        // Without this, letting go of the strip after a drag could claim a box or open a tip.
        if (strip.isDragging()) return;
        // The request names the box by its count of draws, not by its place in the strip.
        if (box.state == CLAIM_CLAIMABLE) return FindTreasureController::m_hunt_today_reward_fetch_tos(box.times);
        showItemTip(goods);
    };
    auto& icon = ui::addChild(
        *node,
        std::make_unique<GoodsItem>(GoodsModel::create(box.item), GoodsItemOptions{.clickEnable = true,
                                                                                   .isShowNum = true,
                                                                                   .clickCallback = onTap,
                                                                                   .bgImgPath = "#common/goodsBj2.png",
                                                                                   .scale = 0.75f}),
        {BOX_WIDTH / 2, 66});
    icon.setName(fmt::format("box{}", place));
    ui::setRedPoint(icon, box.state == CLAIM_CLAIMABLE);
    // Over the middle of the icon, above its count, where it reads whole rather than half under the icon's corner.
    if (box.state == CLAIM_CLAIMED) ui::addCentered(icon, ui::newSpr("#findTreasure/gaizhang.png"), STAMP_Z);
    ui::addChild(*node, ui::newLabel(fmt::format("寻宝{}次", box.times), 18, ui::color::def1), {BOX_WIDTH / 2, 14});
    return node;
}

}  // namespace

void FindTreasurePanel::build() {
    setTitleLabel("#findTreasure/title.png");
    tabs_ = &ui::placeTabs(
        *this,
        {{"寻宝", ui::pageOf<FindTreasureView>()},
         {"宝藏仓库", ui::pageOf<TreasureDepotView>(), [] { return findTreasurePanelModel().getDepotGoodsNum() > 0; }}},
        {.index = 1});
    place("help", ui::newHelpButton(HELP_TEXT));
    place("record", ui::opensPanel(ui::newTextButton("寻宝记录"), EventType::OPEN_CLOSE_TREASURE_RECORD_VIEW));
    // The points that every draw earns are spent at the exchange, which nothing else in the game offers.
    place("exchange", ui::opensPanel(ui::newTextButton("积分装备"), EventType::OPEN_CLOSE_EXCHANGE_EQUIP_VIEW));
    // The depot tab's badge depends on the number of goods in the depot, so it has to be worked
    // out again at each change. The callback uses tabs_, which is why the tabs are placed first.
    watch(findTreasurePanelModel().depotGoodsData, [this] { tabs_->refreshBadges(); });
}

void FindTreasureView::build() {
    setPicture("theme", DEFAULT_THEME);
    place("center", showcaseIcon(DEFAULT_CENTER_ITEM));
    place("advert", ui::newHtmlLabel(Markup{}, {.width = 391, .fontSize = 20}));
    place("today", ui::newMultiLabel({{"今日寻宝次数："}, {"0", ui::color::green}}));
    place("gold", ui::newMultiLabel({{.picture = "#common/gold.png"}, {text::number(myRole().gold())}}));
    place("keys", ui::newMultiLabel({{.picture = "#findTreasure/key.png"}, {"0"}}));
    for (size_t i = 0; i < std::size(DRAWS); ++i) {
        const Draw& draw = DRAWS[i];
        const std::string n = std::to_string(i + 1);
        place("cost" + n, ui::newMultiLabel({{.picture = "#findTreasure/key.png"}, {draw.cost}}));
        auto& button = place("draw" + n, ui::newRed1Button(draw.caption, [this, count = draw.count] { hunt(count); }))
                           .kind(ButtonKind::Buys);
        GameUtil::addEffToBtn(button, std::nullopt, 0.75f, 0.85f);
    }
    place("boxes", ui::newScrollview({.direction = ui::Direction::Horizontal}));

    // The key label and the draw buttons have to be placed by now, since showKeys gets them by
    // name.
    showKeys();
    watch(findTreasurePanelModel().huntData, &FindTreasureView::showHunt);
    listen<EventType::ROLE_GOLD_CHANGED>(
        [this] { get<MultiLabel>("gold").setString(text::number(myRole().gold()), 2); });
    BagModel& bag = BagModel::getInstance();
    // The label shows the first kind alone, but the marks on the buttons count both, so both
    // records are followed.
    for (int64_t key : {FindTreasureModel::ITEM1, FindTreasureModel::ITEM2}) {
        bag.getKindOfGoodsModelByTypeid(key)->recordChanged.connect(*this, [this](auto&&...) { showKeys(); });
    }
    // Asked last, when each widget that the reply will fill is in place.
    FindTreasureController::m_hunt_info_tos();
}

void FindTreasureView::hunt(int count) {
    // With 5 and 6 keys and 1 free draw the sum is 12: a draw of ten is sent, a draw of fifty
    // leads to the quick buy. Only the count is sent, not which keys to spend.
    if (keysHeld() + freeTimes_ >= count) return FindTreasureController::m_hunt_fetch_tos(count);
    // The count has to be one of those in DRAWS, as it is for the three buttons; the row found is
    // read without a check.
    const Draw& draw = *std::ranges::find(DRAWS, count, &Draw::count);
    if (const auto offer = gameconfig::shop3().find(draw.quickBuy)) {
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*offer));
    }
}

void FindTreasureView::showHunt(const HuntInfo& info) {
    // Until a first hunt info has come, the field holds only default values, which would replace
    // the default showcase with item 0.
    if (!findTreasurePanelModel().hasHuntData()) return;
    place("center", showcaseIcon(info.center_item));
    // The side items are placed once for the life of this view; those of later hunt infos are not
    // looked at.
    if (!sideItemsPlaced_) placeSideItems(info.side_items);
    setHtml("advert", HtmlUtil::fromServer(info.advert_tips));  // the hunt info's advert, written by the server
    // The 2 picks the label's second part, counted from 1; the first is the caption, or the
    // picture for gold and keys.
    get<MultiLabel>("today").setString(text::number(info.today_times), 2);
    freeTimes_ = info.free_times;
    setPicture("theme", themeOf(info.activity_id));
    showBoxes(info);
    // Free draws count towards the buttons' marks too, and a change in them alone raises no event
    // of the key records.
    showKeys();
}

void FindTreasureView::placeSideItems(const std::vector<int64_t>& typeIds) {
    sideItemsPlaced_ = true;
    for (int block = 0; block < 2; ++block) {
        auto& area = place(block == 0 ? "left" : "right", ui::newNode({SIDE_GAP * SIDE_COLUMNS, SIDE_GAP * 2}));
        for (int i = 0; i < SIDE_BLOCK; ++i) {
            const auto index = static_cast<size_t>(block) * SIDE_BLOCK + static_cast<size_t>(i);
            // A short list ends the whole placement: with three items the right block is not even
            // placed.
            if (index >= typeIds.size()) return;
            const float x = SIDE_GAP * (static_cast<float>(i % SIDE_COLUMNS) + 0.5f);
            // The first row stands at 129 and the second at 43. Item 4 of a block is in column 1
            // of the second row, so it goes to x 129, y 43.
            const float y = SIDE_GAP * (1.5f - static_cast<float>(i / SIDE_COLUMNS));
            ui::addChild(area, showcaseIcon(typeIds[index]), {x, y});
        }
    }
}

void FindTreasureView::showKeys() {
    get<MultiLabel>("keys").setString(text::number(BagModel::getInstance().getAllGoodsBy410(FindTreasureModel::ITEM1)),
                                      2);
    const int64_t total = findTreasurePanelModel().getFreeTimes();
    for (size_t i = 0; i < std::size(DRAWS); ++i) {
        // Whole draws that the total pays for: 12 gives 12, 1 and 0 on the three buttons.
        ui::changeRedPoint(get<UIButton>("draw" + std::to_string(i + 1)), static_cast<int>(total / DRAWS[i].count));
    }
}

void FindTreasureView::showBoxes(const HuntInfo& info) {
    auto& strip = get<ScrollView>("boxes");
    const auto& boxes = info.today_reward_list;
    // The bar spans one box width per box, which matches the equal shares that todayRewardProgress
    // reckons with.
    const float width = BOX_WIDTH * static_cast<float>(boxes.size());
    auto content = ui::newNode({width, STRIP_HEIGHT});
    auto& bar = ui::addChild(*content, ui::newProgress({.size = {width, 16}}), {width / 2, 40});
    bar.setPercentage(static_cast<float>(todayRewardProgress(boxes, info.today_times)));
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The first box is centred at 80 and the second at 190, so each stands 30 before the end
        // of its share of the bar.
        const float center = BOX_WIDTH * static_cast<float>(i + 1) - BOX_OFFSET;
        ui::addChild(*content, rewardBox(boxes[i], strip, i + 1), {center, STRIP_HEIGHT / 2}, anchor::CENTER);
    }
    strip.setContent(std::move(content));
    const int focus = todayRewardFocus(boxes);
    // Focus 3 scrolls to 220, which puts the first two boxes off to the left; 0 asks for no
    // scrolling.
    if (focus > 0) strip.scrollTo(BOX_WIDTH * static_cast<float>(focus - 1));
}
