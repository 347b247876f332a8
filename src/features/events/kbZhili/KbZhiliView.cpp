/*
 * Shows the levels of the rage table with their prices, and sells them. build() lays out one
 * disabled button for each row and asks the server for the level held. The answer arrives as an
 * event, and showHeld() then decides which buttons can be tapped. A tap leads to buy(), which
 * works out the price from the last level told and asks for confirmation before anything is sent.
 * The window changes nothing on its own after a purchase; the next record does.
 */
#include "features/events/kbZhili/KbZhiliView.h"

#include "base/Text.h"
#include "features/events/kbZhili/KbZhiliEvents.h"
#include "game/util/Decorations.h"
#include "proto/rage.send.h"
#include "tables/cfg_rage.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr float KB_ZHILI_VIEW_GLOW_HIGH = 0.8f;

// Copied into a vector so that a row can be reached by its position, which also numbers the slots
// of the layout, from 1.
std::vector<gameconfig::cfg_rageRow> levels() {
    std::vector<gameconfig::cfg_rageRow> rows;
    for (const auto& row : gameconfig::cfg_rage()) rows.push_back(row);
    return rows;
}

}  // namespace

KbZhiliView::KbZhiliView() : BasePanel({.bgImg = "#kbzhili/bg.png"}) {}

void KbZhiliView::build() {
    setTitleTxt("狂暴之力");
    const auto rows = levels();
    for (size_t n = 0; n < rows.size(); ++n) {
        const std::string slot = std::to_string(n + 1);
        auto& button = place("level" + slot, ui::newButton({.pictures = {"#kbzhili/anniu.png"},
                                                            .caption = rows[n].desc(),
                                                            .onClick = [this, n] { buy(n); }}));
        // Nothing can be bought until the level held is known, since the price depends on it.
        button.setGrey(true);
        button.enable(false);
        buttons_.push_back(button);
        setText("state" + slot, "");
        setText("price" + slot, text::number(rows[n].consume_gold()));
    }
    place("close2", ui::newCustomButton("#kbzhili/close.png", [this] { close(); }));
    // Listening starts before the request goes out, so the answer cannot come unheard.
    listen<EventType::UPDATE_KUANGBAOZHILI_VIEW>([this](const RageLevel& held) { showHeld(held.level); });
    send::m_rage_info_tos();
}

void KbZhiliView::showHeld(int64_t held) {
    held_ = held;
    const auto rows = levels();
    for (size_t n = 0; n < std::min(rows.size(), buttons_.size()); ++n) {
        UIButton& button = *buttons_[n];
        const std::string state = "state" + std::to_string(n + 1);
        // A held level covers the ones below it: with 2 held, rows 1 and 2 are greyed, row 2 alone
        // says so, and row 3 stays on offer.
        const bool owned = rows[n].level() <= held;
        button.setGrey(owned);
        button.enable(!owned);
        if (owned) {
            GameUtil::removeEffFormBtn(button);
            setText(state, rows[n].level() == held ? "已开启" : "", ui::color::green);
        } else {
            GameUtil::addEffToBtn(button, std::nullopt, 1, KB_ZHILI_VIEW_GLOW_HIGH);
            setText(state, "未开启", ui::color::red);
        }
    }
}

void KbZhiliView::buy(size_t row) const {
    const auto rows = levels();
    if (row >= rows.size()) return;
    int64_t price = rows[row].consume_gold();
    // The price of the held level is taken off: with level 1 held, level 3 asks 250'000 - 50'000 =
    // 200'000. This is for the question only; the request carries just the level, and the server
    // works out its own price.
    for (const auto& heldRow : rows)
        if (held_ > 0 && heldRow.level() == held_) price -= heldRow.consume_gold();
    const auto green = [](const std::string& text) { return HtmlUtil::font(text, "#00FF00"); };
    ui::createAlertView({.desc = HtmlUtil::join({"需要", green(text::number(price) + "钻石"),
                                                 "开启，开启更高级的狂暴之力只需要", green("补足差价"), "即可！"}),
                         .btns = {{}, {"", [level = rows[row].level()] { send::m_rage_buy_tos(level); }}},
                         .alertTag = "KbZhiliView_buy",
                         .needCheckBox = false,
                         .btnFontImg = {"#common/fontCancel.png", "#common/fontConfirm.png"}});
}
