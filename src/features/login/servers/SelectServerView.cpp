/*
 * Lets the player pick a server from groups of eight, from the servers played before or by a
 * search. Every new list rebuilds the content node with its left column, and the three ways of
 * choosing then fill the same "servers" place. They all pass through markLeftColumn(), which keeps
 * the highlight and the current group in step with what is shown. Group 0 means that no group is
 * selected.
 */
#include "features/login/servers/SelectServerView.h"

#include "base/Text.h"
#include "features/login/servers/ServerList.h"
#include "features/login/servers/ServerTables.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/UserKeys.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int GROUP_SIZE = 8;

// Serves both the group rows and the button for owned servers, so that they light up alike.
void markRow(BaseLayer& row, bool on) {
    row.get("light").setVisible(on);
    row.placeOnce("name", [] { return ui::newLabel(); }).setTextColor(on ? ui::color::yellow1 : ui::color::white);
}

}  // namespace

SelectServerView::SelectServerView(const OpenCloseRequest& request)
    : serversInfo_(optionsOf<EventType::OPEN_CLOSE_SELECT_SERVER_VIEW>(request).content) {}

void SelectServerView::build() {
    // Undoes the stretch of the full-screen layer.
    setScale(GameGlobal::designResolutionW / VisibleRect::width(),
             GameGlobal::designResolutionH / VisibleRect::height());
    setTitleTxt("服务器列表");
    updateView({serversInfo_});
    listen<EventType::UPDATE_SELECT_SERVER_VIEW>(&SelectServerView::updateView);
}

void SelectServerView::updateView(const ServerListContent& list) {
    content_ = place("content", ui::newNode());
    serversInfo_ = list.content;
    // Without this reset, selectGroup(1) below would return early when group 1 was selected in the
    // previous list, and the new content would show no servers.
    currSelectIndex_ = 0;
    if (serversInfo_.empty()) return;

    // Looks the stored names up in serversInfo_, which therefore has to be set first.
    if (const auto recent = lastLoginServers(); !recent.empty()) addLastServerButton(recent.front());
    addLeftColumn();
    if (gameGlobal().isDebug || login::localPlatformName() == "developer") addSearchBox();
    selectGroup(1);
}

void SelectServerView::addLastServerButton(const ServerEntry& server) {
    auto& button = place(*content_, "lastServer", ui::newView("SelectServerView.place"));
    // An entry without a time leaves the view as its layout has it, but a tap still chooses the
    // server.
    if (!server.time.empty()) login::showServer(button, server, login::lookOf(server, defaultName()));
    ui::onTap(button, [server] { login::chooseServer(server); });
}

void SelectServerView::addLeftColumn() {
    const bool hasRoles = !GameUtil::getServerInfo(GameUtil::RECENT_SERVERS_KEY).empty();
    if (hasRoles) {
        auto& button = place(*content_, "ownerBtn", ui::newView("SelectServerView.group"));
        button.setText("name", "已有角色");
        ui::onTap(button, [this] { showOwnedServers(); });
    }
    const auto fill = [this](TableCell& row, int group) {
        const auto [oldest, newest] = groupRange(group);
        row.setText("name", fmt::format("{}—{}服", oldest, newest));
    };
    auto groups = ui::newSimpleTableview({.cell = "SelectServerView.group",
                                          .gap = 3,
                                          .count = groupTotal(),
                                          .updateCell = fill,
                                          .highlightCell = markRow,
                                          .onSelect = [this](int group) { selectGroup(group); }});
    // The layout has a different place for the column when the owner button stands above it. The
    // common name lets markLeftColumn() find the table in both cases.
    place(*content_, hasRoles ? "groupsBelowOwner" : "groups", std::move(groups)).setName("groups");
}

void SelectServerView::addSearchBox() {
    auto& box = place(*content_, "searchBox", ui::newEditBox());
    place(*content_, "searchBtn", ui::newBlueButton("服务器搜索", [this, &box] { search(box.getString()); }));
}

void SelectServerView::selectGroup(int group) {
    if (group == currSelectIndex_) return;
    markLeftColumn(group, false);
    const auto [oldest, newest] = groupRange(group);
    // The list runs from newest to oldest, so positions are counted from its end. With 20 servers,
    // group 1 covers 17 to 20, which are indexes 0 to 3, and group 3 covers 1 to 8, indexes 12 to
    // 19. The parentheses matter: braces would make a vector of the two iterators.
    const std::vector servers(serversInfo_.end() - newest, serversInfo_.end() - (oldest - 1));
    place(*content_, "servers", Node::make<ServerTable>(servers, defaultName()));
}

void SelectServerView::showOwnedServers() {
    markLeftColumn(0, true);
    place(*content_, "servers", Node::make<ServerOwnerView>(lastLoginServers(), defaultName()));
}

// Searches the whole list, not just the current group. Both early returns come before the column
// is marked, so a failed search leaves the selection and the servers as they were.
void SelectServerView::search(const std::string& words) {
    if (words.empty()) return ui::showTip("请输入搜索内容");
    auto hits = serversInfo_;
    std::erase_if(hits, [&](const ServerEntry& server) { return !text::contains(server.name, text::trim(words)); });
    if (hits.empty()) return ui::showTip("没有搜索到相应服务器");
    markLeftColumn(0, false);
    place(*content_, "servers", Node::make<ServerSearchView>(hits, defaultName()));
}

void SelectServerView::markLeftColumn(int group, bool ownerButton) {
    // Set before the table is told, so that a selection reported back through onSelect would find
    // its group current and end there.
    currSelectIndex_ = group;
    get<TableView>("groups").setItemSelected(group);
    // The button exists only if there are recorded servers, hence find() with a check.
    if (auto* button = find<BaseLayer>("ownerBtn")) markRow(*button, ownerButton);
}

// Rounds up: 16 servers make 2 groups, 17 make 3, and none make 0.
int SelectServerView::groupTotal() const {
    return (static_cast<int>(serversInfo_.size()) + GROUP_SIZE - 1) / GROUP_SIZE;
}

// Groups count from 1, the newest. Only group 1 can be short: for 20 servers it starts after 16
// older ones and is cut from 24 to 20.
std::pair<int, int> SelectServerView::groupRange(int group) const {
    const int older = (groupTotal() - group) * GROUP_SIZE;
    return {older + 1, std::min(older + GROUP_SIZE, static_cast<int>(serversInfo_.size()))};
}

// Keeps the order of the stored records. Those without a name, or whose server is not in the
// current list, are left out.
std::vector<ServerEntry> SelectServerView::lastLoginServers() const {
    std::vector<ServerEntry> servers;
    for (const auto& record : GameUtil::getServerInfo(GameUtil::RECENT_SERVERS_KEY)) {
        const auto isNamed = [&](const ServerEntry& server) { return !record.empty() && server.name == record[0]; };
        if (const auto* server = findIf(serversInfo_, isNamed)) servers.push_back(*server);
    }
    return servers;
}
