/*
 * Shows the inbox and the writing form as two pages that take their data from MailModel and hand
 * the player's actions to MailController. In the inbox, a change of the letters runs refresh,
 * which finds the chosen letter again by its id and passes it to show; a tap in the list goes to
 * show directly. The chosen id is the state that the take and delete buttons share with both
 * paths. The writing form checks its three boxes before sending and is emptied by MAIL_SENT, not
 * by the send itself.
 */
#include "features/mail/MailPages.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "base/Utf8.h"
#include "config/codes/LetterKinds.h"
#include "features/mail/MailController.h"
#include "features/mail/MailEvents.h"
#include "features/mail/MailModel.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/util/Dates.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"

namespace {

using moxproto::p_letter;

/// The box for the receiver's name holds no more than the longest role name.
constexpr int NAME_LIMIT = 16;
/// The room of a title and a sender's name, which another server may send of any length.
constexpr float CELL_TITLE_WIDTH = 170, CELL_SENDER_WIDTH = 130, TITLE_WIDTH = 450, SENDER_WIDTH = 180;

/// A letter from the game is rich text that the server writes on purpose; a player's words show as they were typed.
Markup bodyOf(const p_letter& letter) {
    // Anything but a player's kind is read as markup, so a new kind that carries a player's words
    // belongs in this test.
    if (letter.type() == LETTER_FROM_PLAYER) return HtmlUtil::escape(letter.text());
    return HtmlUtil::fromServer(letter.text());
}

std::string senderOf(const p_letter& letter) {
    return letter.sender_name().empty() ? std::string("系统") : letter.sender_name();
}

void fillLetter(TableCell& cell, const p_letter& letter) {
    cell.setPicture("icon", letter.is_read() ? "#mail/read.png" : "#mail/unread.png");
    ui::shrinkToFit(cell.setText("title", letter.title(), letter.is_read() ? ui::color::dim : ui::color::def),
                    CELL_TITLE_WIDTH);
    ui::shrinkToFit(cell.setText("sender", "发件人：" + senderOf(letter), ui::color::def1), CELL_SENDER_WIDTH);
    cell.setText("time", GameUtil::getFormatDate4(letter.send_time()), ui::color::dim);
    cell.get("goods").setVisible(MailModel::hasGoodsToTake(letter));
}

}  // namespace

void MailInboxPage::build() {
    auto& list = place(
        "list", ui::newList<p_letter>({.cell = "MailInboxPage.row", .gap = 4, .emptyText = "暂无邮件"}, fillLetter));
    list.onSelect([this](const p_letter& letter) {
        shown_ = letter.id();
        show(&letter);
    });
    for (const std::string_view label : {"letterTitle", "letterSender", "letterTime", "taken", "count"})
        setText(label, "");
    place("body", ui::newScrollText({}, {.width = 520, .fontSize = 20}));
    place("goods", ui::newRewardPreview({530, 80}, {.scale = 0.8f}));
    // Reads the chosen id at the tap, so the button follows the selection without being bound
    // again.
    place("take", ui::newGreen1Button("领取附件", [this] { MailController::take({shown_}); })).kind(ButtonKind::Claims);
    place("remove", ui::newRed1Button("删除", [this] { MailController::remove(shown_); })).kind(ButtonKind::Changes);
    place("takeAll",
          ui::newYellow1Button("一键领取", [] { MailController::take(MailModel::getInstance().withGoodsToTake()); }))
        .kind(ButtonKind::Claims);
    // Comes last, since refresh looks up the widgets placed above by name; refresh has no other
    // caller, so the first filling comes through here too.
    watch(MailModel::getInstance().letters, &MailInboxPage::refresh);
}

void MailInboxPage::refresh() {
    const auto& model = MailModel::getInstance();
    const auto& letters = *model.letters;
    auto& list = get<ListView<p_letter>>("list");
    list.show(letters);
    setText("count", fmt::format("邮件：{}/{}", letters.size(), *model.capacity), ui::color::def1);
    // Grey in look only: with nothing to take, its tap still says so.
    get<UIButton>("takeAll").setGreyEffect(model.withGoodsToTake().empty());
    // An id of 0 or of a deleted letter is not found, and the newest takes its place.
    const p_letter* letter = model.find(shown_);
    if (!letter && !letters.empty()) letter = &letters.front();
    if (!letter) return show(nullptr);
    // Both ways of choosing point into this same vector, so the difference is the index from 0,
    // while the list counts from 1: the third letter gives 2 + 1 = 3.
    list.setItemSelected(static_cast<int>(letter - letters.data()) + 1);
    show(letter);
}

