#include "features/crossServer/girlTips/GirlTipsView.h"

#include "ui/text/HtmlUtil.h"
#include "ui/windows/BackKey.h"

namespace {
constexpr uint8_t DIM = 100;
constexpr float TEXT_WIDTH = 325;
constexpr int TEXT_SIZE = 28;
}  // namespace

void GirlTipsView::build() {
    ui::dimScreenBehind(*this, DIM);
    const Markup text =
        HtmlUtil::font(HtmlUtil::createHtmlExpression(HtmlUtil::escape(tip_.msg)), "#ffffff", TEXT_SIZE);
    place("text", ui::newHtmlLabel(text, {.width = TEXT_WIDTH, .fontSize = TEXT_SIZE}));
    // It stands beside the panel stack over the whole screen: the back key removes it as a touch does.
    ui::closeOnBackKey(*this, [this] { removeFromParent(); });
}

void GirlTipsView::onTouchEnded(const Touch&) {
    removeFromParent();
}
