/*
 * Shows the agreement texts and the age notice as popups. Which text appears, which row stands in
 * for a missing one and whether acceptance is announced all come from the Kind that a subclass
 * passes in. The channel's row and the stored consent then decide between one confirming button
 * and a pair to refuse or agree.
 */
#include "features/login/notices/AgreementView.h"

#include "features/login/notices/Agreements.h"
#include "runtime/util/StringUtil.h"
#include "tables/misc_config_client.h"
#include "ui/basics/Stack.h"
#include "ui/lists/ScrollText.h"

namespace {

constexpr float PARAGRAPH_GAP = 5;
constexpr float AGREEMENT_VIEW_LINE_WIDTH = 560;

// Stored consent is enough by itself. Without it, the channel's row must exist, have a text and be
// marked as checked by default.
bool countsAsAgreed() {
    const auto row = agreements::channelRow();
    return agreements::hasStoredConsent() || (row && agreements::hasText(*row) && row->default_check());
}

}  // namespace

AgreementPopup::AgreementPopup(Kind kind)
    : BasePanel({.style = 2, .layout = "AgreementView", .closeButton = false}), kind_(kind) {}

void AgreementPopup::build() {
    setTitleTxt(kind_.text == Agreement::Privacy ? "隐私政策" : "用户协议");
    auto paragraphs = ui::newColumn(PARAGRAPH_GAP);
    // Each paragraph becomes a label of its own, so that the column can set the gap between them.
    for (auto& paragraph : StringUtil::skrip_string_split(agreementText(), "<br/><br/>")) {
        paragraphs->addItem(ui::newHtmlLabel(
            HtmlUtil::fromDesign(paragraph),
            {.width = AGREEMENT_VIEW_LINE_WIDTH, .fontSize = 20, .color = ui::color::yellow1, .lineGap = 6}));
    }
    place("text", ui::newScrollview()).setContent(std::move(paragraphs));

    if (countsAsAgreed()) {
        place("okBtn", ui::newYellow2Button("确  定", [this] { close(); }));
    } else {
        place("refuseBtn", ui::newRed2Button("拒  绝", [this] { close(); }));
        place("agreeBtn", ui::newGreen2Button("同  意", [this] { agree(); }));
    }
}

// The channel's own row is used unless it is absent or marked as default; then the Kind's fallback
// row takes its place. If that is absent too, the popup opens with an empty text.
std::string AgreementPopup::agreementText() const {
    auto row = agreements::channelRow();
    if (!row || row->isdefault()) row = gameconfig::platAgreementInfo().find(kind_.fallbackRow);
    if (!row) return "";
    return kind_.text == Agreement::Privacy ? row->desc2() : row->desc();
}

void AgreementPopup::agree() {
    // Where the Kind does not report consent, agreeing merely closes the popup.
    if (kind_.reportsConsent) dispatchEvent<EventType::AGREEMENT_STATUS_CHANGED>(kind_.text);
    close();
}

void LoginAgeExplainView::build() {
    setTitleTxt("适龄提示说明");
    const auto row = gameconfig::misc_config_client().find("login_age_explain");
    place("text", ui::newScrollText(HtmlUtil::fromDesign(row ? row->comment() : ""), {.lineGap = 8}));
    place("okBtn", ui::newYellow2Button("我知道了", [this] { close(); }));
}
