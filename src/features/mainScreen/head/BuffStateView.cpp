/*
 * Lists buffs in rows that give the description and, where they apply, the uses and the time left.
 * For the own role the rows count down and the list follows update events; for another's buffs it
 * stays as it was opened. A change waits in pending_ until a one-second timer moves it to shown_
 * and showBuffs() builds the rows anew.
 */
#include "features/mainScreen/head/BuffStateView.h"

#include <ranges>

#include "base/Text.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Stack.h"
#include "ui/lists/ScrollView.h"

namespace {

constexpr int64_t BUFF_TYPE_COUNTED = 112;
constexpr float ROW_WIDTH = 532, MIN_ROW_HEIGHT = 100, ROW_PADDING = 52, DESCRIPTION_WIDTH = 405;
constexpr int DESCRIPTION_SIZE = 19;
constexpr Color USES_COLOR = Color::rgb(0x23e342), TIME_COLOR = Color::rgb(0x18d757);

int64_t secondsLeft(const moxproto::p_actor_buf& buff) {
    return buff.end_time() - gameGlobal().serverTime;
}

Markup extraLine(const Markup& caption, const std::string& value, Color color) {
    return HtmlUtil::lineBreak() + HtmlUtil::colored(caption, ui::color::yellow1) + HtmlUtil::colored(value, color);
}

Markup describe(const moxproto::p_actor_buf& buff, std::optional<int64_t> timeLeft) {
    const auto row = gameconfig::buffVO().at(buff.buff_id());
    const std::string value = text::number(buff.buff_value());
    Markup markup = HtmlUtil::replaceAll(HtmlUtil::fromDesign(row.desc()), "BUFF_VALUE", value);
    // For this type buff_value is the number of uses left: a value of 3 fills the placeholder in
    // the description and also gives "3 次" here.
    if (row.buff_type() == BUFF_TYPE_COUNTED) markup += extraLine("剩余使用次数：", value + " 次", USES_COLOR);
    if (timeLeft) markup += extraLine("剩余时间：", GameUtil::getBuffTimeFormat(*timeLeft), TIME_COLOR);
    return HtmlUtil::font(markup, ui::color::white, DESCRIPTION_SIZE);
}

}  // namespace

BuffStateView::BuffStateView(const OpenCloseRequest& request) : BasePanel({.style = 2}) {
    auto options = optionsOf<EventType::OPEN_CLOSE_BUFF_STATE_VIEW>(request);
    isMySelf_ = options.isMySelf;
    shown_ = listedBuffs(std::move(options.buffs));
}

void BuffStateView::build() {
    setTitleTxt("BUFF状态");
    showBuffs();
    if (isMySelf_) listen<EventType::UPDATE_BUFF_STATE_VIEW>(&BuffStateView::onBuffsChanged);
}

void BuffStateView::showBuffs() {
    auto rows = ui::newColumn(0);
    for (const auto& [id, buff] : shown_) rows->addItem(newRow(buff));
    place("list", ui::newScrollview()).setContent(std::move(rows));
    setShown({"empty"}, shown_.empty());
}

std::unique_ptr<Node> BuffStateView::newRow(const moxproto::p_actor_buf& buff) const {
    // A buff without an end time has end_time 0, which makes the remainder negative, so it gets no
    // time line and no timer.
    const bool timed = isMySelf_ && secondsLeft(buff) >= 0;
    auto description = ui::newHtmlLabel(describe(buff, timed ? std::optional(secondsLeft(buff)) : std::nullopt),
                                        {.width = DESCRIPTION_WIDTH, .fontSize = DESCRIPTION_SIZE});
    if (timed) {
        // The action runs on the label itself, so the reference is valid whenever it fires. The
        // buff is copied, so the row does not depend on shown_, which a refresh replaces.
        description->runEvery(1, [&label = *description, buff] {
            // A tick that comes after the end shows zero, not a negative time; the next line then
            // stops the countdown.
            label.setString(describe(buff, std::max<int64_t>(0, secondsLeft(buff))));
            if (secondsLeft(buff) <= 0) label.stopAllActions();
        });
    }

    const auto config = gameconfig::buffVO().at(buff.buff_id());
    // A text 40 high gives 92 and is raised to the minimum of 100; a text 80 high gives a row of
    // 132.
    const Size size{ROW_WIDTH, std::max(MIN_ROW_HEIGHT, description->getHeight() + ROW_PADDING)};
    auto row = Node::make<BaseLayer>(LayerOptions{.layout = "BuffStateView.row", .size = size});
    if (!config.icon().empty()) row->setPicture("icon", "buffIcon/" + config.icon());
    row->setText("name", config.buff_name());
    row->place("desc", std::move(description));
    return row;
}

void BuffStateView::onBuffsChanged(const BuffMap& buffs) {
    BuffMap listed = listedBuffs(buffs);
    if (!pending_) {
        // With no refresh waiting, a map with the same ids starts none.
        if (std::ranges::equal(std::views::keys(listed), std::views::keys(shown_))) return;
        after(1, [this] {
            // Emptying pending_ lets the next change start a timer again.
            shown_ = *std::exchange(pending_, std::nullopt);
            showBuffs();
        });
    }
    // Also reached while the timer runs: of changes at 0 and 0.4 seconds, only the second is
    // shown, at 1 second.
    pending_ = std::move(listed);
}
