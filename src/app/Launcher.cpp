#include "app/Launcher.h"

#include "app/LoginMovie.h"
#include "app/SystemDialog.h"
#include "app/update/UpdateView2.h"
#include "engine/Stage.h"
#include "features/login/account/LoginView.h"
#include "game/packages/DownloadScreen.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"

void launch() {
    initLog();
    SystemDialog::serveExit();
    Node& mainScene = Stage::getInstance().getRoot();
    if (dataGlobal().isNeedStartMovie()) {
        mainScene.add<LoginMovie>().start("startmovie", "mp4");
    } else {
        mainScene.add<UpdateView2>();
    }
}

void decodeFirstScreensAhead() {
    DownloadScreen::decodeAhead();
    LoginView::decodeAhead();
}
