/*
 * Draws one item cell, follows its item's record while on screen, and turns touches into presses,
 * taps and drags. A full redraw goes through `createAndRemove`, while `goodsModelHandler` settles
 * for the count or the marks where that is enough. `onEnter` subscribes and `onExit` unsubscribes,
 * and `drawn_` tells on return whether a redraw is due. A touch starts in `press` and ends in
 * `endPress`, either directly when cancelled or through `release`, which then reports a drop or a
 * tap. The glow helpers serve both the drawing and `GoodsGlows`, so that what is read ahead is
 * what gets shown.
 */
#include "game/widgets/goods/GoodsItem.h"

#include <fmt/format.h>

#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/IdleWork.h"
#include "engine/Stage.h"
#include "game/animation/AnimationDescriptor.h"
#include "game/animation/Effects.h"
#include "game/items/ItemEvents.h"
#include "game/util/Names.h"
#include "game/util/Numbers.h"
#include "game/widgets/goods/GoodsGlows.h"
#include "game/widgets/goods/GoodsMarks.h"
#include "game/widgets/tip/GoodsTip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "ui/basics/Nodes.h"
#include "ui/text/Labels.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// The order within the cell, from the picture up to a cover over marks and count. `Z_DRAGGED`
// alone counts in the top layer, where the dragged picture hangs.
enum Layer { Z_PICTURE = 2, GOODS_ITEM_Z_GLOW = 4, Z_MARKS = 5, Z_COUNT = 6, Z_COVER = 10, Z_DRAGGED = 1000 };
enum ActionTag { TAG_DRAG_START = 2010, TAG_PRESS };

constexpr Vec2 MIDDLE{GoodsItem::SIZE / 2, GoodsItem::SIZE / 2};
// `PRESS_SECONDS` is both the length of the shrinking and the hold after which a drag starts.
constexpr float PRESS_SECONDS = 0.2f, PRESSED_SCALE = 0.8f;
// Distances the finger may stray from where it came down: up to 50 a hold still becomes a drag, up
// to 25 a release still counts as a tap. Steps shorter than 5 are not followed.
constexpr float HOLD_SLACK = 50, TAP_SLACK = 25, LEAST_MOVE = 5;
/// The count keeps this far from the icon's sides, and this far from a mark beside it.
constexpr float COUNT_MARGIN = 6, COUNT_GAP = 3;
constexpr int64_t LAST_FRAME = 10, LAST_GRADE_OF_FIRST_SHEET = 18;
/// The glows' effects: the grades up to `LAST_GRADE_OF_FIRST_SHEET`, and those above.
constexpr const char* GLOWS[] = {"itemsColor", "itemsColor2"};

