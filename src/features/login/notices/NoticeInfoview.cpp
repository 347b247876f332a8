/*
 * Fetches the notices and shows each non-empty one under its own tab. The tabs and the stored
 * texts are built together, so a tab's number leads to its text.
 */
#include "features/login/notices/NoticeInfoview.h"

#include "features/login/notices/NoticeUtil.h"
#include "ui/lists/ScrollText.h"
#include "ui/tabs/TabBar.h"

namespace {

/// In the order of the answer's parts.
constexpr std::array TITLES{"更新公告", "钻石返利", "道具返利", "打击外挂", "合服公告"};

}  // namespace

void NoticeInfoview::build() {
    addCCloseSelfFunc();
    setTitleLabel("#notice/title.png");
    place("okBtn", ui::newYellow2Button("确  定", [this] { close(); }));
    NoticeUtil::fetch(*this, [this](const NoticeUtil::NoticeAnswer& answer) { showNotices(answer.parts); });
}

void NoticeInfoview::showNotices(const std::vector<std::string>& parts) {
    std::vector<std::string> titles;
    for (size_t part = 0; part < std::min(parts.size(), TITLES.size()); ++part) {
        // Skipping a part skips its title too: the parts "a", "", "c" give the first and third
        // titles, with "a" and "c" as contents. Parts beyond the known titles are ignored.
        if (parts[part].empty()) continue;
        titles.emplace_back(TITLES[part]);
        contents_.push_back(parts[part]);
    }
    if (titles.empty()) return;
    place("tabs", ui::newTitleFrame({.labels = titles, .onSelect = [this](int tab) { changeTab(tab); }}));
}

// Tabs count from 1, the contents from 0.
void NoticeInfoview::changeTab(int tab) {
    // The notice service writes its parts as rich text for the players.
    place("text", ui::newScrollText(HtmlUtil::fromServer(contents_.at(tab - 1)), {.lineGap = 8}));
}
