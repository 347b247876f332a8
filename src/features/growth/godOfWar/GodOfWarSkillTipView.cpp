/*
 * Fills the skill box from the skill's row, choosing the level text, its colour and the learning
 * hint by whether the pet holds the skill; an id without a row places nothing.
 */
#include "features/growth/godOfWar/GodOfWarSkillTipView.h"

#include "base/Text.h"
#include "tables/skillVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/text/Labels.h"

void GodOfWarSkillTipView::build() {
    const auto skill = gameconfig::skillVO().find(skillId_);
    if (!skill) return;
    place("name", ui::newStrokeLabel(skill->name(), 30, ui::color::yellow));
    // A path that is not a plain name gives no icon; the texts still follow.
    if (ui::isPlainName(skill->path())) setPicture("icon", "icon/goods/" + skill->path() + ".png");
    setText("skillLevel", std::string("当前等级：") + (isHasSkillId_ ? "已激活" : "未激活"),
            isHasSkillId_ ? ui::color::green : ui::color::red);
    setText("distance", "使用距离：" + text::number(skill->distance()) + "步");
    setText("descTitle", "技能描述：");
    setHtml("desc", HtmlUtil::fromDesign(skill->skill_desc()));
    if (!isHasSkillId_) setHtml("notLearn", HtmlUtil::fromDesign(skill->notLearnTips()));
}
