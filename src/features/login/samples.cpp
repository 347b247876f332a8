#include "gallery/Samples.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "features/login/LoginEvents.h"
#include "features/login/account/LoginView.h"
#include "features/login/account/ServerBar.h"
#include "gallery/Screen.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/LocalSdk.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/UserKeys.h"

namespace gallery {
namespace {

using enum EventType;

/// As the program opens it: with its pictures decoded ahead, the shared atlas's in a small copy of their own.
void openLogin(LocalWorld&) {
    LoginView::decodeAhead();
    openPanel(OPEN_CLOSE_LOGIN_VIEW);
    closePanel(OPEN_CLOSE_NOTICE_VIEW);
}

/// The link of the agreement bar of an edition with one agreement.
constexpr const char* LICENCE_LINK = "游戏使用许可及服务协议";

/// The login screen as a player looks at it before a tap: its first frame shown, then half a second of standing, and
/// the notice board that its login's start opens closed.
void loginStanding(LocalWorld& world) {
    openLogin(world);
    LocalWorld::advance(0.5);
    closePanel(OPEN_CLOSE_NOTICE_VIEW);
    LocalWorld::advance(0.1);
}

/// Whether the login screen's server bar holds a list: its button opens the list only then (the screen asks for one as
/// it comes, and a tap before the answer only asks again).
bool holdsServerList() {
    const std::vector<Node*> bars = screen::findAll("serverBar");
    const auto* bar = bars.empty() ? nullptr : dynamic_cast<const ServerBar*>(bars.front());
    return bar && bar->serverList();
}

void openServerList(LocalWorld& world) {
    openLogin(world);
    LocalWorld::advance(0.3);
    // Where the login screen waits for its pictures, its list comes later than those 0.3 seconds.
    LocalWorld::waitFor(holdsServerList);
    LocalWorld::tap("serverBtn");
}

/// The veteran leads a guild, which the login screen's card names as the server's champion.
void guildInPlay(LocalWorld& world) {
    devserver::Server& server = world.server();
    server.domain<devserver::GameMaster>().run(server.domain<devserver::Accounts>().veteran(), "guild");
}

void playedBefore(LocalWorld&) {
    gameGlobal().isDebug = true;
    GameUtil::setUserKey("name_1", "veteran");
    GameUtil::setUserKey("name_2", "newcomer");
    GameUtil::setServerInfo(GameUtil::RECENT_SERVERS_KEY, {{"9服 烬城"}, {"11服 青丘"}, {"2服 落霞"}});
    GameUtil::setServerInfo(GameUtil::SERVER_HEROES_KEY, {{"9服 烬城", "1", "500"}, {"2服 落霞", "2", "86"}});
}

void useAndroidEdition(const char* channel) {
    LaunchOptions::getInstance().platform = PlatformKind::Android;
    LaunchOptions::getInstance().channel = channel;
    gameGlobal().isAndroid = true;
    static_cast<Edition&>(dataGlobal()) = Edition();
}

void showRandomName(LocalWorld&) {
    dispatchEvent<ROLE_NAME_RECEIVED>("慕容听雪");
}

const Samples loginSamples{
    {.name = "LoginView", .beforeLogin = true, .prepare = guildInPlay, .open = openLogin},
    {.name = "LoginView.developer",
     .beforeLogin = true,
     .prepare = playedBefore,
     .open = openLogin,
     .then = [](LocalWorld&) { LocalWorld::tap("选择平台"); }},
    {.name = "LoginView.qq",
     .beforeLogin = true,
     .prepare =
         [](LocalWorld&) {
             useAndroidEdition("zevi_qq_syj");
             LocalSdk::install();
         },
     .open = openLogin},
    {.name = "LoginView.scan",
     .beforeLogin = true,
     .prepare = [](LocalWorld&) { useAndroidEdition("saomabangding"); },
     .open = openLogin},
    {.name = "SelectServerView", .beforeLogin = true, .prepare = playedBefore, .open = openServerList},
    {.name = "SelectServerView.roles",
     .beforeLogin = true,
     .prepare = playedBefore,
     .open = openServerList,
     .then = [](LocalWorld&) { LocalWorld::tap("已有角色"); }},
    {.name = "CreateRoleView", .beforeLogin = true, .then = showRandomName},
    {.name = "CreateRoleForShenheView", .beforeLogin = true, .then = showRandomName},
    {.name = "LoadingView",
     .beforeLogin = true,
     .open =
         [](LocalWorld&) {
             openPanel(OPEN_CLOSE_LOGIN_LODING_VIEW);
             LocalWorld::advance(0.075);
             dispatchEvent<STOP_GAME>();
         },
     .differsOnReopening = "it shows a tip chosen at random",
     // Its close sets the game's `loaded`, after which only a restart of the game opens it again.
     .opensOnceInARun = true},
    {.name = "NoticeInfoview", .beforeLogin = true},
    // The notice board as the login screen opens it once its login has begun, over the screen that stands.
    {.name = "NoticeInfoview.overTheLogin",
     .beforeLogin = true,
     .open =
         [](LocalWorld& world) {
             loginStanding(world);
             LocalWorld::markOpening();
             openPanel(OPEN_CLOSE_NOTICE_VIEW);
         }},
    {.name = "AgreementView", .beforeLogin = true},
    {.name = "AgreementView2",
     .beforeLogin = true,
     .prepare = [](LocalWorld&) { dataGlobal().gamePlatForm = "other"; }},
    // The agreement as its link on the login screen opens it.
    {.name = "AgreementView2.fromTheLogin",
     .beforeLogin = true,
     .prepare = [](LocalWorld&) { dataGlobal().gamePlatForm = "other"; },
     .open =
         [](LocalWorld& world) {
             loginStanding(world);
             // The notice board that the login's start opens comes again with the notice service's answer.
             LocalWorld::waitFor([] {
                 closePanel(OPEN_CLOSE_NOTICE_VIEW);
                 return screen::findTappable(LICENCE_LINK) != nullptr;
             });
             LocalWorld::tap(LICENCE_LINK);
         }},
    {.name = "AgreementView3", .beforeLogin = true},
    {.name = "LoginAgeExplainView", .beforeLogin = true},
};

}  // namespace
}  // namespace gallery
