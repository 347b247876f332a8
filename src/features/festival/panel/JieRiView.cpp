/*
 * Builds the festival panel from the model's list of running festivals and holds helpers that the
 * tabs' contents share. Each row of the list becomes a menu tab whose page is made by a function:
 * the mystery shop has a view of its own, and the other types get a header with the content that
 * newJieRiContent picks by type. Row order ties the parts together, since tabs, menu pictures and
 * the tab number of an opening request all count along the same list. Two static methods work out,
 * before the panel exists, which pictures and texts the requested tab will need.
 */
#include "features/festival/panel/JieRiView.h"

#include <map>

#include "base/Text.h"
#include "features/festival/panel/JieRiEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/festival/panel/JieRiOfferViews.h"
#include "features/festival/panel/JieRiTabs.h"
#include "features/festival/panel/ShenMiShopView.h"
#include "game/items/GoodsModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/Buttons.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

constexpr const char* FESTIVAL_PANEL_TITLE = "节日活动";

JieRiModel& jieRiViewModel() {
    return JieRiModel::getInstance();
}

/// What the menu calls each festival type; a type it does not know is a festival event as such.
std::string tabName(int64_t type) {
    static const std::map<int64_t, std::string> names{
        {FestivalType::LOGIN, "节日登录"},
        {FestivalType::TOTAL_RECHARGE, "累计充值"},
        {FestivalType::LOTTERY, "节日抽奖"},
        {FestivalType::BOSS, "节日BOSS"},
        {FestivalType::SELL, "节日特卖"},
        {FestivalType::PER_DAY_RECHARGE, "单日充值"},
        {FestivalType::HONG_BAO, "节日红包"},
        {FestivalType::GUA_JI, "节日挂机"},
        {FestivalType::HUIZHI_QIANGGOU, "惠值抢购"},
        {FestivalType::XUNBAO_YOULI, "寻宝有礼"},
        {FestivalType::TURNTABLE, "节日转盘"},
        {FestivalType::PINGZHI, "品质道具"},
        {FestivalType::LEIJIXIAOFEI, "单日消费"},
        {FestivalType::SHENMI_SHOP, "神秘商店"},
        {FestivalType::CHONGZHI_FANLI, "充值返利"},
    };
    // Looked up with find, since the map is constant and an unknown type must not fail.
    const auto found = names.find(type);
    return found == names.end() ? "节日活动" : found->second;
}

/// The background of a type's content.
std::string backgroundOf(int64_t type) {
    if (type == FestivalType::TURNTABLE) return "#jieRi/lotteryBg.png";
    if (type == FestivalType::PINGZHI) return "#jieRi/mnbg.png";
    if (type == FestivalType::CHONGZHI_FANLI) return "#jieRi/czflbg.png";
    return "#common/smallBj.png";
}

/// The rules as a page's header writes them.
Markup rulesOf(const gameconfig::jieri_all2Row& row) {
    constexpr int RULES_SIZE = 21;
    return HtmlUtil::font(HtmlUtil::fromDesign(row.rule()), "#ffffff", RULES_SIZE);
}

/// The types whose tab sends no state request when shown: they show the tables alone, or ask in their own way.
bool asksNothing(int64_t type) {
    return type == FestivalType::SELL || type == FestivalType::GUA_JI || type == FestivalType::HUIZHI_QIANGGOU ||
           type == FestivalType::TURNTABLE;
}

/// A festival tab: the header of its time, dates and rules over its content.
class JieRiPage : public BaseLayer {
public:
    // The row is kept by value, so the page does not depend on the model's list staying as it was.
    explicit JieRiPage(gameconfig::jieri_all2Row row) : BaseLayer({.layout = "JieRiPage"}), row_(row) {}

protected:
    void build() override {
        const int64_t type = row_.type();
        setPicture("background", backgroundOf(type));
        const auto festival = jieRiViewModel().getFestivalDataByType(type);
        // Without data for the festival the end is 0, which lies before the server's time: the
        // page then shows the ended text in red and leaves the dates empty.
        const int64_t end = festival ? festival->end_date : 0;
        // "已结束" is red, at once or when the count reaches the end.
        const bool ended = end <= gameGlobal().serverTime;
        remainTime_ = place("remainTime",
                            CountDownLabel::until(end, {.format = GameUtil::getFormatTimes5,
                                                        .endedText = "已结束",
                                                        .timeColor = ended ? ui::color::red : ui::color::green,
                                                        .onEnd = [this] {
                                                            constexpr int TIME_PART = 2;
                                                            // The handle is filled only once place has returned,
                                                            // so a call before that finds it empty. Nothing is
                                                            // lost then, as the colour chosen above is already
                                                            // red for a festival that has ended.
                                                            if (remainTime_)
                                                                remainTime_->setTextColor(ui::color::red, TIME_PART);
                                                        }}));
        setText("dates", festival ? DateUtil::getTimeRange(festival->start_date, festival->end_date) : "",
                ui::color::green);
        // The rules are rich text of the design data.
        setHtml("rule", rulesOf(row_));
        // A type without content gives null, and the page keeps only its header.
        if (auto content = newJieRiContent(row_)) place("content", std::move(content));
        // Asked last, so that the content already stands in the page when the answer comes.
        if (!asksNothing(type)) dispatchEvent<EventType::REQUEST_FESTIVAL_INFO>(type);
    }

private:
    gameconfig::jieri_all2Row row_;
    Handle<CountDownLabel> remainTime_;
};

