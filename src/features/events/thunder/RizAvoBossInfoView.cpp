#include "features/events/thunder/RizAvoBossInfoView.h"

#include "features/instances/runtime/BossModel.h"
#include "proto/thunder.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Colors.h"

namespace {

/// Shown until the instance's end time is known.
constexpr const char* UNKNOWN_TIME = "1000";

}  // namespace

void RizAvoBossInfoView::build() {
    // The event's window closes as the player goes in.
    closePanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW);
    setText("timeCaption", "剩余时间：");
    setText("bossCaption", "剩余BOSS数量：");
    setText("bosses", "", ui::color::red);
    showTime();
}

void RizAvoBossInfoView::showTime() {
    const auto end = BossModel::getInstance().getSpareTime();
    if (!end) {
        setText("time", UNKNOWN_TIME, ui::color::red);
        return;
    }
    countdown_.until(
        *end, {.onSecond = [this](int64_t left) { setText("time", GameUtil::secondFormatTime(left), ui::color::red); },
               .onEnd = [this] { setText("time", GameUtil::secondFormatTime(0), ui::color::red); }});
}

void RizAvoBossInfoView::updateView(const moxproto::m_thunder_enter_toc& reply) {
    setText("bosses", fmt::format("{}/{}", reply.num(), reply.max_num()), ui::color::red);
    // The instance's end time may have come since the count was drawn.
    if (!countdown_.running()) showTime();
}
