/*
 * Declares the controller that sends the verification's requests and receives their replies. The
 * senders are static and need no instance, while the private handlers are bound to one by `init`.
 */
#pragma once

#include <string>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CollectInfoView;
namespace moxproto {
class m_kefu_info_toc;
class m_kefu_get_code_toc;
class m_kefu_award_toc;
}  // namespace moxproto

/// The phone verification: binding a mobile number to the role for a reward.
class CollectInfoController : public Controller<CollectInfoController> {
public:
    void init();

    static void m_kefu_info_tos();
    static void m_kefu_get_code_tos(const std::string& phone);
    static void m_kefu_award_tos(int type, const std::string& qq, const std::string& phone, const std::string& code);

private:
    void m_kefu_info_toc(const moxproto::m_kefu_info_toc& reply);
    void m_kefu_get_code_toc(const moxproto::m_kefu_get_code_toc& reply);
    void m_kefu_award_toc(const moxproto::m_kefu_award_toc& reply);

    // `get` gives null while no panel is there, so each handler tests it first.
    PanelOpener<CollectInfoView> panel_;
};
