#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class LoginWelfareView;

namespace moxproto {
class m_login_welfare_info_toc;
}  // namespace moxproto

/// The login welfare of an item that pays a reward day by day: using the item opens its panel, which asks for the day
/// and claims it; a state without a reward closes the panel.
class LoginWelfareController : public Controller<LoginWelfareController> {
public:
    void init();

private:
    void m_login_welfare_info_toc(const moxproto::m_login_welfare_info_toc& reply);

    PanelOpener<LoginWelfareView> panel_;
};
