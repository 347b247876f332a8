/*
 * Builds an NPC's greeting from its config row, found by the id in the request.
 */
#include "features/quests/npcTalk/NpcTalkView.h"

#include "base/Text.h"
#include "config/MissionConstant.h"
#include "game/role/RoleModel.h"
#include "tables/npcBaseVo.h"

NpcTalkView::NpcTalkView(const OpenCloseRequest& request)
    : BaseLayer({.layout = "MainUINpcTalkView", .touches = Touches::Everywhere}), npcId_(request.npcid.value_or(0)) {
    setCloseEvent(EventType::OPEN_NPC_TALK_VIEW);
}

void NpcTalkView::build() {
    ui::dimScreenBehind(*this, 50);
    // Stands before the row lookup, so the note shows even if the NPC has no row.
    if (npcId_ == MissionConstant::BOUNTY_NPC_ID) setText("tipsmsg", "(今日经验任务次数已全部用完，请明日再来)");

    const auto npc = gameconfig::npcBaseVo().find(npcId_);
    if (!npc) return;
    if (!npc->head().empty()) setPicture("head", "icon/head/halfhead/" + npc->head() + ".png");
    if (npc->content().empty()) return;
    setHtml("name", HtmlUtil::escape(npc->name()));
    // The role's name is escaped before it goes into the content, so that markup in it is not read
    // as HTML.
    setHtml("talk", HtmlUtil::fromDesign(
                        text::replaceFirst(npc->content(), "name", HtmlUtil::escape(myRole().role_name()).str())));
}
