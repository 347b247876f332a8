#include "app/Enter.h"

#include "app/Client.h"
#include "app/update/ClientVersion.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "game/packages/FirstLoadingView.h"
#include "game/packages/SegLoadModule.h"
#include "platform/MessageDispatcher.h"
#include "platform/storage/UserDefault.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"
#include "ui/windows/PanelOpener.h"

namespace {

/// More than any version has had, so that no status of an older one stays behind.
constexpr int MAX_PACKAGES = 100, MAX_GOOGLE_PACKAGES = 10;

bool packagesAreOutdated(const std::optional<std::string>& versionBefore) {
    const Version& version = Version::getInstance();
    if (versionBefore == version.currentVersion || version.minsupportedversion == Version::ALWAYS_SUPPORTED)
        return false;
    return !versionBefore || buildOf(*versionBefore) < version.minsupportedversion;
}

void setStatuses(ResourcePackage::List list, int count, const char* status) {
    const UserDefault::Batch together;
    for (int number = 1; number <= count; ++number) ResourcePackage{number, list}.setStatus(status);
}

void markBuiltinPackages() {
    const std::string answer = MessageDispatcher::getInstance().callBackForSkrip(NATIVE_QUERY_BUILTIN_PACKAGES);
    const int count = static_cast<int>(std::clamp<int64_t>(text::toInt(answer).value_or(0), 0, MAX_PACKAGES));
    setStatuses(ResourcePackage::List::Main, count, SEG_STATUS_LOADED);
    dataGlobal().packageStartIndex = count;
}

void buildSegCache() {
    auto& missing = dataGlobal().segCache;
    const auto packages = ResourcePackage::all();
    if (gameGlobal().isWindows) {
        if (UserDefault::getString("windowsnorespackage") != "true") return;
        for (int number = 1; number <= std::ssize(packages); ++number) {
            for (const std::string& file : ResourcePackage{number}.files()) missing.insert(file);
        }
        return;
    }
    if (std::ranges::all_of(packages, &ResourcePackage::isLoaded)) return;
    std::set<std::string> present;
    for (const ResourcePackage& package : packages) {
        const bool loaded = package.isLoaded();
        for (const std::string& file : package.files()) {
            if (loaded) present.insert(file);
            if (!present.contains(file)) missing.insert(file);
        }
    }
}

/// Says in the log, for the start-up benchmark, once a frame has drawn the login screen whole: shown, with none of
/// its pictures left out. Said as that frame has been presented, which is when the player sees it: said at the start
/// of the next frame, it came up to a frame of the loop's pace later.
void sayOnceTheLoginIsDrawn() {
    auto said = std::make_shared<bool>(false);
    Stage::getInstance().frameDrawn.connect(Client::getInstance(), [said] {
        if (*said) return;
        const PanelSlot* login = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_VIEW);
        // Gone before it was drawn (a player away at once): nothing to say.
        if (!login || !login->isOpen()) {
            *said = true;
            return;
        }
        const Node* shown = login->isWaitingForPictures() ? nullptr : login->getNode();
        if (!shown || !shown->isShown() || Stage::getInstance().getPicturesLeftOut() > 0) return;
        *said = true;
        gprint("the login screen is drawn");
    });
}

}  // namespace

void Enter::enterGame(const std::optional<std::string>& versionBefore) {
    Client::getInstance().boot();
    if (packagesAreOutdated(versionBefore)) {
        setStatuses(ResourcePackage::List::Main, MAX_PACKAGES, SEG_STATUS_RESET);
        setStatuses(ResourcePackage::List::Google, MAX_GOOGLE_PACKAGES, SEG_STATUS_RESET);
    }
    markBuiltinPackages();
    buildSegCache();

    if (gameGlobal().isDesktop) return enterGame2();
    SegLoadModule::getInstance().init();
    if (SegLoadModule::check() != SegLoadModule::FIRST_PACKAGE_MISSING) return enterGame2();
    FirstLoadingView::getInstance().start(enterGame2);
}

void Enter::enterGame2() {
    // What the screens before it kept for one another (their backdrop, 3.5 MiB) no later screen takes from here but
    // the loading screen, which asks for it again from the login's request.
    TextureCache::getInstance().letGoOfKept();
    // In the window's loop the login waits off the screen, as any panel does, until a thread has decoded its
    // pictures, and is then drawn whole: the few frames before it show nothing, where a login opened in the frame
    // would show its backdrop with the atlas of its buttons coming in over the next frames.
    openPanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
    sayOnceTheLoginIsDrawn();
}
