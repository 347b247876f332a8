#include <SDL_misc.h>
#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <thread>

#include "app/Client.h"
#include "app/Launcher.h"
#include "config/messages/MessageCatalog.h"
#include "engine/Stage.h"
#include "platform/Ending.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/MessageDispatcher.h"
#include "platform/window/Window.h"

namespace {

/// Plays until the player leaves. True when the game asked to start afresh.
bool play() {
    const LaunchOptions& options = LaunchOptions::getInstance();
    Stage& stage = Stage::getInstance();
    // The window's frame loop draws what threads decode: the first screens' pictures are decoded while it opens.
    stage.setDecodingInBackground(true);
    decodeFirstScreensAhead();
    stage.openWindow("霜原烬歌", {options.windowWidth, options.windowHeight});

    Client& client = Client::getInstance();
    MessageDispatcher::getInstance().openRequested.connect(client,
                                                           [](const std::string& url) { SDL_OpenURL(url.c_str()); });
    launch();

    stage.run();
    if (client.wantsRestart()) {
        ending::tellRestart(stage.getQuitReason());
    } else {
        ending::tell(stage.getQuitReason());
    }
    return client.wantsRestart();
}

/// Says where a client that is not alone keeps its settings.
void tellFolder(const UserFolderClaim& claim) {
    if (claim.folder() == claim.wanted()) return;
    std::fprintf(stderr, "embersong: another running client uses %s; this one keeps its settings in %s\n",
                 claim.wanted().c_str(), claim.folder().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The client's first listener asks the message catalogue, which reads the whole schema: it is read on a
        // thread of its own while the window opens. Should that fail, the first listener reads it again and reports
        // why.
        const std::jthread catalogue([] {
            try {
                MessageCatalog::all();
            } catch (const std::exception&) {
            }
        });
        std::optional<UserFolderClaim> claim;
        // A game that starts afresh plays on in the same window.
        const WindowKeeper keeper;
        for (bool again = true; again; Singletons::destroyAll()) {
            if (const auto exitCode = LaunchOptions::getInstance().parse(argc, argv)) return *exitCode;
            if (!claim) {
                tellFolder(claim.emplace());
                ending::watch(claim->folder());
            }
            LaunchOptions::getInstance().dataFolder = claim->folder();
            again = play();
        }
        return 0;
    } catch (const std::exception& error) {
        ending::tell(fmt::format("an error: {}", error.what()));
        return 1;
    }
}
