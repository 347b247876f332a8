#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class NationalSigninView;

/// The national-day check-in: a check-in a day during the holiday, and rewards for reaching numbers of check-ins.
class NationalSigninController : public Controller<NationalSigninController> {
public:
    void init();

    static void m_festival_checkin_info_tos(int festivalType);
    static void m_festival_checkin_do_tos(int festivalType);
    static void m_festival_checkin_fetch_tos(int festivalType, int64_t id);

private:
    PanelOpener<NationalSigninView> panel_;
};
