/*
 * Describes one tower skill. Whether it is active and which floor unlocks it come with the open
 * request, while its name, icon, level and effect are read from the skill table.
 */
#include "features/instances/runeTower/InfiniteSkillView.h"

#include <fmt/format.h>

#include "tables/skillVO.h"
#include "ui/text/MultiLabel.h"

InfiniteSkillView::InfiniteSkillView(const OpenCloseRequest& request)
    : BasePanel({.style = 2, .closesOnOutsideTap = true}),
      skill_(optionsOf<EventType::OPEN_CLOSE_INFINITE_SKILL_VIEW>(request)) {}

void InfiniteSkillView::build() {
    // Placed before the lookup, so that the panel has its close button even for a skill without a
    // row.
    place("closeBtn2", ui::newYellow1Button("关闭", [this] { close(); }));
    const auto row = gameconfig::skillVO().find(skill_.sid);
    if (!row) return;
    setTitleTxt(row->name());
    setPicture("icon", fmt::format("icon/goods/{}.png", row->path()));
    place("level",
          ui::newConditionLabel("当前等级：", skill_.open ? fmt::format("{}级", row->level()) : "未激活", skill_.open));
    setHtml("effect", HtmlUtil::fromDesign(row->skill_desc()));

    // A floor without a row falls back to a general name for the tower.
    const auto floor = InfiniteTowerModel::getOneTowerConfig(skill_.unlockedBy);
    const std::string locked = fmt::format("无尽挑战通关{}激活", floor ? floor->rune_tower_name() : "侍从塔");
    setText("status", skill_.open ? "当前技能已激活" : locked, ui::metColor(skill_.open));
}