// 999999 is written out in digits; from 1000000 on the number goes through `numToOther`.
std::string countText(int64_t count) {
    return count >= 1'000'000 ? GameUtil::numToOther(count) : text::number(count);
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The effects that `addGlow` shows round its own glow, each whether it blends by adding.
std::vector<std::pair<std::string, bool>> ownEffects(const GoodsModel& goods) {
    // An entry reads "flag#effect": "1#abc" gives abc blended by adding, and another flag gives it
    // without. Entries that do not split into exactly two fields are skipped.
    std::vector<std::pair<std::string, bool>> effects;
    for (const std::string& entry : goods.itemConfig().itemeff()) {
        if (const auto fields = text::split(entry, "#"); fields.size() == 2)
            effects.emplace_back(fields[1], fields[0] == "1");
    }
    return effects;
}

// An index into `GLOWS`: grade 18 gives 0, grade 19 gives 1.
size_t glowOf(int64_t grade) {
    return grade <= LAST_GRADE_OF_FIRST_SHEET ? 0 : 1;
}

// The grade picks both the effect and the action within it, so grade 5 plays "color5" of
// `itemsColor`. The item's own effects come on top of that, at a height of their own.
void addGlow(Node& parent, const GoodsModel& goods, int64_t grade) {
    AnimationManager::showEffect(
        GLOWS[glowOf(grade)], parent,
        {.position = {MIDDLE.x, 0}, .action = "color" + text::number(grade), .needblend = true});
    for (const auto& [effect, blends] : ownEffects(goods))
        AnimationManager::showEffect(effect, parent, {.position = {MIDDLE.x, 42}, .needblend = blends});
}

/// The grade whose glow a cell shows, or none.
std::optional<int64_t> glowingGrade(const GoodsModel& goods, bool notShowEff) {
    if (goods.typeId() == 0) return std::nullopt;
    // A colour of 0 counts as grade 1, which has no glow. `refreshQualityFrame` clamps in the same
    // way, so frame and glow agree on the grade.
    const int64_t grade = std::max<int64_t>(goods.itemConfig().color(), 1);
    if (notShowEff || grade == 1 || goods.isBroken()) return std::nullopt;
    return grade;
}

/// Reads the glows' descriptions in spare time, once a client, and holds them: nearly every panel that shows goods
/// draws one, and each is larger than what is kept of the descriptions that nothing holds.
class GlowsAhead : public Singleton<GlowsAhead>, public Owner {
public:
    void start() {
        // Later calls return here, so the idle work is queued once however many panels ask.
        if (std::exchange(started_, true)) return;
        IdleWork::add(*this, [this] {
            read(next_);
            // True asks for another step: the first step reads sheet 0 and returns true, the
            // second reads sheet 1 and returns false.
            return ++next_ < std::size(GLOWS);
        });
    }
    /// At once, for a panel's cell about to show it.
    void read(size_t glow) {
        // `readFor` may have read this sheet before the idle step reaches it, or the other way
        // round; the second one finds it held and does nothing.
        if (!held_[glow]) held_[glow] = AnimationManager::descriptorOf(AnimationManager::TYPE_EFFECT, GLOWS[glow]);
    }

private:
    bool started_ = false;
    size_t next_ = 0;
    std::shared_ptr<const AnimationDescriptor> held_[std::size(GLOWS)];
};

}  // namespace

void GoodsGlows::readAhead() {
    GlowsAhead::getInstance().start();
}

void GoodsGlows::readFor(const GoodsModel& goods) {
    // Cells that hide their effects are not known here, so the goods are taken as glowing if their
    // grade and state allow it.
    const auto grade = glowingGrade(goods, false);
    if (!grade) return;
    GlowsAhead::getInstance().read(glowOf(*grade));
    for (const auto& each : ownEffects(goods))
        AnimationManager::descriptorOf(AnimationManager::TYPE_EFFECT, each.first);
}

void GoodsItem::declareShownGrey() {
    // The plain background and the one that several panels give their cells.
    for (const char* background : {"#common/goodsBj.png", "#common/goodsBj2.png"})
        PanelsAhead::showsSharedGrey(background);
    // Both ends count: frames 1 to 10, the same range to which `refreshQualityFrame` limits its
    // index.
    for (int64_t frame = 1; frame <= LAST_FRAME; ++frame)
        PanelsAhead::showsSharedGrey(fmt::format("#common/itemBg{}.png", frame));
}

// `options_` has to stay declared before the sprites, as `bg_` reads its background path from it.
// A null model becomes an empty one, so `model_` can be used everywhere without a check.
GoodsItem::GoodsItem(GoodsPtr model, GoodsItemOptions options)
    : Node({SIZE, SIZE}),
      options_(std::move(options)),
      model_(model ? std::move(model) : GoodsModel::create()),
      bg_(ui::addCentered(*this, ui::newSpr(options_.bgImgPath))),
      frame_(ui::addCentered(bg_, ui::newSpr(""))),
      img_(ui::addCentered(*this, ui::newSpr(""), Z_PICTURE)) {
    setAnchorPoint(anchor::CENTER);
    setScale(options_.scale);
    bg_.setVisible(!options_.ishidebg);
}

void GoodsItem::build() {
    setTouchHandler({.began = [this](const Touch& touch) { return press(touch); },
                     .moved = [this](const Touch& touch) { moveFinger(touch); },
                     .ended = [this](const Touch& touch) { release(touch); },
                     .cancelled = [this](const Touch&) { endPress(); },
                     .swallow = false});
    // The first drawing waits until here because it calls virtual methods, which in the
    // constructor would not reach a subclass's overrides.
    createAndRemove();
}

