/*
 * Fills a small guide tip with the model's latest boss record: who has appeared, on which map, and
 * a button that sends the role there. build() lays down the tip's frame, whose countdown ends in
 * closeTip(), and then calls updateView() for the texts. The countdown and the button close the
 * tip through the same panel event.
 */
#include "features/bosses/creationGod/ChuangshiBossTipView.h"

#include "features/bosses/creationGod/ChuangshiBossController.h"
#include "game/util/Names.h"
#include "runtime/events/Dispatcher.h"
#include "tables/chuangshiboss_info.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/GuideTip.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t SHOWN_SECONDS = 10;
constexpr int GUIDE_LEFT = 5;
constexpr int FONT = 16;

void closeTip() {
    closePanel(EventType::OPEN_CLOSE_CSBOSS_TIP_VIEW);
}

// A type without a row in the table gives an empty name, and the line then reads only "已刷新,".
std::string bossName(int64_t typeId) {
    for (const auto& row : gameconfig::chuangshiboss_info()) {
        if (row.type_id() == typeId) return row.name();
    }
    return {};
}

}  // namespace

ChuangshiBossTipView::ChuangshiBossTipView() : BaseLayer({.touches = Touches::Inside}) {}

void ChuangshiBossTipView::build() {
    place("guide",
          ui::newGuideTip({.dir = GUIDE_LEFT,
                           .cdInfo = GuideCountDown{.cdTime = SHOWN_SECONDS, .noLabel = true, .cbFunc = closeTip},
                           .noBigLight = true}));
    updateView();
}

void ChuangshiBossTipView::updateView() {
    const auto& item = ChuangshiBossModel::getInstance().getItemInfo();
    // Copied, so that the button's callback keeps its own values even if the model's item changes
    // meanwhile.
    const ChuangshiBossModel::Record record = item.value_or(ChuangshiBossModel::Record{});
    place("who", ui::newMultiLabel({{bossName(record.type_id()), ui::color::red}, {"已刷新,", ui::color::yellow}},
                                   {.fontSize = FONT}));
    place("where", ui::newMultiLabel({{"(", ui::color::yellow},
                                      {GameUtil::getMapName(record.map_id()), ui::color::green},
                                      {")速来抢占", ui::color::yellow}},
                                     {.fontSize = FONT}));
    place("go", ui::newCustomButton("#creationGod/feixie.png", [record] {
              // State 2 is a boss that is not up: no journey starts, but the tap still closes the
              // tip.
              if (record.state() != 2) ChuangshiBossController::goToBoss(record.map_id(), &record);
              closeTip();
          }));
}
