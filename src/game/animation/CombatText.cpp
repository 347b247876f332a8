/*
 * Shows the numbers and words that fly off a figure when it is hit. A hit becomes a Row, filled
 * from left to right with a lead picture, perhaps a critical multiplier, a sign and the number;
 * then it is centred over the target and given a flight that ends by removing it. The kind of hit,
 * its picture and its flags choose the digits, the height and the path. A singleton loads the
 * shared pictures once and hands out the places for blows that hit several times.
 */
#include "game/animation/CombatText.h"

#include <numbers>

#include "base/Containers.h"
#include "base/Log.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace AnimationManager {
namespace {

constexpr Size GLYPH{26, 30};
constexpr float BASE_RISE = 50;

enum class Drift { Plain, Left, Right };

NumberStyle monsterStyle() {
    return {"number/monster_jianxuenum.png", "#hwn/monster_jianxuefu.png", GLYPH};
}

class CombatText : public Singleton<CombatText> {
public:
    CombatText() {
        SpriteFrameCache::getInstance().addSpriteFrames("allPlist/hwn.plist");
        // Each pair gives four places, mirrored across both axes: 30 degrees at 170 gives about
        // 147 to either side and 85 up or down. With the single place at (0, 120) that makes 21.
        for (const auto& [degrees, radius] : {std::pair{0, 200}, {10, 200}, {20, 200}, {30, 170}, {40, 150}}) {
            const double angle = degrees * std::numbers::pi / 180;
            const double x = radius * std::cos(angle), y = radius * std::sin(angle);
            fan_.insert(fan_.end(), {{-x, y}, {x, y}, {-x, -y}, {x, -y}});
        }
        fan_.emplace_back(0, 120);
    }

    // The cursor is shared by all figures and wraps round, so the 22nd call gives the first place
    // again.
    Vec2 nextFanOffset() { return fan_[cursor_++ % fan_.size()]; }

private:
    std::vector<Vec2> fan_;
    size_t cursor_ = 0;
};

/// Pieces side by side, about the node's left middle.
class Row : public Node {
public:
    Row() {
        // The first call loads hwn.plist, which has to happen before pieces with "#hwn/" pictures
        // are created.
        CombatText::getInstance();
        setName("hurt");
    }

    // Places a piece relative to the present end of the row without making the row longer, so it
    // can also lie over an earlier piece.
    void put(std::unique_ptr<Node> piece, Vec2 offset) {
        piece->setAnchorPoint(anchor::LEFT);
        piece->setPosition(Vec2{length_, 0} + offset);
        addChild(std::move(piece));
    }
    void append(std::unique_ptr<Node> piece) {
        // The width is read first because the piece is given away in the next step.
        const float width = piece->getWidth();
        put(std::move(piece), {});
        length_ += width;
    }
    void appendPicture(const std::string& picture) {
        if (!picture.empty()) append(Sprite::create(picture));
    }
    void appendNumber(int64_t value, const NumberStyle& style) {
        append(DigitLabel::create(std::to_string(value), {style.charMap, style.glyph}));
    }
    // Needs the full length, so it comes after the last piece: a row 100 wide centred on x = 300
    // starts at 250.
    void centreOn(Vec2 point) { setPosition(point.x - length_ / 2, point.y); }

private:
    float length_ = 0;
};

bool isMonsterNumber(const HurtText& hit) {
    return hit.picture.empty() && hit.kind == HURT_MONSTER && !hit.straightUp;
}

// Only the plate counts towards the row's length. Once it is appended the end lies at its right
// edge, so subtracting its width puts the cross 16 and the digits 45 from its left edge.
void appendMultiplier(Row& row, int multiplier) {
    auto plate = Sprite::create("#hwn/di.png");
    const float width = plate->getWidth();
    row.append(std::move(plate));
    row.put(Sprite::create("#hwn/x.png"), {16 - width, -3});
    row.put(DigitLabel::create(std::to_string(multiplier), {"number/baojibeishu.png", {32, 39}}), {45 - width, 0});
}

void appendLead(Row& row, const HurtText& hit) {
    // A monster's minus sign takes the place of whichever picture comes first.
    const std::string tail = hit.style ? hit.style->tail : "";
    row.appendPicture(isMonsterNumber(hit) ? monsterStyle().tail : hit.prefix.empty() ? tail : hit.prefix);
    // Without a prefix the sign is already in place, and a multiplier is not shown.
    if (hit.prefix.empty()) return;
    if (hit.criticalMultiplier > 1) appendMultiplier(row, hit.criticalMultiplier);
    row.appendPicture(tail);
}

// An empty result means no number at all: for the word-only kinds, and for other hits that bring
// no style.
std::optional<NumberStyle> numberStyleOf(const HurtText& hit) {
    if (isMonsterNumber(hit)) return monsterStyle();
    if (hit.kind == HURT_GOD_OF_WAR) return NumberStyle{"number/godofwar_num.png", "", GLYPH};
    return isOneOf(hit.kind, {HURT_WORD_ONLY, HURT_WORD_ONLY_2}) ? std::nullopt : hit.style;
}

// A picture, a straight flight or several hits rule out drifting, whatever the kind. The two kinds
// made for drifting also need a style.
Drift driftOf(const HurtText& hit) {
    if (!hit.picture.empty() || hit.straightUp || hit.hits > 1) return Drift::Plain;
    if (hit.kind == HURT_MONSTER || (hit.style && hit.kind == HURT_DRIFT_RIGHT)) return Drift::Right;
    if (hit.kind == HURT_GOD_OF_WAR || (hit.style && hit.kind == HURT_DRIFT_LEFT)) return Drift::Left;
    return Drift::Plain;
}

// The raised kind starts 100 above the position and the high kinds 110, both ignoring `extraRise`;
// the rest start at 50 plus it.
float riseOf(const HurtText& hit) {
    if (hit.kind == HURT_RAISED) return BASE_RISE + 50;
    return BASE_RISE + (isOneOf(hit.kind, {HURT_HIGH, HURT_HIGH_2}) ? 60 : hit.extraRise);
}

Action flightOf(const HurtText& hit, Vec2 fanOffset) {
    if (const Drift drift = driftOf(hit); drift != Drift::Plain) {
        const float side = drift == Drift::Right ? 1 : -1;
        return act::sequence(act::moveBy(0.2f, {95 * side, 75}), act::delay(0.1f), act::fadeOut(0.2f),
                             act::moveBy(0.2f, {30 * side, -40}), act::removeSelf());
    }
    // Straight up wins over the fan, and the fan over the direction. The mask keeps the index
    // within the eight entries: 9 reads entry 1, and -1 reads entry 7.
    const Vec2 offset = hit.straightUp ? DIRECTION_OFFSET[0] : hit.hits > 1 ? fanOffset : DIRECTION_OFFSET[hit.dir & 7];
    return act::sequence(act::moveBy(0.3f, offset), act::fadeOut(0.3f), act::removeSelf());
}

}  // namespace

