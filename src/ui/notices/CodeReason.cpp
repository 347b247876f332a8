#include "ui/notices/CodeReason.h"

#include "tables/errorCode.h"
#include "ui/notices/Tips.h"

namespace ui {

bool showCodeReason(std::int64_t code) {
    const auto row = gameconfig::errorCode().find(code);
    if (!row || row->codeReason().empty()) return false;
    showTip(HtmlUtil::fromDesign(row->codeReason()));
    return true;
}

}  // namespace ui
