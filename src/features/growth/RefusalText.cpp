#include "features/growth/RefusalText.h"

#include "tables/errorCode.h"
#include "ui/notices/Tips.h"

namespace growth {

void showRefusalText(int64_t code, const std::string& reason) {
    if (!reason.empty()) return ui::showTip(HtmlUtil::escape(reason));
    const auto row = gameconfig::errorCode().find(code);
    if (row && !row->codeReason().empty()) ui::showTip(HtmlUtil::fromDesign(row->codeReason()));
}

}  // namespace growth
