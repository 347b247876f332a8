/*
 * Shows the fireworks page of the hub and the full-screen show. The page waits for the instance's
 * info and sets its button by the server's clock. The show runs on a deadline that closes it and a
 * repeating tick that adds bursts, each of which removes itself when its animation ends.
 */
#include "features/festival/fireworks/FireworkViews.h"

#include "base/Random.h"
#include "engine/Action.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri_xqyh.send.h"
#include "runtime/state/GameGlobal.h"

namespace {

constexpr float BURST_MARGIN = 50, BURST_SECONDS = 1.2f;
constexpr int BURST_KINDS = 4;

}  // namespace

void FireWork::buildPage() {
    auto& enter = place("enter", ui::newGreen1Button("进入副本", [] {
                            send::m_jieri_xqyh_enter_tos();
                            closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
                        }));
    // Grey until the info arrives, since the opening hours are not known before that.
    enter.setGrey(true);
    watch(MiscActivityModel::getInstance().firework_info, [this, &enter](const moxproto::m_jieri_xqyh_info_toc& info) {
        place("rewards", ui::newRewardPreview({650, 100}, {.gap = 12})).show(GameUtil::tableItems(info.item_list()));
        const int64_t now = gameGlobal().serverTime;
        // The start counts as open and the end does not. This is worked out when info arrives, not
        // as time passes.
        const bool running = info.start_time() <= now && now < info.end_time();
        enter.setGrey(!running);
    });
}

// The request's data is a number of ticks, not seconds: the default 15 makes 15 * 2 = 30 seconds.
// A negative number is taken as zero when the show is built.
ShowFireWorkEffect::ShowFireWorkEffect(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::None}), ticks_(request.data.value_or(DEFAULT_TICKS)) {}

void ShowFireWorkEffect::build() {
    // The show closes itself when its last tick has passed.
    show_.lasting(static_cast<double>(std::max<int64_t>(ticks_, 0)) * TICK_SECONDS,
                  {.onEnd = [] { closePanel(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW); }});
    every(TICK_SECONDS, [this] {
        if (show_.secondsLeft() > 0) launch();
    });
}

void ShowFireWorkEffect::launch() {
    const Size screen = getContentSize();
    const int64_t bursts = Random::between(1, 2);
    for (int64_t i = 0; i < bursts; ++i) {
        const Vec2 at{static_cast<float>(Random::real(BURST_MARGIN, screen.width - BURST_MARGIN)),
                      static_cast<float>(Random::real(BURST_MARGIN, screen.height - BURST_MARGIN))};
        const int64_t kind = Random::between(0, BURST_KINDS - 1);
        // The kinds are drawn from 0 to 3 and the pictures are numbered from 1 to 4.
        auto& burst = ui::addChild(*this, ui::newSpr(fmt::format("#fireworks/yanhua{}.png", kind + 1)), at);
        burst.setScale(0.2f);
        burst.runAction(act::sequence(act::parallel(act::scaleTo(BURST_SECONDS, 1.2f), act::fadeOut(BURST_SECONDS)),
                                      act::removeSelf()));
    }
}
