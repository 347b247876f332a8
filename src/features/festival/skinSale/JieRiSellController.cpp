#include "features/festival/skinSale/JieRiSellController.h"
#include "features/festival/cheer/ServerCells.h"

#include <memory>
#include <utility>
#include <vector>

#include "config/ActIconConstant.h"
#include "features/festival/skinSale/JieRiSellModel.h"
#include "features/festival/skinSale/JieRiSkinSellView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconGate.h"
#include "proto/jieri_skin_sale.pb.h"
#include "proto/jieri_skin_sale.send.h"

FEATURE_ENTRY(JieRiSellController)

namespace {

JieRiSellModel& jieRiSellControllerModel() {
    return JieRiSellModel::getInstance();
}

}  // namespace

void JieRiSellController::init() {
    // Its event opens it through its slot, so that the sales' icons have its art decoded ahead: each sale's own atlas,
    // which the panel loads by the sale that the request names, and which alone its page draws. Both named as its
    // first page's, the two came to 5 MiB where the city's one icon shows one sale, and ranked after every smaller
    // panel's left the room without them. Its buy button stands grey until the sale's goods come, which is after its
    // first frame: each sale's atlas has a small grey copy of it made ahead, else that frame waited for the whole
    // atlas greyed.
    panel_.opensOn(EventType::OPEN_CLOSE_JIERISKINSELL_VIEW,
                   {.pageAtlases = {"jieriskinsell1", "jieriskinsell2"},
                    .shownGrey = {JieRiSkinSellView::BUY_FACE, JieRiSkinSellView::BUY_CAPTION},
                    .atlasesAhead = [](const OpenCloseRequest& request) -> std::vector<std::string> {
                        return {JieRiSkinSellView::atlasOf(request)};
                    },
                    .gate = [this](const OpenCloseRequest& request) { return mayOpen(request); }});
    onMessage<moxproto::m_jieri_skin_sale_info_toc>(
        [](const auto& reply) { jieRiSellControllerModel().saveData(reply); });
    onMessage<moxproto::m_jieri_skin_sale_buy_toc>(
        [](const auto& reply) { festival::showCodeReason(reply.err_code()); }, Refusal::Handled);
    // The sales' ends come with their info, which the panel asks for. The first of the two icons found open asks once
    // for both, so that they count down before their panel was ever opened.
    const auto askOnce = [asked = std::make_shared<bool>(false)] {
        if (!std::exchange(*asked, true)) send::m_jieri_skin_sale_info_tos();
    };
    ActivityIcons::add(
        "jierifashionsell",
        {.endTime = [] { return jieRiSellControllerModel().getTimeEnd(ActIconConstant::ICON_JIERIFASHIONSELL); },
         .firstRequest = askOnce});
    ActivityIcons::add(
        "jierifashionsell2",
        {.endTime = [] { return jieRiSellControllerModel().getTimeEnd(ActIconConstant::ICON_JIERIFASHIONSELL2); },
         .firstRequest = askOnce});
    jieRiSellControllerModel().jieriskinsell_data_change.connect(*this, [] {
        ActivityIcons::refresh({"jierifashionsell", "jierifashionsell2"});
    });
}

bool JieRiSellController::mayOpen(const OpenCloseRequest& request) {
    const int64_t type = request.type.value_or(0), icon = request.iconid.value_or(0);
    if (type <= 0 || icon <= 0 || !isIconOnOrTip(icon)) return false;
    if (panel_.isOpen() && openType_ != type) panel_.close();
    openType_ = type;
    return true;
}