void MailInboxPage::show(const p_letter* letter) {
    // Nothing is chosen only while the inbox is empty, and its list says so.
    setShown({"titleCaption", "senderCaption", "timeCaption", "goodsCaption", "take", "remove", "taken"},
             letter != nullptr);
    get("body").setVisible(letter != nullptr);
    get("goods").setVisible(letter != nullptr);
    if (!letter) {
        shown_ = 0;
        setShown({"letterTitle", "letterSender", "letterTime"}, false);
        return;
    }
    shown_ = letter->id();
    setShown({"letterTitle", "letterSender", "letterTime"}, true);
    ui::shrinkToFit(setText("letterTitle", letter->title(), ui::color::yellow1), TITLE_WIDTH);
    ui::shrinkToFit(setText("letterSender", senderOf(*letter), ui::color::def1), SENDER_WIDTH);
    setText("letterTime", GameUtil::getFormatDate3(letter->send_time()), ui::color::def1);
    get<ScrollText>("body").setString(bodyOf(*letter));
    get<RewardPreview>("goods").show(GameUtil::toItems(letter->goods()));
    setShown({"goodsCaption"}, letter->goods_size() > 0);
    // Written for each letter, empty or not, so the note of the letter shown before does not stay.
    setText("taken", letter->goods_size() > 0 && letter->goods_taken() ? "附件已领取" : "", ui::color::green);
    // A letter without attachments has nothing to take; one whose attachments are taken shows the button grey.
    get<UIButton>("take").setVisible(letter->goods_size() > 0);
    // setGrey also stops touches, unlike the grey effect on the button that takes all.
    get<UIButton>("take").setGrey(!MailModel::hasGoodsToTake(*letter));
    // Runs at each showing, also when refresh shows the same letter again. It stays last because
    // the pointer leads into the model's list, which marking a letter read edits.
    MailController::read(letter->id());
}

void MailWritePage::build() {
    name_ =
        &place("name",
               ui::newEditBox(
                   {.size = {360, 44}, .text = receiver_, .placeholder = "请输入收件人名字", .maxLength = NAME_LIMIT}));
    title_ = &place("title", ui::newEditBox({.size = {360, 44},
                                             .placeholder = fmt::format("请输入标题（最多{}字）", LETTER_TITLE_LIMIT),
                                             .maxLength = LETTER_TITLE_LIMIT}));
    text_ = &place("text", ui::newEditBox({.size = {720, 180},
                                           .placeholder = fmt::format("请输入内容（最多{}字）", LETTER_TEXT_LIMIT),
                                           .maxLength = LETTER_TEXT_LIMIT,
                                           .wraps = true,
                                           .onChange = [this](const std::string& text) { showCount(text); }}));
    place("send", ui::newGreen1Button("发 送", [this] { send(); })).kind(ButtonKind::Changes).concernsAnotherPlayer();
    showCount("");
    // The receiver's name stays for a further letter. The counter is reset here by hand, so it
    // does not depend on whether setString calls onChange.
    listen<events::MAIL_SENT>([this] {
        title_->setString("");
        text_->setString("");
        showCount("");
    });
}

void MailWritePage::showCount(const std::string& text) {
    // Counts characters, not bytes: 你好 is 2 here, though it takes 6 bytes in UTF-8.
    setText("counter", fmt::format("{}/{}", utf8::length(text), LETTER_TEXT_LIMIT), ui::color::dim);
}

void MailWritePage::send() {
    // Blanks at the ends are cut first, so a box of spaces counts as empty; the first empty box
    // answers with its tip and nothing is sent.
    const std::string name(text::trim(name_->getString()));
    const std::string title(text::trim(title_->getString()));
    const std::string text(text::trim(text_->getString()));
    if (name.empty()) return ui::showTip("请输入收件人");
    if (title.empty()) return ui::showTip("请输入邮件标题");
    if (text.empty()) return ui::showTip("请输入邮件内容");
    MailController::write(name, title, text);
}