NumberStyle roleHurtStyle() {
    return {"number/role_jianxuenum.png", "#hwn/role_jianxuefu.png", GLYPH};
}
NumberStyle healStyle() {
    return {"number/jiaxuenum.png", "#hwn/jiaxuefu.png", GLYPH};
}
NumberStyle blowStyle() {
    return monsterStyle();
}
NumberStyle criticalStyle() {
    return {"number/baojinum.png", "#hwn/baojifu.png", {32, 39}};
}

Node& showHurtEffect(Node& parent, const HurtText& hit) {
    auto& row = parent.add<Row>();
    appendLead(row, hit);
    if (!hit.picture.empty()) {
        row.appendPicture(hit.picture);
    } else if (const auto style = numberStyleOf(hit)) {
        row.appendNumber(hit.value, *style);
    }
    row.centreOn(hit.position + Vec2{0, riseOf(hit)});
    // The fan moves on with every hit shown here, even one that does not use its place.
    row.runAction(flightOf(hit, CombatText::getInstance().nextFanOffset()));
    return row;
}

Node& showHurtHpEffectByDir(int64_t value, Node& parent, Vec2 position, int dir) {
    constexpr Vec2 OFFSETS[] = {{100, 150}, {100, 150}, {100, 0}, {100, -150}, {0, -150}, {-100, -150}};
    // Directions outside 0 to 5 share the path up and to the left.
    const Vec2 offset = dir >= 0 && dir < std::ssize(OFFSETS) ? OFFSETS[dir] : Vec2{-100, 150};
    auto& row = parent.add<Row>();
    row.appendPicture(monsterStyle().tail);
    row.appendNumber(value, monsterStyle());
    row.centreOn(position + Vec2{0, 80});
    row.runAction(act::sequence(act::moveBy(0.5f, offset), act::fadeOut(0.5f), act::removeSelf()));
    return row;
}

void showSkillWordEffect(const std::string& word, Node& parent, Vec2 position) {
    const std::string picture = "skill/" + word + ".png";
    // A word without a picture is only logged, and nothing is added to the parent.
    if (!SpriteFrameCache::getInstance().hasPicture(picture)) return gprint("anim is nil,{}", picture);
    auto& sprite = parent.add<Sprite>(picture);
    sprite.setPosition(position);
    sprite.setScale(0.1f);
    sprite.runAction(
        act::sequence(act::scaleTo(0.5f, 1.2f), act::moveBy(0.6f, {200, 0}), act::fadeOut(1), act::removeSelf()));
}

}  // namespace AnimationManager
