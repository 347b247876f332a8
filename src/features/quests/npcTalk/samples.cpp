/*
 * Lists the gallery's samples of NPC dialogues: the greeting opens by talking to an NPC, whereas
 * the other panels are opened directly with a request that carries just the NPC's id.
 */
#include "gallery/Samples.h"
#include "game/scene/Travel.h"

namespace gallery {
namespace {

constexpr int64_t CHATTING_NPC = 10000205;

const Samples npcTalkSamples{
    {.name = "NpcTalkView", .open = [](LocalWorld&) { GameUtil::openNpcTalk(CHATTING_NPC); }},
    {.name = "LevelMapEnterView", .request = {.npcid = 10000330}},
    {.name = "SuperRmbEnterView", .request = {.npcid = 10000331}},
    {.name = "ZhuanShengNpcView", .request = {.npcid = 10000332}},
    {.name = "ItemShowEnterView", .request = {.npcid = 10000335}},
    {.name = "ShiWangDianNpcView", .request = {.npcid = 10000294}},
    {.name = "JiaoZhuNpcView", .request = {.npcid = 10000336}},
};

}  // namespace
}  // namespace gallery