std::vector<Tab> menuTabs() {
    std::vector<Tab> tabs;
    // One tab for each row, in the model's order. Skipping or sorting rows here would put the menu
    // pictures and the requested tab number out of step.
    for (const auto& row : jieRiViewModel().getJieRiAllInfo()) {
        tabs.push_back({.label = tabName(row.type()),
                        .page = [row]() -> std::unique_ptr<Node> {
                            if (row.type() == FestivalType::SHENMI_SHOP) return std::make_unique<ShenMiShopView>();
                            return std::make_unique<JieRiPage>(row);
                        },
                        .badge = [type = row.type()] { return jieRiViewModel().getRewardFlagByType(type); }});
    }
    return tabs;
}

/// The festival whose tab the request opens, counted from 1 as the menu counts; none where no festival runs.
const gameconfig::jieri_all2Row* rowOpened(const OpenCloseRequest& request) {
    const auto& rows = jieRiViewModel().getJieRiAllInfo();
    // A missing index, 0 or a negative one becomes 1. The clamp comes before the cast, as -1
    // turned into size_t would be a huge number.
    const auto tab = static_cast<size_t>(std::max(1, request.index.value_or(1)));
    // With three rows, tab 3 gives rows[2] and tab 99 gives null. The pointer leads into the
    // model's own list, so use it at once and do not store it.
    return tab <= rows.size() ? &rows[tab - 1] : nullptr;
}

}  // namespace

// The rows are copied in the same construction that makes the tabs, so cell and row still match in
// build() even if the model receives another list in between.
JieRiView::JieRiView(const OpenCloseRequest& request)
    : EventHall({.title = FESTIVAL_PANEL_TITLE, .tabs = menuTabs(), .index = std::max(1, request.index.value_or(1))}),
      rows_(jieRiViewModel().getJieRiAllInfo()) {}

std::vector<std::string> JieRiView::picturesAhead(const OpenCloseRequest& request) {
    const gameconfig::jieri_all2Row* row = rowOpened(request);
    if (row && row->type() == FestivalType::LOTTERY) return {jieri::DRAWS_LEFT_DIGITS};
    if (row && row->type() == FestivalType::SHENMI_SHOP) return {ui::atlasTexture(ShenMiShopView::CAPTIONS_ATLAS)};
    // A null row fails both checks above and ends here, so beyond this line the row is that of the
    // login festival.
    if (!row || row->type() != FestivalType::LOGIN) return {};
    std::vector<std::string> icons;
    GoodsModel::addLooseIcons(icons, JieRiModel::getJieRiDengLuItems());
    return icons;
}

void JieRiView::prepareTextsAhead(const OpenCloseRequest& request) {
    static ui::TextsAsked asked;
    const gameconfig::jieri_all2Row* row = rowOpened(request);
    std::string texts;
    // The key holds what decides the glyphs: the types, which fix the menu's words, and the rules
    // of the opened tab. Types 1 and 3 give "1,3," followed by a line break and the rules. The
    // title is constant and needs no place in it.
    for (const auto& each : jieRiViewModel().getJieRiAllInfo()) texts += text::number(each.type()) + ',';
    if (row) texts += '\n' + row->rule();
    // Leaves before any node is made when this key is not due, which keeps repeated calls cheap.
    if (!asked.due(std::move(texts))) return;
    // These nodes only carry the texts to be prepared; they belong to this function and go when it
    // returns.
    const auto parts = newTextsAside({.title = FESTIVAL_PANEL_TITLE, .tabs = menuTabs()});
    // Uses the same rulesOf as the page, so that the size and colour prepared are those the header
    // will draw.
    if (row) parts->addChild(ui::newHtmlLabel(rulesOf(*row)));
    ui::prepareTextsAhead(*parts);
}

void JieRiView::build() {
    // The base must build first: showMenuPictures reaches into the menu's buttons.
    EventHall::build();
    showMenuPictures();
    // The badges ask the model for their flags through the functions given in menuTabs, so a
    // change of the flags needs only a refresh and no new tabs.
    watch(jieRiViewModel().rewardListChanged, [this] { refreshBadges(); });
}

