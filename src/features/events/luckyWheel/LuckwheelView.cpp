/*
 * Builds the wheel's panel and runs a spin from press to result. `startPress` checks the count on
 * show, sets the model's `isPlaying` and sends the request; `updateInfo` takes the reply, turns
 * the pointer or skips that, and ends by clearing the flag and redrawing. A record that arrives in
 * between is stored by the model but drawn only at that end, so the count and the log do not give
 * the prize away early.
 */
#include "features/events/luckyWheel/LuckwheelView.h"

#include "base/Text.h"
#include "config/derived/Festivals.h"
#include "features/events/luckyWheel/LuckwheelModel.h"
#include "game/items/GoodsModel.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/lucky_corona.pb.h"
#include "proto/lucky_corona.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/SpinSelector.h"
#include "ui/lists/ScrollView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int SLOTS = 8;
constexpr int64_t LUCKWHEEL_VIEW_RULES_ID = 192;
constexpr int EIGHT_SPINS = 8;
/// The request asks the server to wait this long before it tells of the prizes, as long as a spin.
constexpr int32_t SPIN_MS = 3200;
constexpr float LUCKWHEEL_VIEW_SLOT_SCALE = 0.8f;
constexpr int LOG_FONT = 16;
constexpr float LOG_WIDTH = 390;
/// The newest lines of the log that are shown; the rest would only cost time.
constexpr int MOST_LOG_LINES = 50;
constexpr const char* SKIP_KEY = "luckwheel_skipAnimation";
constexpr const char* LOG_TEXT = "#b6a783";
constexpr Color WHEEL_GREEN = Color::rgb(0x1eff00);
constexpr const char* LOG_NAME = "#1eff00";
constexpr const char* LOG_LINK = "viewcjlog";

LuckwheelModel& luckwheelViewModel() {
    return LuckwheelModel::getInstance();
}

bool skipsBySetting() {
    const auto option = SettingModel::getInstance().getConfigExt(SKIP_KEY);
    return option && option->val3;
}

// The log carries the item's id as text. One that is no number, or is not in the table, gives
// nothing; its line then shows no name, and its link does nothing.
std::optional<gameconfig::itemVORow> itemOf(const moxproto::p_lucky_corona_log& entry) {
    const auto typeId = text::toInt(entry.item().key());
    return typeId ? gameconfig::itemVO().find(*typeId) : std::nullopt;
}

/// "2026-12-29 恭喜某人抽到了[仙玉x5]": the name is the drawer's own words, plain.
Markup logLine(const moxproto::p_lucky_corona_log& entry) {
    const auto plain = [](const HtmlUtil::Content& words) { return HtmlUtil::font(words, LOG_TEXT, LOG_FONT); };
    const auto item = itemOf(entry);
    const std::string prize = fmt::format("{}x{}", item ? item->name() : "", entry.item().val());
    return HtmlUtil::join(
        {plain(GameUtil::getFormatDate4(entry.time()) + " 恭喜"), HtmlUtil::font(entry.role_name(), LOG_NAME, LOG_FONT),
         plain("抽到了"),
         HtmlUtil::link(HtmlUtil::fontOfGrade(prize, item ? item->color() : 0, LOG_FONT), LOG_LINK, true)});
}

}  // namespace

// The request names no tab or item: the wheel has one page.
LuckwheelView::LuckwheelView(const OpenCloseRequest&) {}

void LuckwheelView::build() {
    setTitleTxt("幸运转盘");
    place("helpBtn", ui::newHelpButton(LUCKWHEEL_VIEW_RULES_ID));
    // Read once and kept, so that the price shown here and the prizes from `createItems` come from
    // the same row.
    weekday_ = GameUtil::getDayOfTheWeek();
    auto& pointer = get<Node>("pointer");
    wheel_ =
        addChild(ui::newSpinSelector({.slots = SLOTS, .pace = SpinPace::easing(), .show = turning(pointer, SLOTS)}));
    wheel_->showAt(1);
    auto& start = place("startBtn", ui::newCustomButton("#luckwheel/luck_bg.png", [this] { startPress(); }))
                      .kind(ButtonKind::Claims);
    ui::addCentered(start, ui::newSpr("#luckwheel/start.png"), 1);
    // A weekday without a row shows a price of 0 and, in `createItems`, no prizes.
    const auto* row = gameconfig::cfg_lucky_coronaByDay().find(weekday_);
    place("rechargeMoneyTxt",
          ui::newMultiLabel(
              {{"活动期间，每充值"}, {row ? text::number(row->pay()) : "0", WHEEL_GREEN}, {"钻石可抽奖一次"}},
              {.fontSize = 20}));
    place("rechargeNow",
          ui::opensPanel(ui::newCustomButton("#luckwheel/rechargeNow.png"), EventType::OPEN_CLOSE_RECHARGE_VIEW));
    eight_ = place("checkButton", ui::newCheckBoxButton({.label = "一键8次", .fontSize = 20}));
    skip_ = place("offEff",
                  ui::newCheckBoxButton({.label = "跳过动画",
                                         .selected = skipsBySetting(),
                                         .onChange =
                                             [](bool on) {
                                                 // The choice is sent off to be saved under the key
                                                 // that `skipsBySetting` reads when a panel is built;
                                                 // a spin looks at the box itself.
                                                 dispatchEvent<EventType::REQUEST_SYSTEM_CONFIG_EXT_CHANGE>(
                                                     SettingController::formatSystemConfigExt(SKIP_KEY, 0, "", on));
                                             },
                                         .fontSize = 20,
                                         .offPicture = "#common/checkBtn4.png",
                                         .onPicture = "#common/checkBtn3.png"}));
    place("reMainNumTxt", ui::newMultiLabel({{"剩余次数："}, {"0次", WHEEL_GREEN}}, {.fontSize = 20}));
    place("awardBg", ui::newScrollview()).setContent(ui::newColumn(4));
    createItems();
    watch(luckwheelViewModel().infoChanged, [this] {
        if (!luckwheelViewModel().isPlaying) updatePanel();
    });
    // Asked for last, when the widgets and the listener that the answer needs are there.
    send::m_lucky_corona_info_tos();
}

