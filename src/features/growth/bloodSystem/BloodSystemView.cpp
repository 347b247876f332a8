/*
 * Draws the blood-line panel from the level reports. build sets placeholders, subscribes to
 * bloodInfo and asks for the level; each report then runs refresh, which rewrites the number, tier
 * picture, life, cost and next-level lines and leaves the moving picture to showTier. The raise
 * button just sends its request, and the panel changes when the next report comes.
 */
#include "features/growth/bloodSystem/BloodSystemView.h"

#include <array>

#include "base/Text.h"
#include "engine/SpriteFrameCache.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "proto/blood2.send.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr const char* TIER_EFFECT = "tierEffect";
constexpr const char* GREY_ANIMATION = "greyAnimation";
constexpr int GREY_FRAMES = 8;
constexpr float SECONDS_A_FRAME = 0.1f;
// In tier order, tier 1 at index 0. The first name is also the folder of the grey frames.
constexpr std::array<const char*, 7> TIER_NAMES = {"hyz", "zyz", "gwz", "tyzz", "myz", "swz", "fsz"};
// The parts of a MultiLabel count from 1, in the order in which build lists them.
enum BloodSystemViewPart { CAPTION = 1, BLOOD_SYSTEM_VIEW_VALUE = 2, TRAILER = 3 };

// Takes a tier from 1 to 7, the range tierOf gives; at() throws on anything else.
std::string tierPicture(int tier) {
    return fmt::format("#bloodSystem/{}.png", TIER_NAMES.at(tier - 1));
}

}  // namespace

void BloodSystemView::build() {
    setTitleLabel("#bloodSystem/title.png");
    place("life", ui::newMultiLabel({{"生命值：", ui::color::white}, {"+100", ui::color::green}}));
    place("next", ui::newMultiLabel({{"下级属性：", ui::color::white}, {"+12345", ui::color::green}, {"生命值"}}));
    place("cost", ui::newMultiLabel({{"强化消耗：", ui::color::white}, {"+28级血脉丹 * 1", ui::color::green}}));
    place("upBtn", ui::newRed1Button("#bloodSystem/btnlabel.png", send::m_blood2_up_tos)).kind(ButtonKind::Changes);
    showNumber(20);
    setPicture("tier", tierPicture(1));
    // Connected before the request goes out, so the answer can't arrive without a listener.
    BloodSystemModel::getInstance().bloodInfo.connect(*this, [this](const auto& info) { refresh(info); });
    send::m_blood2_info_tos();
}

void BloodSystemView::refresh(const BloodSystemModel::BloodInfo& info) {
    const int64_t level = info.newLevel;
    const int64_t category = myRole().category();
    // Level 0 is drawn as 1, while the life, cost and next-level lines still use the real level.
    showNumber(level == 0 ? 1 : level);
    setPicture("tier", tierPicture(BloodSystemModel::tierOf(level)));
    showTier(info);
    const auto row = BloodSystemModel::getCurrBloodInfo(level);
    get<MultiLabel>("life").setString("+" + text::number(row ? BloodSystemModel::lifeOf(*row, category) : 0),
                                      BLOOD_SYSTEM_VIEW_VALUE);
    // Looked up by the current level, whose row holds the price of leaving it. Without a row the
    // item is empty and the value is left blank.
    const config::Item cost = BloodSystemModel::getUpgradeNeedInfo(level);
    auto& costLine = get<MultiLabel>("cost");
    costLine.setString(cost ? GameUtil::getItemName(cost.typeid_) + "*" + text::number(cost.num) : "",
                       BLOOD_SYSTEM_VIEW_VALUE);
    const bool enough = BagModel::getInstance().getAllGoodsBy410(cost.typeid_) >= cost.num;
    costLine.setTextColor(enough ? ui::color::white : ui::color::red, BLOOD_SYSTEM_VIEW_VALUE);
    auto& next = get<MultiLabel>("next");
    if (const auto nextRow = BloodSystemModel::getNextBloodInfo(level)) {
        next.setString("+" + text::number(BloodSystemModel::lifeOf(*nextRow, category)), BLOOD_SYSTEM_VIEW_VALUE);
        // Written each time, because the branch below empties this part when there is no next
        // level.
        next.setString("生命值", TRAILER);
    } else {
        next.setString("暂无", BLOOD_SYSTEM_VIEW_VALUE);
        next.setString("", TRAILER);
    }
}

void BloodSystemView::showNumber(int64_t level) {
    place("number", ui::newLabelAtlas(text::number(level), {.picture = LEVEL_DIGITS, .cell = {47, 61}, .spacing = 6}));
}

// Level 0 shows the first tier's frames in grey; from level 1 the tier's effect runs, started anew only when the
// tier changes.
void BloodSystemView::showTier(const BloodSystemModel::BloodInfo& info) {
    // Taken away at every report, so a repeated level 0 doesn't stack a second one and level 1
    // doesn't keep the grey one under its effect.
    removeChildByName(GREY_ANIMATION);
    if (info.newLevel == 0) {
        removeChildByName(TIER_EFFECT);
        return showGreyAnimation();
    }
    const bool tierChanged = BloodSystemModel::tierOf(info.oldLevel) != BloodSystemModel::tierOf(info.newLevel);
    // Both halves are needed. From 0 to 1 the tier stays 1 but no effect exists yet, so one must
    // start; from 6 to 7 the running one is kept; from 5 to 6 the tier goes from 1 to 2 and it is
    // replaced.
    if (getChildByName(TIER_EFFECT) && !tierChanged) return;
    removeChildByName(TIER_EFFECT);
    const auto row = BloodSystemModel::getCurrBloodInfo(info.newLevel);
    // A level without a row, or a row that names no effect, leaves the panel with none, the old
    // one being gone by now.
    if (!row || row->phone_effect().empty()) return;
    const int tier = BloodSystemModel::tierOf(info.newLevel);
    // The layout holds one anchor per tier, so the effect of tier 3 stands at "anchor3".
    const Vec2 anchor = layout().getPosition("anchor" + std::to_string(tier), getContentSize());
    AnimationManager::showEffect(row->phone_effect(), *this,
                                 {.position = anchor, .loop = true, .action = row->phone_effect(), .dir = 0})
        .setName(TIER_EFFECT);
}

std::vector<std::string> BloodSystemView::greyFrames() {
    std::vector<std::string> frames;
    for (int frame = 0; frame < GREY_FRAMES; ++frame) {
        // Gives eight names, from "#bloodSystem/hyz/00000.png" to "#bloodSystem/hyz/00007.png".
        // The controller passes the same list when it sets up the panel's opening.
        frames.push_back(fmt::format("#bloodSystem/{}/{:05d}.png", TIER_NAMES.front(), frame));
    }
    return frames;
}

void BloodSystemView::showGreyAnimation() {
    std::vector<std::string> frames = greyFrames();
    // Frames the cache doesn't have are dropped. If none is left, an empty node takes the
    // animation's place, so a child of that name exists either way and the next report can remove
    // it.
    std::erase_if(frames,
                  [](const std::string& picture) { return !SpriteFrameCache::getInstance().hasPicture(picture); });
    auto animation =
        frames.empty() ? ui::newNode({0, 0}) : std::unique_ptr<Node>(ui::newAnimation(frames, SECONDS_A_FRAME));
    animation->setGrey(true);
    animation->setName(GREY_ANIMATION);
    ui::addChild(*this, std::move(animation), layout().getPosition("anchor1", getContentSize()));
}
