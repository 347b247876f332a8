#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CheckInView;

namespace moxproto {
class m_sign_in_info_toc;
class m_sign_in_op_toc;
}  // namespace moxproto

/// The daily check-in: asks for the signed days, signs today in and keeps the welfare hall's counter. Its page is the
/// first tab of the hall.
class CheckInController : public Controller<CheckInController> {
public:
    void init();

    static void m_sign_in_info_tos();
    static void m_sign_in_op_tos();

private:
    void m_sign_in_info_toc(const moxproto::m_sign_in_info_toc& reply);
    void m_sign_in_op_toc(const moxproto::m_sign_in_op_toc& reply);

    /// The month calendar, which no part of the game opens yet.
    PanelOpener<CheckInView> calendar_;
};
