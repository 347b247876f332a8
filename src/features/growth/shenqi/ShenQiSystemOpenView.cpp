/*
 * Plays queued shows one at a time. `build` starts the first, `flyToEnd` animates its centrepiece,
 * and the last step of that animation calls `finishShow`, which answers the caller and goes on to
 * `playNext` until the queue is empty and the panel closes. The running show lives in `playing_`,
 * apart from `waiting_`, so that both a normal end and the destructor can find its callback.
 * Whichever comes first takes the callback out, which keeps it from running twice.
 */
#include "features/growth/shenqi/ShenQiSystemOpenView.h"

#include "engine/Action.h"
#include "features/growth/shenqi/ShenQiController.h"
#include "runtime/events/Dispatcher.h"
#include "tables/children_quality.h"
#include "tables/skillVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/text/Labels.h"

namespace {

// A show lasts 0.45 + 0.85 + 0.6 = 1.9 seconds from appearing to its callback.
constexpr float APPEAR_SECONDS = 0.45f, HOLD_SECONDS = 0.85f, FLY_SECONDS = 0.6f, END_SCALE = 0.4f;
constexpr float RAYS_TURN_SECONDS = 6;
constexpr uint8_t SHEN_QI_SYSTEM_OPEN_VIEW_VEIL_ALPHA = 110;

ShenQiSystemOpenView::Show showOf(const OpenCloseRequest& request) {
    return {request.type.value_or(0), optionsOf<EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW>(request)};
}

}  // namespace

ShenQiSystemOpenView::ShenQiSystemOpenView(const OpenCloseRequest& request) : BaseLayer({.swallow = false}) {
    // The first request takes the same queue as later ones; nothing plays until `build` runs.
    enqueue(request);
}

// A show cut short still tells its caller; when the whole client is torn down, nobody is left to tell.
ShenQiSystemOpenView::~ShenQiSystemOpenView() {
    if (!ShenQiController::existing()) return;
    // The interrupted show goes back to the front, so one loop answers it first and then the
    // waiting ones in their order. A finished show has already been cleared from `playing_` and is
    // not told again.
    if (playing_) waiting_.push_front(std::move(*playing_));
    for (Show& show : waiting_) {
        if (show.options.endCallback) std::exchange(show.options.endCallback, {})();
    }
}

// An unlock needs no row, since `playUnlock` can do without the skill's name. A grade does, since
// `playGrade` reads its row unconditionally.
bool ShenQiSystemOpenView::canPlay(const OpenCloseRequest& request) {
    switch (request.type.value_or(0)) {
        case SHOW_SKILL_UNLOCK: return true;
        case SHOW_HIGH_GRADE: {
            const int64_t grade = optionsOf<EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW>(request).zizhi;
            return gameconfig::children_quality().find(grade).has_value();
        }
        default: return false;
    }
}

void ShenQiSystemOpenView::enqueue(const OpenCloseRequest& request) {
    waiting_.push_back(showOf(request));
}

void ShenQiSystemOpenView::build() {
    // A veil over the whole screen, however wide, so that the show reads over a busy map.
    ui::dimScreenBehind(*this, SHEN_QI_SYSTEM_OPEN_VIEW_VEIL_ALPHA);
    playNext();
}

void ShenQiSystemOpenView::playNext() {
    // Clears the previous show's nodes by name; the names must match those given to `place`.
    // Removing the rays also ends their endless turning.
    removeChildByName("piece");
    removeChildByName("title");
    removeChildByName("rays");
    if (waiting_.empty()) return closePanel(EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW);
    playing_ = std::move(waiting_.front());
    waiting_.pop_front();
    auto& rays = place("rays", ui::newSpr("#shenqi/rays.png"));
    rays.runAction(act::repeatForever(act::rotateBy(RAYS_TURN_SECONDS, 360)));
    if (playing_->type == SHOW_SKILL_UNLOCK)
        playUnlock(playing_->options);
    else
        playGrade(playing_->options);
}

void ShenQiSystemOpenView::playUnlock(const ShenQiShowOptions& options) {
    place("title", ui::newSpr("#shenqi/title_unlock.png"));
    auto& piece = place("piece", ui::newNode({120, 150}));
    ui::addChild(piece, ui::newSpr("#shenqi/skill.png"), {60, 90});
    // An unknown skill still flies and still answers its caller, only without a name under the
    // icon.
    if (const auto skill = gameconfig::skillVO().find(options.skillId))
        ui::addChild(piece, ui::newStrokeLabel(skill->name(), 22, ui::color::yellow), {60, 12});
    flyToEnd(piece, options.endPoint);
}

void ShenQiSystemOpenView::playGrade(const ShenQiShowOptions& options) {
    // `canPlay` has confirmed this row before the request was queued.
    const auto& grade = gameconfig::children_quality().at(options.zizhi);
    place("title", ui::newSpr("#shenqi/title_grade.png"));
    auto& piece = place("piece", ui::newNode({200, 150}));
    ui::addChild(piece, ui::newSpr("#shenqi/grade.png"), {100, 90});
    ui::addChild(piece, ui::newStrokeLabel(grade.name() + "资质", 30, ui::goodsColor(grade.color())), {100, 12});
    flyToEnd(piece, options.endPoint);
}

void ShenQiSystemOpenView::flyToEnd(Node& piece, Vec2 endPoint) {
    // The end point comes in screen coordinates, while the piece moves in this layer's own.
    const Vec2 end = getParent() ? convertToNodeSpace(endPoint) : endPoint;
    piece.setScale(0);
    // The title waits 0.45 + 0.85 = 1.3 seconds and then fades for 0.6, exactly while the piece
    // flies and shrinks.
    piece.runAction(act::sequence(
        act::eased(Ease::BackOut, act::scaleTo(APPEAR_SECONDS, 1)), act::delay(HOLD_SECONDS),
        act::parallel(act::eased(Ease::SineIn, act::moveTo(FLY_SECONDS, end)), act::scaleTo(FLY_SECONDS, END_SCALE)),
        act::call([this] { finishShow(); })));
    get("title").runAction(act::sequence(act::delay(APPEAR_SECONDS + HOLD_SECONDS), act::fadeOut(FLY_SECONDS)));
}

void ShenQiSystemOpenView::finishShow() {
    if (!playing_) return;
    // The callback is taken out and `playing_` cleared before it runs, so a destructor that runs
    // later finds nothing of this show left to answer.
    auto done = std::exchange(playing_->options.endCallback, {});
    playing_.reset();
    if (done) done();
    playNext();
}
