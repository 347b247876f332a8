/*
 * Fills the popup from the `gameDesc` row that the request's data names, row 1 when it names none;
 * an id without a row is logged and closes the panel.
 */
#include "ui/windows/RuleDescView.h"

#include "base/Log.h"
#include "tables/gameDesc.h"
#include "ui/lists/ScrollText.h"

RuleDescView::RuleDescView(const OpenCloseRequest& request)
    : BasePanel({.style = 3, .closesOnOutsideTap = true}), id_(request.data.value_or(1)) {}

void RuleDescView::build() {
    const auto row = gameconfig::gameDesc().find(id_);
    if (!row) {
        logWarning("help text {} has no row", id_);
        return close();
    }
    setTitleTxt(row->name());
    place("text", ui::newScrollText(HtmlUtil::fromDesign(row->desc()), {.lineGap = 6}));
}
