/*
 * Fills the client-wide state from the launch options, the common configuration and the
 * developer's switches when the singleton is built.
 */
#include "runtime/state/GameGlobal.h"

#include "platform/LaunchOptions.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/Developer.h"

GameGlobal::~GameGlobal() = default;

GameGlobal::GameGlobal() {
    const LaunchOptions& options = LaunchOptions::getInstance();
    targetPlatform = options.platform;
    isWindows = options.platform == PlatformKind::Windows;
    isDesktop = options.isDesktop();
    isAndroid = options.isAndroid();
    iosPlat = options.isIos();
    isDebug = options.debug;
    donmain_url = donmain_log_url = commonConfig().updateUrl;
    printResPath = selfDev().printResPath;
}

// Asks the launch options at each call, unlike the platform flags, which the constructor copies
// once.
int GameGlobal::get_net_status() {
    return LaunchOptions::getInstance().onWifi ? 1 : 2;
}
