#include "app/Client.h"

#include "app/Features.h"
#include "base/Failure.h"
#include "engine/Stage.h"
#include "platform/MessageDispatcher.h"
#include "runtime/ControllerManager.h"
#include "runtime/Hook.h"
#include "runtime/Prompts.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/net/NetManager.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/Developer.h"
#include "runtime/time/ServerClock.h"

namespace {

void showExitDialog(const ExitDialog& dialog) {
    const Prompts::Alert alert{.tag = "exit",
                               .text = dialog.message,
                               .confirmLabel = dialog.confirmText,
                               .cancelLabel = dialog.cancelText,
                               .onConfirm = [] { MessageDispatcher::getInstance().exit(); }};
    callHook(Prompts::getInstance().showAlert, alert);
}

}  // namespace

void Client::boot() {
    initLog();
    LayerManager::createLayers();
    TimerManager::init();
    ServerClock::getInstance().init();
    ProtoManager::init();
    NetManager::getInstance().init();
    ControllerManager::getInstance().init();
    GameMusicManager::init();
    connectToPlatform();

    Failures::getInstance().reported.connect(*this, [](const Failure& failure) {
        if (failure.kind == Failure::Kind::CaughtError) dispatchEvent<EventType::ON_ERROR_MSG>(failure.text);
    });

    startCore();
    listFeatures();
}

void Client::startFeatures() {
    FeatureList::getInstance().init();
}

void Client::connectToPlatform() {
    MessageDispatcher& platform = MessageDispatcher::getInstance();
    platform.handlers.exitDialog = showExitDialog;
    platform.exitRequested.connect(*this, [] { Stage::getInstance().quit(); });

    NetManager::getInstance().login.rebootApp = guard([this] {
        wantsRestart_ = true;
        Stage::getInstance().quit();
    });

    Stage::getInstance().enteredBackground.connect(*this, GameMusicManager::pauseSound);
    Stage::getInstance().enteredForeground.connect(*this, GameMusicManager::resumeSound);
}
