#include <SDL_misc.h>

#include <cstdio>

#include "app/Client.h"
#include "app/Launcher.h"
#include "engine/Stage.h"
#include "platform/LaunchOptions.h"
#include "platform/MessageDispatcher.h"

namespace {

/// Plays until the player leaves. True when the game asked to start afresh.
bool play() {
    const LaunchOptions& options = LaunchOptions::getInstance();
    Stage& stage = Stage::getInstance();
    stage.openWindow("霜原烬歌", {options.windowWidth, options.windowHeight});

    Client& client = Client::getInstance();
    MessageDispatcher::getInstance().openRequested.connect(client,
                                                           [](const std::string& url) { SDL_OpenURL(url.c_str()); });
    launch();

    stage.run();
    return client.wantsRestart();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        for (bool again = true; again; Singletons::destroyAll()) {
            if (const auto exitCode = LaunchOptions::getInstance().parse(argc, argv)) return *exitCode;
            again = play();
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "embersong: %s\n", error.what());
        return 1;
    }
}
