/*
 * Builds the display pieces that the ladder's views share: a dan's block of emblem, name, numeral
 * and stars, the role's own reward column, the stretch to the screen, and a picture that may be
 * absent. newDanBlock() looks up the standing's row first, then either draws the top dan's single
 * star with a count or leaves the stars to addStars(), which asks arcPlace() for places on the
 * arc. Nothing is kept between calls.
 */
#include "features/crossEvents/ladder/LadderBadges.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/Stage.h"
#include "game/role/RoleModel.h"
#include "runtime/screen/VisibleRect.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/text/Labels.h"
#include "ui/windows/BaseLayer.h"

namespace {

constexpr Size BLOCK{240, 260};
constexpr Vec2 EMBLEM{120, 150}, NUMERAL{120, 58}, NAME{120, 24}, TOP_STAR{100, 250};
/// The row of stars stands under the name, clear of the level's numeral above it.
constexpr Vec2 ROW_START{120, -8};
constexpr float ARC_RADIUS = 104, ARC_FROM = 150, ARC_TO = 30, ROW_STEP = 26;
constexpr int FEWEST_ARC = 3, MOST_ARC = 5;
constexpr const char* LIT = "#common/5.png";
constexpr const char* UNLIT = "#common/6.png";

// Spreads the stars evenly from 150 down to 30 degrees, so from left to right over the emblem:
// three stars stand at 150, 90 and 30. It divides by slots - 1 and so needs at least two slots;
// the arc's lower limit of three sees to that.
Vec2 arcPlace(int slot, int slots) {
    const float degrees = ARC_FROM + (ARC_TO - ARC_FROM) * static_cast<float>(slot) / static_cast<float>(slots - 1);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return EMBLEM + Vec2(std::cos(radians), std::sin(radians)) * ARC_RADIUS;
}

void addStars(Node& block, const DanBlockOptions& options, int64_t slots) {
    const auto lit = options.standing.starNum;
    if (options.arc && (slots < FEWEST_ARC || slots > MOST_ARC)) {
        logWarning("no arc of {} stars", slots);
        return;
    }
    for (int slot = 0; slot < slots; ++slot) {
        // The row is centred on ROW_START: four stars stand at -39, -13, 13 and 39 from it. Unlike
        // the arc, it takes any number of them.
        const Vec2 at = options.arc ? arcPlace(slot, static_cast<int>(slots))
                                    : ROW_START + Vec2((slot - (slots - 1) / 2.0f) * ROW_STEP, 0);
        ui::addChild(block, ui::newSpr(slot < lit ? LIT : UNLIT), at);
    }
}

}  // namespace

std::unique_ptr<Node> newDanBlock(const DanBlockOptions& options) {
    auto block = ui::newNode(BLOCK);
    block->setScale(options.scale);
    const LadderStanding& standing = options.standing;
    const auto row = CrossQualifyingModel::getDanVOBy_dan_level(standing.dan, standing.danLevel);
    if (!row) return block;
    ui::addChild(*block, ui::newSpr(fmt::format("#{}/max_{}.png", options.folder, row->dan_pic())), EMBLEM);
    if (options.showName) ui::addChild(*block, ui::newLabel(row->dan_name(), 22, ui::color::yellow), NAME);
    if (standing.dan >= CrossQualifyingModel::TOP_DAN) {
        auto& star = ui::addChild(*block, ui::newSpr(LIT), TOP_STAR);
        star.setScale(0.5f);
        ui::addChild(*block, ui::newLabel("x" + std::to_string(standing.starNum), 22, ui::color::yellow),
                     TOP_STAR + Vec2(36, 0));
        // The top dan ends here, without a numeral, and its star count doesn't go by need_star().
        return block;
    }
    addStars(*block, options, row->need_star());
    ui::addChild(*block, ui::newSpr(fmt::format("#{}/{}.png", options.folder, row->dan_level_pic())), NUMERAL);
    return block;
}

ItemList rewardsForMyClass(const gameconfig::cross_rankmatch_rewardRow& row) {
    const int category = myRole().category();
    // Any category but 2 and 3 takes the first column.
    ItemList items = category == 2 ? row.reward2() : category == 3 ? row.reward3() : row.reward1();
    for (auto& item : items) {
        const auto goods = gameconfig::itemVO().find(item.typeid_);
        item.bind = goods && goods->bind();
    }
    return items;
}

void stretchOverTheScreen(Node& view) {
    view.setScale(VisibleRect::width() / Stage::DESIGN_SIZE.width, VisibleRect::height() / Stage::DESIGN_SIZE.height);
}

void setOwnPicture(BaseLayer& view, std::string_view element, std::string_view folder, std::string_view name) {
    if (const auto picture = ui::ownPicture(folder, name)) {
        view.setPicture(element, *picture).setVisible(true);
    } else if (Node* shown = view.find(element)) {
        shown->setVisible(false);
    }
}
