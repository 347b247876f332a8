#include "ui/notices/CodeReason.h"

#include "base/Text.h"
#include "tables/errorCode.h"
#include "ui/notices/Tips.h"

namespace ui {

bool showCodeReason(std::int64_t code) {
    const auto row = gameconfig::errorCode().find(code);
    if (!row || row->codeReason().empty()) return false;
    showTip(HtmlUtil::fromDesign(readableErrorText(row->codeReason())));
    return true;
}

std::string readableErrorText(const std::string& text) {
    return text::replaceAll(text, "|item|", "材料");
}

}  // namespace ui