void JieRiView::showMenuPictures() {
    constexpr std::string_view OWN_ATLAS = "#jieRi/";
    for (int index = 1; const auto& row : rows_) {
        // Buttons are counted from 1, and the index moves on before the check below, so a row
        // without a picture of its own does not shift the pictures of those after it.
        UIButton& cell = getTabs().getButtonAtIndex(index++);
        // A picture of another atlas, or none, leaves the menu's words in place.
        if (!row.ad().starts_with(OWN_ATLAS)) continue;
        // The picture carries the tab's words itself, so the label is cleared lest both show on
        // top of each other.
        cell.setString("");
        ui::addCentered(cell, ui::newSpr(row.ad())).setName("ad");
    }
}

std::unique_ptr<BaseLayer> newJieRiContent(const gameconfig::jieri_all2Row& row) {
    using Make = std::unique_ptr<BaseLayer> (*)(int64_t);
    // Plain function pointers suffice, as the two lambdas capture nothing; they ignore the type
    // because their views take none.
    static const std::map<int64_t, Make> contents{
        {FestivalType::LOGIN, newDengLuContent},
        {FestivalType::LOTTERY, newChouJiangContent},
        {FestivalType::BOSS, newBossContent},
        {FestivalType::SELL, newShangChengContent},
        {FestivalType::PER_DAY_RECHARGE, newRechargeContent},
        {FestivalType::HONG_BAO, newHongBaoContent},
        {FestivalType::GUA_JI, newGuaJiContent},
        {FestivalType::HUIZHI_QIANGGOU,
         [](int64_t) -> std::unique_ptr<BaseLayer> { return std::make_unique<HuiZhiQiangGouView>(); }},
        {FestivalType::XUNBAO_YOULI,
         [](int64_t) -> std::unique_ptr<BaseLayer> { return std::make_unique<XunBaoYouLiView>(); }},
        {FestivalType::TURNTABLE, newLotteryContent},
        {FestivalType::PINGZHI, newPingzhiContent},
        {FestivalType::LEIJIXIAOFEI, newConsumeContent},
        {FestivalType::CHONGZHI_FANLI, newChongZhiFanliContent},
    };
    const auto found = contents.find(row.type());
    // A type missing from the map, such as the total recharge, gives null and so a page with only
    // its header. The mystery shop is missing too, since menuTabs gives it a whole view instead.
    return found == contents.end() ? nullptr : found->second(row.type());
}

// The leading :: in the call picks the global function that takes an event; without it the lookup
// would start at this function itself, which takes no arguments.
void jieri::closePanel() {
    ::closePanel(EventType::OPEN_CLOSE_JIERI_VIEW);
}

void jieri::requestMarks() {
    constexpr int MENU_MARKS = 2;
    dispatchEvent<EventType::REQUEST_FESTIVAL_ISREWARD>(MENU_MARKS);
}

std::unique_ptr<UIButton> jieri::newClaimButton(std::string caption, std::function<void()> onClick) {
    return ui::newButton({.pictures = {"#jieRi/lq_btn1.png", "#jieRi/lq_btn2.png"},
                          .caption = std::move(caption),
                          .onClick = std::move(onClick)});
}

std::unique_ptr<RewardPreview> jieri::newItemStrip(bool showNum) {
    constexpr Size STRIP{320, 80};
    // A gap of 16 after an icon of 64 makes a step of 80, so exactly four items fill the strip's
    // 320. showItems relies on these numbers for its count of four and its half step of 40.
    constexpr float ICON_GAP = 80 - 64;
    return ui::newRewardPreview(STRIP, {.scale = 1, .gap = ICON_GAP, .showNum = showNum});
}

void jieri::showItems(TableCell& line, const ItemList& items, bool showNum) {
    constexpr size_t FULL = 4;
    constexpr float HALF_STEP = 40;
    // A line shown for another row is built afresh; fewer than four items stand in the middle of the strip.
    auto& strip = line.place("items", newItemStrip(showNum));
    strip.show(items);
    // Each missing item moves the strip by half a step: one item gives 3 * 40 = 120, three give
    // 40, four or more give 0. The comparison must guard the subtraction, because 4 - 5 in size_t
    // would wrap to a huge value.
    const float shift = items.size() < FULL ? static_cast<float>(FULL - items.size()) * HALF_STEP : 0;
    // The shift is added to the position the strip already has, so it may be applied only once to
    // each strip; on a reused one it would add up.
    strip.setPositionX(strip.getPositionX() + shift);
}

ItemList jieri::packOf(const gameconfig::jieri_sellRow& row) {
    constexpr int PAIRS = 5;
    ItemList items;
    // The pairs are numbered from 1 to 5. An incomplete pair is skipped and does not end the loop:
    // with pairs 1 and 3 filled, the pack holds two items and no hole.
    for (int n = 1; n <= PAIRS; ++n)
        if (row.item_id(n) > 0 && row.num(n) > 0) items.push_back({row.item_id(n), row.num(n)});
    return items;
}
