/*
 * Shows servers in two-column lists and passes the chosen one on. ServerTable::build sets up the
 * list and calls the virtual fill and highlight, so the subclasses change only how a place looks.
 * The click path is shared: refusalOf either yields a tip, which leaves the panel open, or
 * chooseServer sends the server out and closes the panel. The state shown comes from lookOf, which
 * reads the status in the latest list.
 */
#include "features/login/servers/ServerTables.h"

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "features/login/LoginEvents.h"
#include "features/login/servers/ServerList.h"
#include "runtime/util/UserKeys.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/Labels.h"

namespace {

constexpr float SERVER_TABLES_NAME_WIDTH = 135;
constexpr float UNFOLD_SECONDS = 0.3f;

struct ServerHeroRecord {
    int64_t category = 1;
    int64_t level = 1;
};

// Takes the first saved record with at least three fields whose first is the server's name;
// without one, class and level are both 1. The class is clamped to 1 to CATEGORY_COUNT because
// ServerOwnerView builds a picture name from it.
ServerHeroRecord getInfoByServerName(const std::string& name) {
    for (const auto& record : GameUtil::getServerInfo(GameUtil::SERVER_HEROES_KEY)) {
        if (record.size() < 3 || record[0] != name) continue;
        return {std::clamp<int64_t>(text::toInt(record[1]).value_or(1), 1, CATEGORY_COUNT),
                text::toInt(record[2]).value_or(1)};
    }
    return {};
}

// Stopping comes first: if a place is filled again while it still unfolds, two scalings would
// otherwise run on it at once.
void unfold(Node& place) {
    place.stopAllActions();
    place.setScaleY(0);
    place.runAction(act::scaleTo(UNFOLD_SECONDS, 1, 1));
}

}  // namespace

namespace login {

// Maintenance goes before the look of the newest server. A server that is not open yet shares
// badge and light with the newest one, but is marked closed.
ServerLook lookOf(const ServerEntry& server, std::string_view newestName) {
    const std::string status = isNeedConsiderStatus() ? "" : statusOf(server.name);
    if (status == SERVER_STATUS_MAINTENANCE)
        return {"#selectServer/maintain.png", "#selectServer/status_grey.png", true};
    const bool notOpen = status == SERVER_STATUS_NOT_OPEN;
    if (notOpen || server.name == newestName)
        return {"#selectServer/new.png", "#selectServer/status_yellow.png", notOpen};
    return {"", "#selectServer/status_green.png"};
}

void showServer(BaseLayer& place, const ServerEntry& server, const ServerLook& look) {
    ui::shrinkToFit(place.setText("name", server.name), SERVER_TABLES_NAME_WIDTH);
    place.setPicture("badge", look.badge);
    place.setPicture("status", look.light);
}

void chooseServer(const ServerEntry& server) {
    dispatchEvent<EventType::SELECT_SERVER_CHANGED>(server);
    closePanel(EventType::OPEN_CLOSE_SELECT_SERVER_VIEW);
}

}  // namespace login

ServerTable::ServerTable(std::vector<ServerEntry> serversInfo, std::string defaultName)
    : BaseLayer({.layout = "SelectServerView.table"}),
      serversInfo_(std::move(serversInfo)),
      defaultName_(std::move(defaultName)) {}

void ServerTable::build() {
    const auto fillPlace = [this](TableCell& place, const ServerEntry& server) {
        // Set on each fill, both ways, so that a place that showed a closed server loses the grey
        // when it gets an open one.
        place.get("grayBg").setVisible(login::lookOf(server, defaultName_).closed);
        fill(place, server);
    };
    const TableViewOptions options{
        .cell = "SelectServerView.place", .columns = 2, .gap = 12, .highlightCell = [this](TableCell& place, bool on) {
            highlight(place, on);
        }};
    auto& table = place("list", ui::newList<ServerEntry>(options, fillPlace));
    table.onSelect(itemClickedHandler).show(serversInfo_);
    table.setItemSelected(1);
}

void ServerTable::fill(TableCell& place, const ServerEntry& server) {
    login::showServer(place, server, login::lookOf(server, defaultName_));
}

void ServerTable::itemClickedHandler(const ServerEntry& server) {
    if (const auto refusal = login::refusalOf(server.name)) return ui::showTip(HtmlUtil::escape(*refusal));
    login::chooseServer(server);
}

void ServerOwnerView::fill(TableCell& place, const ServerEntry& server) {
    const ServerHeroRecord hero = getInfoByServerName(server.name);
    auto look = login::lookOf(server, "");
    // The class picture replaces whatever badge lookOf chose, even the one for maintenance; the
    // light still shows the state.
    look.badge = fmt::format("#selectServer/category{}.png", hero.category);
    login::showServer(place, server, look);
    place.setText("detail", fmt::format("Lv.{}", hero.level));
    unfold(place);
}

void ServerOwnerView::highlight(TableCell& place, bool on) {
    place.setPicture("bg", on ? "#selectServer/light.png" : "#common/btn_green2_1.png");
}

void ServerSearchView::fill(TableCell& place, const ServerEntry& server) {
    auto look = login::lookOf(server, defaultName());
    // Only servers without a badge get this one, so the marks for maintenance, not open and newest
    // stay visible among the hits.
    if (look.badge.empty()) look.badge = "#selectServer/tuijian.png";
    login::showServer(place, server, look);
    place.setText("detail", login::openingDateOf(server));
    unfold(place);
}

void ServerSearchView::highlight(TableCell& place, bool on) {
    place.setPicture("bg", on ? "#selectServer/serverbtn.png" : "#selectServer/serverbtn5.png");
}
