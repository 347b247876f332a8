/*
 * Describes one timed activity or daily dungeon from a Record that is filled once, in the
 * constructor, so that build and the two buttons need not know which table it came from. The
 * buttons exist only when the panel was opened to enter. They carry or walk the role to the NPC,
 * and then close this panel together with the activity hub.
 */
#include "features/activity/play/ActivityDetailView.h"

#include <cctype>

#include "base/Text.h"
#include "features/activity/play/ActivityPlayModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/util/Names.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/npcBaseVo.h"
#include "ui/lists/ScrollText.h"

namespace {

constexpr const char* SKY_BOXES = "天降宝箱";
constexpr int64_t SKY_BOXES_NPC = 10000218;
constexpr Size REWARDS_VIEW{675, 90};

// Joins the realm tier and the level: with both set, the tier's name is followed by "以上、50级";
// level 50 alone gives "50级"; with neither the text is empty, which isConditionMet takes as met.
std::string conditionOf(const ActivityPlayModel::ActivityRow& row) {
    std::string level = row.level() > 0 ? text::number(row.level()) + "级" : "";
    if (row.jingjie() > 0)
        return GameUtil::getFlyRaiseName(row.jingjie()) + "以上" + (level.empty() ? "" : "、" + level);
    return level;
}

void closeBoth() {
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW);
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
}

}  // namespace

// An id that is in neither table yields an empty record, so the panel opens with blank texts.
ActivityDetailView::Record ActivityDetailView::recordOf(const ActivityDetailOptions& options) {
    if (options._type == ActivityPlayModel::EVERYDAYFB) {
        const auto row = ActivityPlayModel::getEveryDayFBInfoByMapId(options.mapId);
        if (!row) return {};
        return {.name = row->FBName(),
                .condition = text::number(row->lv()) + "级",
                .time = "全天",
                .desc = row->desc(),
                .rewardIds = row->rewardsId(),
                .npcId = row->npcId()};
    }
    const auto row = ActivityPlayModel::getActivityInfoById(options.activityId);
    if (!row) return {};
    return {.name = row->actName(),
            .condition = conditionOf(*row),
            .time = row->cell("startTime").asText() + "-" + row->cell("endTime").asText(),
            .desc = row->desc(),
            .rewardIds = row->rewardsId(),
            .npcId = row->npcId(),
            .isSkyBoxes = row->actName() == SKY_BOXES};
}

// Reads the first run of digits as the level needed, so "80级" is met from level 80 on. A text
// without digits is met, and so is a number of more than 9 digits, which is not parsed.
bool ActivityDetailView::isConditionMet(const std::string& condition) {
    // The byte is taken as unsigned because isdigit is undefined for negative values, which the
    // bytes of Chinese text can be where char is signed.
    const auto digit = std::ranges::find_if(condition, [](unsigned char c) { return std::isdigit(c); });
    if (digit == condition.end()) return true;
    const auto end = std::find_if(digit, condition.end(), [](unsigned char c) { return !std::isdigit(c); });
    const std::string number(digit, end);
    return number.size() > 9 || myRole().level() >= std::stoll(number);
}

// record_ is made from options_, so options_ has to stay declared before it in the class.
ActivityDetailView::ActivityDetailView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}),
      options_(optionsOf<EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW>(request)),
      record_(recordOf(options_)) {}

void ActivityDetailView::build() {
    setTitleTxt("活 动 介 绍");
    setText("entrance", record_.name, ui::color::red);
    setText("condition", record_.condition, ui::metColor(isConditionMet(record_.condition)));
    setText("time", record_.time, ui::color::green);
    place("desc", ui::newScrollText(HtmlUtil::font(HtmlUtil::fromDesign(record_.desc), "#f7dba4", 21), {.width = 580}));
    place("rewards", ui::newRewardPreview(REWARDS_VIEW, {.gap = 10, .showNum = false}))
        .show(GameUtil::tableItems(record_.rewardIds));
    if (options_.state != ActivityDetailOptions::ENTER) return;
    // An activity that names no NPC is entered by its own icon or panel: no button here would lead anywhere.
    if (!record_.isSkyBoxes && !gameconfig::npcBaseVo().find(record_.npcId)) return;
    place("teleport", ui::newGreen1Button("传  送", [this] { teleport(); }));
    place("go", ui::newYellow1Button("前  往", [this] { walk(); }));
}

// The sky boxes have a fixed NPC and the role is only moved to its place, while other activities
// also open their NPC on arrival. Both panels close at once.
void ActivityDetailView::teleport() {
    if (record_.isSkyBoxes) {
        if (const auto npc = gameconfig::npcBaseVo().find(SKY_BOXES_NPC))
            SceneModule::startTransfer(npc->mapid(), npc->xpos(), npc->ypos(), SceneModule::TRANSFER_ORDINARY);
    } else {
        GameUtil::carryToNpcAndOpen(record_.npcId);
    }
    closeBoth();
}

void ActivityDetailView::walk() {
    if (!record_.isSkyBoxes) {
        GameUtil::findNpcAndOpen(record_.npcId);
        return closeBoth();
    }
    // The panels stay until the role arrives.
    if (const auto npc = gameconfig::npcBaseVo().find(SKY_BOXES_NPC))
        SkillModule::mapMove(npc->mapid(), npc->xpos(), npc->ypos(), ElementsManager::TYPE_NPC, closeBoth);
}