void GoodsItem::onEnter() {
    // Changes made while the cell was off screen were not heard, so the record is compared with
    // the one last drawn. This comes before `follow`, which only reports what changes from then
    // on.
    if (drawn_ != model_->record()) createAndRemove();
    follow();
}

void GoodsItem::onExit() {
    following_.reset();
    // The dragged picture hangs in the top layer, not in this cell, so it would stay there if the
    // cell left the screen in mid-drag.
    ui::removeSelf(dragged_);
}

void GoodsItem::follow() {
    // A tap opens its tip: that tip's first frame is prepared while the cell is shown.
    if (options_.clickEnable && !options_.clickCallback) GoodsTip::prepareAhead(*this, model_);
    following_ = model_->recordChanged.subscribe([this](const GoodsRecord& now, const GoodsRecord& before, bool force) {
        // Noted before the handlers run, so that the next `onEnter` does not draw this record a
        // second time.
        drawn_ = model_->record();
        if (onRecordChange_) onRecordChange_();
        goodsModelHandler(now, before, force);
    });
}

void GoodsItem::setModel(GoodsPtr model) {
    if (!model) return;
    // A press may still be shrinking the cell or letting it grow back. The animation is stopped
    // first and the resting scale is then set at once, so that the new item does not start out
    // shrunken.
    stopActionByTag(TAG_PRESS);
    if (const auto rest = std::exchange(restScale_, std::nullopt)) setScale(*rest);
    model_ = std::move(model);
    createAndRemove();
    // Off screen no subscription is taken; `onEnter` does that. On screen the assignment in
    // `follow` replaces the subscription to the former model.
    if (isOnScreen()) follow();
}

void GoodsItem::goodsModelHandler(const GoodsRecord& now, const GoodsRecord& before, bool force) {
    // The fields whose change calls for a full redraw. A field that begins to affect picture,
    // frame or glow belongs in this tuple, or cells on screen will keep their old look.
    const auto look = [](const GoodsRecord& record) {
        return std::tuple(record.typeid_, record.id, record.reinforce_result, record.fengling.level, record.end_time);
    };
    if (look(now) != look(before)) return createAndRemove();
    if (options_.isShowNum && (now.num != before.num || force)) refreshCount();
    // When both arguments are the very same record, comparing them can show no difference, so the
    // marks are redrawn in any case.
    if (now.ronglian != before.ronglian || &now == &before) refreshMarks();
}

void GoodsItem::createAndRemove() {
    drawn_ = model_->record();
    // The picture has to be set first: `refreshCount` and `refreshMarks` both test whether it is
    // empty. The marks come last and fit the count again, now to the new lock.
    img_.setPicture(getImgPath());
    img_.setPosition(MIDDLE);
    setGrey(GoodsMarks::isExpired(*model_));
    refreshCount();
    refreshQualityFrame();
    refreshMarks();
}

void GoodsItem::refreshQualityFrame() {
    // Removed before any return below, so that an emptied cell or a grade without glow keeps no
    // old effect.
    ui::removeSelf(effects_);
    frame_.setVisible(model_->typeId() != 0);
    if (model_->typeId() == 0) return;

    const int64_t grade = std::max<int64_t>(model_->itemConfig().color(), 1);
    frame_.setPicture(fmt::format("#common/itemBg{}.png", std::min(GameUtil::getIndexByItemColor(grade), LAST_FRAME)));
    const auto glowing = glowingGrade(*model_, options_.notShowEff);
    if (!glowing) return;
    effects_ = addChild(Node::create(), GOODS_ITEM_Z_GLOW);
    addGlow(*effects_, *model_, *glowing);
}

void GoodsItem::refreshMarks() {
    ui::removeSelf(marks_);
    // A subclass whose `getImgPath` returns an empty string thereby gets neither marks nor count.
    if (model_->hasConfig() && !img_.getPicture().empty()) {
        marks_ = addChild(Node::create(), Z_MARKS);
        GoodsMarks::addAll(*marks_, *model_, forceShowCategory_);
    }
    fitCount();
}

