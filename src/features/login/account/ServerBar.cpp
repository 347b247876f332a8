/*
 * Fetches the server list, settles on one server and writes its address where the next connection
 * reads it. An answer goes from requestServerList through onServerListAnswer to hold, which also
 * fills the global table by server name; the answered signal then tells the owner. Every choice,
 * whether tapped or automatic, ends in selectServer, which updates the shared config and the line
 * on screen before it emits selected.
 */
#include "features/login/account/ServerBar.h"

#include "base/Log.h"
#include "features/login/LoginEvents.h"
#include "features/login/LoginToast.h"
#include "features/login/servers/WebAddresses.h"
#include "runtime/net/AsynchronousPhp.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/Version.h"
#include "runtime/util/UserKeys.h"
#include "ui/controls/Buttons.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr float SERVER_BAR_NAME_WIDTH = 190;

// The first field of the first recent record is the server's name; without a record the result is
// empty and matches no listed server by intent.
std::string lastLoginServerName() {
    const auto records = GameUtil::getServerInfo(GameUtil::RECENT_SERVERS_KEY);
    return records.empty() || records[0].empty() ? "" : records[0][0];
}

void setServerAddress(const ServerEntry& server) {
    const bool whole = !Version::getInstance().ChannelNumber.empty();
    // Without a channel number the part from "%%" on is cut off: "abc%%def" becomes "abc". An
    // address without the mark stays whole, since substr then runs to the end.
    const std::string ip = whole ? server.ip : server.ip.substr(0, server.ip.find("%%"));
    CommonConfig& config = commonConfig();
    auto& net = NetManager::getInstance();
    // A connection left from a refused login must not carry the next one to the wrong server.
    if (net.needautoconnect && (ip != config.ip || server.port != config.port)) net.stopAutoReconnect();
    config.ip = ip;
    config.port = server.port;
}

}  // namespace

void ServerBar::build() {
    place("name", ui::newMultiLabel({{"", ui::color::white, 24}, {"", ui::color::red, 20}}));
    showServer("请选择服务器");
    updateServerStatus("");
    auto& button = place("serverBtn", ui::newCustomButton("#login/serselect.png", [this] { onServerButton(); }));
    // The list's own atlas is decoded ahead while the button stands, so that the list opens in the frame of its tap.
    PanelsAhead::mayOpen(button, EventType::OPEN_CLOSE_SELECT_SERVER_VIEW);
    listen<EventType::SELECT_SERVER_CHANGED>([this](const ServerEntry& server) {
        // Only a pick by the player is remembered here. Choices made by chooseInitialServer go
        // straight to selectServer and leave pickedName_ alone.
        pickedName_ = server.name;
        selectServer(server);
    });
}

void ServerBar::onServerButton() {
    Node& button = get("serverBtn");
    button.setScale(0);
    button.runAction(act::sequence(act::scaleTo(0.15f, 1.25f), act::scaleTo(0.1f, 1)));
    // Each tap asks for a fresh list, but the panel opens at once with the one already held, if
    // there is one.
    requestServerList();
    if (serverList_) openPanel<EventType::OPEN_CLOSE_SELECT_SERVER_VIEW>({serverList_->infoindextable});
}

void ServerBar::requestServerList() {
    // The address is kept with the request, so that its answer is judged by the address it was
    // asked from.
    const std::string address = login::serverListAddress();
    AsynchronousPhp::startasynchronousphp(
        requests_, address, guard([this, address](const std::string& body) { onServerListAnswer(address, body); }));
}

void ServerBar::onServerListAnswer(const std::string& address, const std::string& body) {
    if (login::isFailure(body)) {
        // sizeof counts the closing null, so six characters are skipped: "error:abc" logs "abc".
        // The minimum keeps substr from throwing on a shorter body.
        gprint("error reason is {}", body.substr(std::min(body.size(), sizeof "error")));
        login::toast("获取服务器列表失败1");
    } else if (auto parsed = login::parseServerList(body); parsed.answer) {
        hold(std::move(*parsed.answer));
    } else {
        // Text that cannot be read as a list leaves the held list untouched and returns before the
        // signal.
        return login::toast(HtmlUtil::escape(parsed.failure));
    }
    answered.emit();
    // The open list is refreshed only when the answer came from another address than the last one;
    // the first list held always counts as a change.
    if (serverList_ && std::exchange(last_slurl_, address) != address) {
        dispatchEvent<EventType::UPDATE_SELECT_SERVER_VIEW>({serverList_->infoindextable});
    }
}

void ServerBar::hold(ServerListAnswer answer) {
    // Entries are added or overwritten by name. Servers that the new answer lacks stay in the
    // global table.
    for (const ServerEntry& server : answer.list) dataGlobal().serverlist[server.name] = server;
    if (!answer.maintainText.empty()) dataGlobal().server_maintain_str = answer.maintainText;
    serverList_ = std::move(answer);
}

void ServerBar::chooseInitialServer() {
    if (!serverList_ || !serverList_->defaultserverinfo) return;
    const std::string wanted = pickedName_.value_or(lastLoginServerName());
    const auto* listed = findIn(dataGlobal().serverlist, wanted);
    // If the wanted name is not listed, the current server is looked up again by name, which picks
    // up its new address and status. The list's default comes last.
    if (!listed && currentServerInfo_) listed = findIn(dataGlobal().serverlist, currentServerInfo_->name);
    selectServer(listed ? *listed : *serverList_->defaultserverinfo);
}

void ServerBar::selectServer(const ServerEntry& server) {
    // The choice and the address are stored first, so that listeners of selected already find them
    // in place.
    currentServerInfo_ = server;
    setServerAddress(server);
    const bool newest = serverList_ && !serverList_->list.empty() && serverList_->infoindextable[0].name == server.name;
    // Only this edition shows an opening date, and only for the first entry of the index or a
    // server that is not open yet.
    const bool dated = dataGlobal().isAndroid58dokPlatform() && (newest || server.status == SERVER_STATUS_NOT_OPEN);
    showServer(server.name, dated ? "(" + login::openingDateOf(server) + ")" : "");
    updateServerStatus(server.name);
    selected.emit(server);
}

void ServerBar::forgetServers() {
    // Ends the life of running requests, so a late answer cannot bring the dropped list back.
    // pickedName_ survives, and the next list can return to the player's pick.
    requests_.restartLife();
    serverList_.reset();
    currentServerInfo_.reset();
    commonConfig().ip.clear();
    showServer("请选择服务器");
}

void ServerBar::showServer(const std::string& name, const std::string& date) {
    auto& label = get<MultiLabel>("name");
    label.setString(name, 1);
    label.setString(date, 2);
    // Shrinking comes after both parts are set, because name and date share the width.
    ui::shrinkToFit(label, SERVER_BAR_NAME_WIDTH);
}

void ServerBar::updateServerStatus(const std::string& name) {
    const auto show = [this](const char* light, const char* word) {
        setPicture("statusLight", light);
        setText("status", word);
    };
    // Maintenance is tested first and so hides the mark of a recommended server.
    if (login::statusOf(name) == SERVER_STATUS_MAINTENANCE) return show("#login/status_weihu.png", "维护");
    if (serverList_ && name == serverList_->pickRecommendedServer()) return show("#login/status_xinfu.png", "新服");
    show("#login/status_baoman.png", "爆满");
}
