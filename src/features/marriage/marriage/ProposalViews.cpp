/*
 * Carries a proposal through its three client screens: writing it, answering one that came, and
 * the way on to the flowers once it is accepted. The writing view keeps the oath in oath_ as the
 * one source; the edit box, the label and the counter are all filled from it. Sending goes through
 * a question that states the price, and the server then decides. The answering view holds its own
 * copy of one record and sends back the two fields by which the server finds it.
 */
#include "features/marriage/marriage/ProposalViews.h"

#include "base/Text.h"
#include "base/Utf8.h"
#include "features/marriage/marriage/MarriageController.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/role/RoleModel.h"
#include "proto/marriage.send.h"
#include "tables/gameDesc.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/EditBox.h"
#include "ui/text/MultiLabel.h"

namespace {

// Stands in the view from the start, so a role can propose without typing anything.
constexpr const char* FIRST_OATH = "我对你爱慕已久，你愿意陪我走向婚姻的殿堂吗？";
constexpr int64_t ENGAGEMENT_TEXT_ID = 146;
/// What the popups show for a proposal without a text or a name.
constexpr const char* NOTHING = "empty";

std::unique_ptr<Node> proposalViewsCloseIcon(EventType event) {
    return ui::newCustomButton("#marriage/close.png", [event] { closePanel(event); });
}

Markup proposalQuestion(int kind) {
    const bool isPublic = kind == PROPOSE_KIND_PUBLIC;
    const int64_t cost = isPublic ? MarriageModel::getHighCost() : MarriageModel::getLowerCost();
    // The first slot is filled for a public proposal alone. A low-key one at a cost of 100 reads
    // "确认消耗100钻石低调表白？".
    return HtmlUtil::format("{}确认消耗{}钻石{}？", isPublic ? "其他玩家和自己都会收到一封奖励邮件，" : "", cost,
                            isPublic ? "公众天下" : "低调表白");
}

}  // namespace

std::string MarriageProposeView::cutOath(const std::string& typed) {
    // Length and cut both count characters, not bytes, so a Chinese character of three bytes is
    // not split: 40 typed characters become the first 33, and exactly 33 come through whole.
    return utf8::length(typed) >= OATH_LIMIT ? utf8::substr(typed, 0, OATH_LIMIT) : typed;
}

void MarriageProposeView::build() {
    place("close", proposalViewsCloseIcon(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_VIEW));
    // The oath shows in its label; the box holds it only while it is edited.
    place("input", ui::newEditBox({.size = {305, 84},
                                   .wraps = true,
                                   .color = ui::color::white,
                                   .background = "#marriage/proposewords.png",
                                   .onBegan = [this] { editOath(true); },
                                   .onEnded =
                                       [this](const std::string& typed) {
                                           // The box is emptied and the label shown again first;
                                           // then the label and the counter take the new oath.
                                           editOath(false);
                                           setOath(typed);
                                       }}));
    place("counter",
          ui::newMultiLabel(
              {{"", ui::color::green}, {"/", ui::color::white}, {text::number(OATH_LIMIT), ui::color::white}},
              {.fontSize = 18}));
    // The request names no receiver (the server knows the intended), so the frame names nobody either.
    place("partner", ui::newLabel("[伴侣]", 18, ui::color::white));
    place("public", ui::newGreen1Button("公众天下", [this] { propose(PROPOSE_KIND_PUBLIC); }));
    place("lowKey", ui::newYellow1Button("低调表白", [this] { propose(PROPOSE_KIND_LOW_KEY); }));
    // This comes last because setOath writes into the counter, which must already be placed. It
    // also gives the oath label that editOath later hides and shows its first text.
    setOath(FIRST_OATH);
}

void MarriageProposeView::editOath(bool editing) {
    // Editing goes on from the oath kept so far, since the box is given oath_ whenever it begins.
    get<EditBox>("input").setString(editing ? oath_ : "");
    get("oath").setVisible(!editing);
}

void MarriageProposeView::setOath(const std::string& typed) {
    oath_ = cutOath(typed);
    // The cast keeps the subtraction signed. The first oath has 22 characters, so the counter
    // starts at 11; as oath_ is already cut, the result does not fall below 0, where it turns red.
    const auto left = OATH_LIMIT - static_cast<int64_t>(utf8::length(oath_));
    auto& counter = get<MultiLabel>("counter");
    counter.setString(text::number(left), 1);
    counter.setTextColor(left > 0 ? ui::color::green : ui::color::red, 1);
    setText("oath", oath_, ui::color::white);
}

void MarriageProposeView::propose(int kind) {
    // An oath of blanks alone counts as empty here. The trimmed copy is what gets sent, while
    // oath_ and its label keep the blanks.
    const std::string oath(text::trim(oath_));
    if (oath.empty()) return ui::showTip("你的求婚不是真心的，请先输入求婚誓言");
    // The callback holds copies of the kind and the oath and does not touch the view, so it works
    // with the words as they stood when the question was asked.
    MarriageController::getInstance().ask(proposalQuestion(kind), [kind, oath] {
        send::m_marriage_propose_tos(kind, myRole().role_id(), oath);
        closePanel(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_VIEW);
    });
}

MarriageReceiveProposeView::MarriageReceiveProposeView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      record_(optionsOf<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_PROPOSE_VIEW>(request).record) {}

void MarriageReceiveProposeView::build() {
    setText("oath", record_.text().empty() ? NOTHING : record_.text(), ui::color::white);
    setText("proposer", "求婚者：" + (record_.role_name().empty() ? NOTHING : record_.role_name()));
    place("refuse", ui::newYellow1Button("拒绝T_T", [this] { answer(PROPOSAL_ANSWER_REFUSE); }))
        .concernsAnotherPlayer()
        .kind(ButtonKind::Changes);
    place("accept", ui::newGreen1Button("接受^o^", [this] { answer(PROPOSAL_ANSWER_ACCEPT); }));
}

void MarriageReceiveProposeView::answer(int op) {
    // The proposer's id and the timestamp go back unchanged, because the server looks for a
    // waiting proposal that matches both.
    send::m_marriage_deal_propose_tos(op, record_.role_id(), record_.timestamp());
    // The close request carries options: isClear is set on acceptance alone, the case in which the
    // server also drops every other proposal waiting for this role.
    openPanel<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_PROPOSE_VIEW>({.isClear = op == PROPOSAL_ANSWER_ACCEPT},
                                                                   {.tag = OpenCloseRequest::Tag::Close});
}

void MarriageProposeSuccView::build() {
    place("close", proposalViewsCloseIcon(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_SUCC_VIEW));
    // Without the row in the table the view still opens, with no description set.
    if (const auto row = gameconfig::gameDesc().find(ENGAGEMENT_TEXT_ID))
        setHtml("desc", HtmlUtil::fromDesign(row->desc()));
    place("flowers", ui::newGreen1Button("献花", [] {
              openPanel(EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW);
              closePanel(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_SUCC_VIEW);
          }));
}
