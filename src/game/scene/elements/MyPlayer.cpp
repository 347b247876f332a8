/*
 * Moves the own role one cell at a time, led either by a found path or by a held direction.
 * nextStep picks the cell and sends it to the server in the same call; the cell hooks then record
 * it in lastCell, test for a portal and tell listeners. advance notices when a walk has ended and
 * runs its callback. The path is kept with the destination first, so steps are taken from its
 * back.
 */
#include "game/scene/elements/MyPlayer.h"

#include "base/Failure.h"
#include "config/MapGrid.h"
#include "engine/Sprite.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "proto/move.pb.h"
#include "proto/move.send.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Colors.h"

bool MyPlayer::canMove() const {
    return !isDead && !frozen && !isLockSelf && !dataGlobal().isCouldNotMove;
}

std::optional<std::vector<Cell>> MyPlayer::runToPoint(Cell target, WalkOptions options) {
    forceWay();
    SceneView& view = SceneView::getInstance();
    // A forced walk waits until whatever holds the role has ended.
    const bool forced = std::exchange(dataGlobal().bForceRunToPoint, false) && !isDead;
    // A forced walk skips canMove but still needs a grid. The flag is already used up by the
    // exchange above, so a failed attempt does not leave the next walk forced.
    if (!view.grid() || !(forced || canMove())) return std::nullopt;

    // When the role is already near enough, the path stays empty but the walk is still recorded,
    // so advance calls onArrive later and not from inside this call.
    if (getGridDistance(lastCell, target) > options.within) {
        const auto goal = view.grid()->nearestWalkable(target);
        auto way = goal ? view.findWay(lastCell, *goal) : std::nullopt;
        if (!way) return std::nullopt;
        const auto isNear = [&](Cell cell) { return getGridDistance(cell, target) <= options.within; };
        // The search runs from the first step towards the goal. With within = 2 and a straight way
        // whose steps lie 4, 3, 2, 1 and 0 cells from the target, it stops at the third, and the
        // two cells beyond are erased.
        const auto stop = std::find_if(way->rbegin(), way->rend(), isNear);
        if (stop != way->rend()) way->erase(way->begin(), std::next(stop).base());
        path_ = std::move(*way);
    }
    walk_ = std::move(options);
    return path_;
}

void MyPlayer::forceWay() {
    path_.clear();
    walk_.reset();
}

void MyPlayer::steer(std::optional<int> direction) {
    if (direction) forceWay();
    steering_ = direction;
}

void MyPlayer::resumeNormal() {
    forceWay();
    PlayerElement::resumeNormal();
}

void MyPlayer::toDie() {
    forceWay();
    PlayerElement::toDie();
}

void MyPlayer::placeAt(Cell cell) {
    PlayerElement::placeAt(cell);
    // Being put on a portal counts as standing on it already, so a steered role must step off and
    // on again to go through.
    onPortal_ = SceneView::getInstance().portalAt(cell) != nullptr;
    // Put back by the server, it finds its way anew.
    if (walk_ && !path_.empty()) {
        // The front is the destination after any shortening for `within`, so the new way needs no
        // second cut.
        if (auto way = SceneView::getInstance().findWay(cell, path_.front())) {
            path_ = std::move(*way);
        } else {
            forceWay();
        }
    }
}

std::optional<Cell> MyPlayer::steeredCell() const {
    const MapGrid* grid = SceneView::getInstance().grid();
    if (!grid) return std::nullopt;
    // Straight ahead is tried first, then one direction to either side, which makes the slide. A
    // diagonal step from (5,5) to (6,6) needs at least one of (6,5) and (5,6) to be walkable.
    for (const int turn : {0, 1, -1}) {
        const Cell to = getPosByDirAndDis(lastCell, *steering_ + turn);
        const bool squeezes = !grid->isWalkable({to.x, lastCell.y}) && !grid->isWalkable({lastCell.x, to.y});
        if (grid->isWalkable(to) && !squeezes) return to;
    }
    return std::nullopt;
}

std::optional<Actor::Step> MyPlayer::nextStep() {
    // These checks come before a cell is popped, so a role that is held up keeps its path and goes
    // on later.
    if (!isUnderWay() || !canMove() || isActing() || SceneModule::isChangingMap()) return std::nullopt;
    if (!gameGlobal().alreadyEnterGame) return std::nullopt;
    std::optional<Cell> to;
    if (steering_) {
        to = steeredCell();
        if (!to) face(*steering_);
    } else if (!path_.empty()) {
        to = path_.back();
        path_.pop_back();
    }
    if (!to) return std::nullopt;

    moxproto::p_pos step;
    step.set_tx(to->x);
    step.set_ty(to->y);
    // lastCell is still the cell being left; it changes in onLeaveCell.
    step.set_dir(getDiretionByGrid(lastCell, *to, dir));
    send::m_move_walk_tos(step);
    return Step{*to};
}

void MyPlayer::onLeaveCell(Cell) {
    lastCell = mdata.pos;
}

void MyPlayer::onCellReached() {
    checkPortal();
    dispatchEvent<EventType::NOTIFY_CHANGE_CELL>();
    sceneHooks().cellReached.emit(lastCell);
}

void MyPlayer::checkPortal() {
    const Portal* portal = SceneView::getInstance().portalAt(lastCell);
    // The exchange runs on every cell reached, steered or not, to keep onPortal_ current. A path
    // that merely crosses a portal is not caught by it, as the path is not empty there.
    const bool stepsIn = !std::exchange(onPortal_, portal != nullptr);
    const bool endsHere = walk_ && path_.empty() && walk_->within == 0;
    if (portal && (steering_ ? stepsIn : endsHere)) SceneModule::enterPortal(*portal);
}

void MyPlayer::advance(float dt) {
    // The joystick outranks a walk that something starts while it is held.
    if (steering_) forceWay();
    PlayerElement::advance(dt);
    // The path empties when its last step is handed out, not when that step is done, so the role
    // must also have stopped in the cell last told to the server.
    if (!walk_ || !path_.empty() || isWalkOrRun() || gridPosition() != lastCell) return;
    // Arrived: the walk ends before what it was to do there, which may start another.
    const auto onArrive = std::move(walk_->onArrive);
    walk_.reset();
    if (onArrive) guarded("arrival", onArrive);
}

void MyPlayer::addLightCircle(int kind) {
    constexpr int PLAYER_SEARCH = 1;
    constexpr float SECONDS = 0.6f, FULL_SCALE = 3.5f;
    auto& circle = addChild(Sprite::create("scene/lightCircle.png"), Z_GROUND);
    circle.setColor(kind == PLAYER_SEARCH ? ui::color::blue : ui::color::orange);
    circle.setScale(0.3f, 0.15f);
    circle.runAction(act::sequence(
        act::parallel(act::eased(Ease::Out, act::scaleTo(SECONDS, FULL_SCALE, FULL_SCALE / 2)), act::fadeOut(SECONDS)),
        act::removeSelf()));
}
