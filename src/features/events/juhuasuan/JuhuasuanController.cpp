/*
 * Ties the sale's window, record and main-screen icon together. Records from the server go into
 * the model, and the model's signal then has the icon's dot drawn again. The window reaches the
 * screen through the opener, which consults the gate.
 */
#include "features/events/juhuasuan/JuhuasuanController.h"

#include "config/ActIconConstant.h"
#include "features/events/juhuasuan/JuHuaSuanModel.h"
#include "features/events/juhuasuan/JuHuaSuanPanel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconGate.h"

FEATURE_ENTRY(JuhuasuanController)

namespace {

constexpr const char* JUHUASUAN_CONTROLLER_ICON_KEY = "juhuasuansell";

JuHuaSuanModel& juhuasuanControllerModel() {
    return JuHuaSuanModel::getInstance();
}

// The request's own content plays no part: the icon's state alone decides.
bool isOpen(const OpenCloseRequest&) {
    return isIconOnOrTip(ActIconConstant::ICON_JUHUASUANSELL);
}

}  // namespace

void JuhuasuanController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_JUHUASUAN_VIEW,
                   {.atlases = {"allPlist/juhuasuan.plist"},
                    .picturesAhead = [] { return std::vector<std::string>{JuHuaSuanPanel::REMAINING_DIGITS}; },
                    .gate = isOpen});
    onMessage<moxproto::m_zhigou_juhuasuan_info_toc>(
        [](const auto& record) { juhuasuanControllerModel().setData(record); });
    // A refused purchase shows its code's text; a purchase that went through changes nothing until the next record.
    onMessage<moxproto::m_zhigou_juhuasuan_buy_toc>([] {});
    ActivityIcons::add(JUHUASUAN_CONTROLLER_ICON_KEY, {.redDot = [] { return juhuasuanControllerModel().isNotice(); }});
    // The signal brings no value with it. It only has the icon refreshed, and the dot's state is
    // read from the model through the redDot callback above.
    juhuasuanControllerModel().data_redpoint_change.connect(
        *this, [] { ActivityIcons::refresh({JUHUASUAN_CONTROLLER_ICON_KEY}); });
}