void GoodsItem::refreshCount() {
    // By default a count of 0 or 1 is left out; with `ignoreZero` it is shown, as long as there is
    // a picture.
    if (options_.isShowNum && !img_.getPicture().empty() && (model_->num() > 1 || options_.ignoreZero)) {
        setNumText(countText(model_->num()));
    } else {
        ui::removeSelf(numLabel_);
    }
}

// Lasts until the next `refreshCount`, which puts the record's number back or removes the label.
void GoodsItem::setItemNum(int64_t count) {
    if (options_.isShowNum) setNumText(countText(count));
}

std::unique_ptr<Node> GoodsItem::newCountAside(int64_t count) {
    return ui::newStrokeLabel(countText(count), COUNT_SIZE);
}

void GoodsItem::setNumText(const std::string& text, Color color) {
    // Made on first use and anchored at its bottom right, so a longer text grows to the left,
    // towards the lock.
    if (!numLabel_)
        numLabel_ = ui::addChild(*this, ui::newStrokeLabel("", COUNT_SIZE), {SIZE - COUNT_MARGIN, 3},
                                 anchor::BOTTOM_RIGHT, Z_COUNT);
    numLabel_->setName(COUNT_TAG);
    numLabel_->setString(text);
    numLabel_->setTextColor(color);
    fitCount();
}

void GoodsItem::fitCount() {
    if (!numLabel_) return;
    float left = COUNT_MARGIN;
    // The bind lock stands in the other bottom corner: a long count ends short of it.
    // Marks just removed are freed at the end of the frame.
    if (const Node* lock = marks_ && marks_->getParent() ? marks_->getChildByName(GoodsMarks::LOCK_TAG) : nullptr)
        left = std::max(left, lock->getBoundingBox().right() + COUNT_GAP);
    // Without a lock the room is 80 - 6 - 6 = 68. With a lock that ends at 25, the count starts at
    // 28 and has 80 - 6 - 28 = 46.
    ui::shrinkToFit(*numLabel_, SIZE - COUNT_MARGIN - left);
}

std::string GoodsItem::formatNum(int64_t number) {
    constexpr int64_t WAN = 10'000;
    if (number < WAN || number % WAN == 0) return GameUtil::numToOther(number);
    // The remainder is padded to four digits, so 10050 gives "1.0050" and then "1.005万". It is not
    // zero here, so the trimming of zeros stops behind the point.
    std::string digits = fmt::format("{}.{:04}", number / WAN, number % WAN);
    return digits.erase(digits.find_last_not_of('0') + 1) + "万";
}

void GoodsItem::setClickEnable(bool enabled, bool alsoGrey) {
    options_.clickEnable = enabled;
    if (alsoGrey) img_.setGrey(!enabled);
}

void GoodsItem::setNotShowEff(bool hidden) {
    // Rebuilds frame and glow only when the setting really changes, so a repeated call does not
    // restart the effect.
    if (std::exchange(options_.notShowEff, hidden) != hidden) refreshQualityFrame();
}

void GoodsItem::setGrey(bool grey) {
    img_.setGrey(grey);
    bg_.setGrey(grey);
}

void GoodsItem::forceShowCategory() {
    forceShowCategory_ = true;
    refreshMarks();
}

void GoodsItem::showBadge(const char* name, bool shown, std::string_view picture, Vec2 position, int zOrder) {
    // Removed even when it is to be shown, so repeated calls leave one badge and a new picture
    // replaces the old.
    removeChildByName(name);
    if (shown) ui::addChild(*this, ui::newSpr(picture), position, anchor::CENTER, zOrder).setName(name);
}

void GoodsItem::showUpRocket(bool shown) {
    // At the middle of the right side, where only the flag of another class stands, which never beats what is worn:
    // the count stands at the bottom right corner, the marks at the others.
    showBadge("upImg", shown, "#common/dpsup.png", {64, 40}, Z_COUNT);
}

