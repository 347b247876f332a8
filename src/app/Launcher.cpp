#include "app/Launcher.h"

#include "app/LoginMovie.h"
#include "app/SystemDialog.h"
#include "app/update/UpdateView2.h"
#include "engine/Stage.h"
#include "features/login/account/LoginView.h"
#include "game/packages/DownloadScreen.h"
#include "platform/bridges/Device.h"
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
    // Where the update screen asks for nothing it goes in its first turn, before any frame has drawn it: its pictures
    // would only take the login's time.
    if (UpdateHelper::needCheckUpdate()) DownloadScreen::decodeAhead();
    LoginView::decodeAhead();
}
