#include "features/welfare/loginWelfare/LoginWelfareController.h"

#include "features/welfare/loginWelfare/LoginWelfareModel.h"
#include "features/welfare/loginWelfare/LoginWelfareView.h"
#include "proto/login_welfare.pb.h"

FEATURE_ENTRY(LoginWelfareController)

namespace {

// A refused claim shows the server's reason by itself; the panel changes only with the next state.
void m_login_welfare_fetch_toc(const moxproto::m_login_welfare_fetch_toc&) {
    ui::showTip("领取成功！");
}

}  // namespace

void LoginWelfareController::init() {
    onMessage(m_login_welfare_fetch_toc);
    onMessage(&LoginWelfareController::m_login_welfare_info_toc);
    // A second welfare item used while the panel is open keeps the first panel and its item.
    panel_.opensOn(EventType::OPEN_CLOSE_LOGINWELFARE_VIEW,
                   {.atlases = {"allPlist/loginWelfare.plist"},
                    .onClosed = [] { LoginWelfareModel::getInstance().state.set(nullptr); }});
}

void LoginWelfareController::m_login_welfare_info_toc(const moxproto::m_login_welfare_info_toc& reply) {
    if (!panel_.isOpen()) return;
    if (reply.type_id() == 0) return panel_.close();
    LoginWelfareModel::getInstance().state.set(std::make_shared<moxproto::m_login_welfare_info_toc>(reply));
}