void LuckwheelView::onExit() {
    // The callback given to `spinTo` holds `this`, so the wheel must stop before the panel goes.
    // The handle is still empty if `build` has not run.
    if (wheel_) wheel_->stop();
    // The model outlives the panel: a flag left set would make later presses return early.
    luckwheelViewModel().isPlaying = false;
    BasePanel::onExit();
}

void LuckwheelView::createItems() {
    const auto* row = gameconfig::cfg_lucky_coronaByDay().find(weekday_);
    if (!row) return;
    for (int slot = 1; slot <= SLOTS; ++slot) {
        const config::Item prize = row->reward(slot);
        // A slot without a prize is left out; the others keep their numbers, which the pointer's
        // target relies on.
        if (!prize) continue;
        place("item" + std::to_string(slot),
              std::make_unique<GoodsItem>(GoodsModel::create(config::Item{prize.typeid_, prize.num}),
                                          GoodsItemOptions{.clickEnable = true, .scale = LUCKWHEEL_VIEW_SLOT_SCALE}));
        setText("count" + std::to_string(slot), text::number(prize.num), ui::color::white);
    }
}

void LuckwheelView::updatePanel() {
    const auto& info = luckwheelViewModel().getInfo();
    reMainNum_ = luckwheelViewModel().spinsLeft();
    // Part 2, counted from 1, is the green number; part 1 is the fixed label.
    get<MultiLabel>("reMainNumTxt").setString(text::number(reMainNum_) + "次", 2);
    auto& lines = get<ScrollView>("awardBg");
    auto& column = lines.setContent(ui::newColumn(4));
    int shown = 0;
    for (const auto& entry : info.log_list()) {
        // The 50th line makes 50 > 50 false and is shown; the 51st ends the loop.
        if (++shown > MOST_LOG_LINES) break;
        auto line = ui::newHtmlLabel(logLine(entry), {.width = LOG_WIDTH, .fontSize = LOG_FONT});
        // The row is captured by value, because the next record overwrites the log entry that it
        // was read from.
        line->onLink([item = itemOf(entry)](const std::string&) {
            if (!item) return;
            auto goods = GoodsModel::create(item->typeid_());
            goods->setGoodsBindState(item->bind());
            GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
        });
        column.addItem(std::move(line));
    }
    lines.scrollToTop();
}

void LuckwheelView::startPress() {
    const int count = eight_->isSelected() ? EIGHT_SPINS : 1;
    if (luckwheelViewModel().isPlaying) return;
    // Compares with the number on show, which is 0 until this panel has drawn a record, so an
    // early press gets the tip. It may lag behind the model during a spin, but then the line above
    // has already returned.
    if (reMainNum_ < count) return ui::showTip("抽奖次数不足！");
    // Set before sending, so that a second press cannot send another spin while the reply is
    // awaited.
    luckwheelViewModel().isPlaying = true;
    // One spin with the animation asks for 1 and 3200; eight with the skip box ticked ask for 8
    // and 0.
    send::m_lucky_corona_fetch_tos(count, skip_->isSelected() ? 0 : SPIN_MS);
}

void LuckwheelView::updateInfo(const moxproto::m_lucky_corona_fetch_toc& reply) {
    // Ends a spin both ways, at once or when the pointer stops. A refused spin has an empty list
    // and ends at once. With the flag cleared, the panel's listener can draw the record that the
    // server sends after its reply.
    const auto done = [this] {
        luckwheelViewModel().isPlaying = false;
        updatePanel();
    };
    // The box as it stands now decides, whatever the request said.
    if (skip_->isSelected() || reply.lucky_index_list().empty()) return done();
    // Only the first prize won is shown by the pointer; one off the wheel shows the result at once.
    wheel_->spinTo(reply.lucky_index_list(0), done);
}