void GoodsItem::showSelectEff(bool shown) {
    showBadge("selectEff", shown, "#common/goodsBjSelected2.png", MIDDLE, GOODS_ITEM_Z_GLOW);
}

void GoodsItem::showSelGoodItemSpr(bool shown, std::string_view picture) {
    showBadge("selGoodItemSpr", shown, picture, MIDDLE, Z_COVER);
}

void GoodsItem::removeMoyinSpr() {
    // Holds until the marks are next redrawn, which adds the tag again if the goods still earn it.
    if (marks_) marks_->removeChildByName(GoodsMarks::WORN_TAG);
}

bool GoodsItem::press(const Touch& touch) {
    // Refusing the touch here also rules out dragging, whatever `dragEnable` says.
    if (!options_.clickEnable) return false;
    pressedAt_ = finger_ = touch.location;
    if (!options_.notRunScale) {
        // A second press may come while the cell is still growing back. The scale kept from the
        // first press is used then: a cell of scale 1 caught at 0.9 still shrinks to 0.8 and
        // returns to 1.
        restScale_ = restScale_.value_or(getScale());
        stopActionByTag(TAG_PRESS);
        runAction(act::scaleTo(PRESS_SECONDS, *restScale_ * PRESSED_SCALE), TAG_PRESS);
    }
    if (options_.dragEnable)
        runAfter(
            PRESS_SECONDS, [this] { startDrag(); }, TAG_DRAG_START);
    if (onPress_) onPress_(true);
    return true;
}

void GoodsItem::startDrag() {
    if (dragged_ || model_->typeId() == 0 || distance(finger_, pressedAt_) > HOLD_SLACK) return;
    Node& layer = LayerManager::topLayer();
    // `finger_` is in screen coordinates and is converted to those of the top layer, as in
    // `moveFinger`.
    dragged_ = ui::addChild(layer, ui::newSpr(model_->getImgPath()), layer.convertToNodeSpace(finger_), anchor::CENTER,
                            Z_DRAGGED);
    dragged_->setScale(1.1f);
    img_.setOpacity(100);
    // From here on the finger moves the item, not the list that it lies in.
    Stage::getInstance().captureTouch(*this);
}

void GoodsItem::moveFinger(const Touch& touch) {
    // Measured from the last accepted point, not from the last event, so slow movement adds up and
    // is followed in the end.
    if (distance(touch.location, finger_) < LEAST_MOVE) return;
    finger_ = touch.location;
    if (dragged_) dragged_->setPosition(LayerManager::topLayer().convertToNodeSpace(finger_));
}

bool GoodsItem::endPress() {
    // A finger lifted before the hold is over must not start a drag afterwards.
    stopActionByTag(TAG_DRAG_START);
    if (restScale_) {
        stopActionByTag(TAG_PRESS);
        // `restScale_` is cleared only when the cell is back at its size, as a press or a new
        // model in between still needs it.
        runAction(act::sequence(act::scaleTo(PRESS_SECONDS, *restScale_), act::call([this] { restScale_.reset(); })),
                  TAG_PRESS);
    }
    // Read before the picture is removed, since the handle is what tells that a drag was running.
    const bool wasDragging = static_cast<bool>(dragged_);
    ui::removeSelf(dragged_);
    img_.setOpacity(255);
    if (onPress_) onPress_(false);
    return wasDragging;
}

void GoodsItem::release(const Touch& touch) {
    if (endPress()) {
        dispatchEvent<EventType::GOODS_ITEM_RELEASE_EVENT>({touch.location, model_});
    } else if (distance(touch.location, pressedAt_) <= TAP_SLACK) {
        clickedHandler();
    }
}

void GoodsItem::clickedHandler() {
    // Copies, as the callback may give the icon another model or callback.
    const GoodsPtr model = model_;
    // A callback hears taps on an empty cell too; the tip opens only for a real item.
    if (const auto callback = options_.clickCallback) return callback(model);
    if (model->typeId() != 0) GoodsTip::showGoodsTip(model, {.hideButtons = true, .noCompare = true, .opener = this});
}
