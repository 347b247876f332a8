/*
 * A given reason wins over the code and is escaped, to show as plain text.
 */
#include "features/growth/RefusalText.h"

#include "ui/notices/CodeReason.h"
#include "ui/notices/Tips.h"

namespace growth {

void showRefusalText(int64_t code, const std::string& reason) {
    if (!reason.empty()) return ui::showTip(HtmlUtil::escape(reason));
    ui::showCodeReason(code);
}

}  // namespace growth
