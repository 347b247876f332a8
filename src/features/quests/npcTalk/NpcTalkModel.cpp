/*
 * Holds what each NPC function does, under the key that the NPC's row names. The constructor fills
 * the table once, group by group, and the controller reads it: the router runs an entry's check
 * and then its callback, a direct call runs the callback alone, and the scene asks only for the
 * panel. Callbacks look up levels, prices and hooks when they run, so the table can be built
 * before that data is there. What has no listener or hook ends in a tip.
 */
#include "features/quests/npcTalk/NpcTalkModel.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/instances/InstanceHooks.h"
#include "features/quests/guide/GuideConfig.h"
#include "game/role/RoleController.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "proto/role.send.h"
#include "runtime/Hook.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/misc_config.h"
#include "tables/npcBaseVo.h"
#include "tables/shendian.h"
#include "ui/windows/AlertView.h"

namespace {

using Args = const NpcFunctionArgs&;
using enum EventType;

constexpr int64_t CRYSTAL_REALM_NPC_ID = 10000233;

/// A function that opens a panel at once. Every panel is told the NPC, as its request's `npcid`.
struct PanelFunction {
    const char *id, *name;
    EventType event;
    std::optional<int64_t> style{};  ///< the request's `type`
    std::optional<int64_t> mapId{};  ///< the request's `id`
};

// `style` tells apart keys that share a panel: the world boss panel gets 2 from "WorldBossFB_178"
// and 1 from "WorldBossFB_219". An empty `style` leaves the request's type unset, so that a map id
// can follow it.
constexpr PanelFunction PANEL_FUNCTIONS[] = {
    {"36", "修理大师", OPEN_CLOSE_EQUIP_MAINTAIN_VIEW},
    {"197", "挂机地图", OPEN_CLOSE_GUA_JI_MAP_VIEW},
    {"218", "试炼之地", OPEN_CLOSE_TD_BOSS_ENTRY_VIEW},
    {"220", "武器装备回收", OPEN_CLOSE_EQUIP_RECYCLE_VIEW},
    {"239", "城主雕像", OPEN_CLOSE_CASTELLAN_VIEW, 1},
    {"242", "秘境试炼", OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, 1},
    {"234_37", "荣誉之战", OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW, 2},
    {"DaBaoFB_182", "至尊VIP打宝地图", OPEN_CLOSE_VIP_DABAO_FB_VIEW, {}, VIP_MAP_ID},
    {"DaBaoFB_318", "至尊VIP5打宝地图", OPEN_CLOSE_VIP_DABAO_FB_VIEW, {}, DEMON_REALM_MAP_ID},
    {"DaBaoFB_223", "虚空海域", OPEN_CLOSE_XUKONGHAIYU_FB_VIEW},
    {"DaBaoFB_227", "转生神殿", OPEN_CLOSE_ZHUAN_SHENG_FB_VIEW},
    {"DaBaoFB_244", "新手打宝地图", OPEN_CLOSE_NEWPLAYER_DABAO_FB_VIEW},
    {"DaBaoFB_248", "月卡会员打宝", OPEN_CLOSE_YUEKADABAO_VIEW},
    {"DaBaoFB_317", "阵营BOSS", OPEN_CLOSE_FACTION_BOSS_VIEW},
    {"WorldBossFB_178", "帮派BOSS", OPEN_CLOSE_WORLD_BOSS_FB_VIEW, 2},
    {"WorldBossFB_219", "世界BOSS", OPEN_CLOSE_WORLD_BOSS_FB_VIEW, 1},
    {"214|221", "攻城战使者", OPEN_CLOSE_SIGN_UP_VIEW},
    {"175_点击进入皇宫_10532_19_25", "皇宫守卫", OPEN_CLOSE_SIGN_UP_VIEW, 2},
    {"175_进入竞技场_66002_35_56", "竞技场", OPEN_CLOSE_SIGN_UP_VIEW, 3},
    {"240", "答题使者", OPEN_ANSWER_ENTER_VIEW},
    {"TransferStone_192", "传送石", OPEN_CLOSE_TRANSFER_STONE_VIEW},
    {"TransferStone_193", "传送石", OPEN_CLOSE_TRANSFER_STONE_VIEW},
    {"247", "宝石", OPEN_CLOSE_JEWELER_VIEW},
    {"280", "异族入侵", OPEN_CLOSE_YIJIERUQIN_VIEW},
    {"281", "雷神之锤副本", OPEN_CLOSE_SILVERFB_VIEW, 2},
    {"282", "神化套装副本", OPEN_CLOSE_SILVERFB_VIEW, 3},
    {"286", "进阶BOSS", OPEN_CLOSE_JINJIE_BOSS_VIEW},
    {"288", "诛魔总管", OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW},
    {"310", "帮派地图", OPEN_CLOSE_FAMILYMAP_VIEW},
    {"313", "追捕宝物", OPEN_CLOSE_TREASURE_HUNTER_VIEW},
    {"314", "婚礼殿堂", OPEN_CLOSE_MARRIAGE_ENTER_VIEW},
    {"315", "婚使", OPEN_CLOSE_MARRIAGE_NPC_VIEW},
    {"316", "阵营", OPEN_FACTION_NPC_VIEW},
    {"319", "生肖地图进入", OPEN_CLOSE_ZODIACFB_VIEW},
    {"320", "福运地图进入", OPEN_CLOSE_FUNYUNFB_ENTER_VIEW},
    {"324", "等级地图", OPEN_CLOSE_LEVELMAP_VIEW},
    {"325", "创世圣地", OPEN_CLOSE_SUPER_RMB_NPC_VIEW},
    {"326", "转生神殿", OPEN_CLOSE_ZHUANGSHENG_SHENDIAN_NPC_VIEW},
    {"327", "领袖雕像", OPEN_CLOSE_NPCLEADER_VIEW},
    {"328", "神魂界面", OPEN_CLOSE_SHENHUN_VIEW},
    {"329", "斗笠界面", OPEN_CLOSE_HAT_VIEW},
    {"330", "NPC展示奖励进入地图", OPEN_CLOSE_ITEMSHOW_ENTER_VIEW},
    {"331", "传奇教主", OPEN_CLOSE_JIAOZHU_NPC_VIEW},
    {"332", "尸王殿副本NPC", OPEN_CLOSE_SHIWANGDIAN_NPC_VIEW},
    {"500", "宝藏仓库", OPEN_CLOSE_TREASURE_DEPOT_VIEW},
};

/// The player has walked here for it, so a panel that this client lacks is not passed over in silence.
void open(EventType event, const OpenCloseRequest& request = {}) {
    Dispatcher::hasListener(event) ? openPanel(event, request) : ui::showNotOpenTip();
}

// The values have their own type parameters, so that an int can be passed where the hook takes an
// int64_t; with a single pack the two deductions would clash.
template <class... Params, class... Values>
void ask(const Hook<void(Params...)>& feature, Values... values) {
    feature ? feature(values...) : ui::showNotOpenTip();
}

// Reaching the level exactly is enough. The tip names the level that is missing.
void openFromLevel(int64_t level, EventType event) {
    myRole().level() >= level ? open(event) : ui::showTip(HtmlUtil::format("{}级开启", level));
}

// Takes the first section of the lowest difficulty. Without such a row the result is 0, which any
// role reaches.
int64_t templeLevel() {
    for (const auto section : gameconfig::shendian()) {
        if (section.hard_lv() == 1 && section.section_id() == 1) return section.enter_lv();
    }
    return 0;
}

// The price is read when the dialogue opens, so it follows the table. The first button keeps its
// defaults, and only the second sends the request.
void offerHealing(Args) {
    const int64_t price = gameconfig::misc_config().at("npc_recure_cost").value().asAmount().amount;
    ui::createAlertView({.desc = HtmlUtil::format("    在我这里，你可以马上恢复全部血蓝\n    消耗：{}元宝", price),
                         .btns = {{}, {.action = send::m_role2_npc_recure_tos}}});
}

bool isTransporting() {
    return callHook(npcHooks().isTransporting);
}

}  // namespace

NpcTalkModel::NpcTalkModel() {
    addPanelFunctions();
    addGatedFunctions();
    addConditionalFunctions();
    addConfirmedFunctions();
    // An entry with nothing but a name: it is found, but running it does nothing and the scene
    // gets no panel for it.
    add("WorldBossFB_189", {"庆典BOSS"});
}

void NpcTalkModel::addPanelFunctions() {
    // The callback keeps a reference to the table's element. That holds because the table lives as
    // long as the program; a copy local to the loop would be gone when the NPC is clicked.
    for (const PanelFunction& function : PANEL_FUNCTIONS) {
        add(function.id, {.name = function.name,
                          .callback =
                              [&function](Args args) {
                                  open(function.event,
                                       {.type = function.style, .id = function.mapId, .npcid = args.npcId});
                              },
                          .panel = function.event});
    }
    // The functions from here on pass more than the table can express. They name no panel, so the
    // scene is told of none for them.
    add("31", {"仓库大师", [](Args args) { open(OPEN_CLOSE_DEPOT_VIEW, {.options = args.extra_args}); }});
    add("499", {"选择兵种类型", [](Args) {
                    // Read at the click, so the panel starts from the team the player has at that
                    // moment.
                    const int64_t troop = ElementsManager::getMyPlayer().mdata.battle_team;
                    open(OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW, {.data = troop});
                }});

    // Makes one callback for each style. The whole call travels along as the panel's options,
    // whose declared type is NpcFunctionArgs, while "239" opens the same panel with style 1 and
    // without them.
    const auto statue = [](int64_t style) {
        return [style](Args args) {
            open(OPEN_CLOSE_CASTELLAN_VIEW, {.index = args.index, .type = style, .npcid = args.npcId, .options = args});
        };
    };
    add("283", {"第一战士", statue(2)});
    add("284", {"第一仙帝", statue(3)});
    add("285", {"第一巫皇", statue(4)});
}

void NpcTalkModel::addGatedFunctions() {
    // The inner function copies the event, since it runs long after this helper has returned.
    const auto openAtIndex = [](EventType event) { return [event](Args args) { open(event, {.index = args.index}); }; };
    // Never refuses: it is a check only because checks run first and may change the arguments. The
    // index it finds replaces the one from the request.
    const auto chooseTab = [](NpcFunctionArgs& args) {
        args.index = GuideConfig::checkMissionInListByNpcNAIdStr(args.id);
        return true;
    };
    add("177", {"进阶副本", openAtIndex(OPEN_CLOSE_EVERYDAY_FB_VIEW), chooseTab, OPEN_CLOSE_EVERYDAY_FB_VIEW});
    // With `ignoreTask` set the quest lookup is skipped: a request with index 3 opens at 3, while
    // otherwise the index from the guide takes its place.
    add("244", {"材料副本", openAtIndex(OPEN_CLOSE_CAILIAO_FB_VIEW),
                [chooseTab](NpcFunctionArgs& args) { return args.ignoreTask || chooseTab(args); },
                OPEN_CLOSE_CAILIAO_FB_VIEW});
    // Refuses when nothing is being transported, and the router then goes on to its next steps,
    // down to the plain talk.
    add("312", {"物资输送点", [](Args) { open(OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW); },
                [](Args) { return isTransporting(); }});
}

void NpcTalkModel::addConditionalFunctions() {
    add("245", {"十二神殿", [](Args) { openFromLevel(templeLevel(), OPEN_CLOSE_SHENDIAN_FB_VIEW); }});
    // The level comes from the map on which this fixed NPC stands, not from the NPC that was
    // clicked.
    add("246", {"水晶秘境", [](Args) {
                    const int64_t mapId = gameconfig::npcBaseVo().at(CRYSTAL_REALM_NPC_ID).mapid();
                    openFromLevel(gameconfig::mapServerVO().at(mapId).enter_level(), OPEN_CLOSE_SILVERFB_VIEW);
                }});
    // The refusal sits in the callback and not in a check, so a role already transporting gets the
    // tip and the routing ends there.
    add("311", {"物资运送",
                [](Args) { isTransporting() ? ui::showTip("已接押镖任务") : open(OPEN_CLOSE_FAMILYMAP_TASK_VIEW); }});
}

void NpcTalkModel::addConfirmedFunctions() {
    // Question and action are copied into the callback, because both outlive this call. The action
    // waits for the player's consent.
    const auto confirmed = [](const Markup& question, std::function<void()> action) {
        return [question, action = std::move(action)](Args) { ui::confirm(question, action); };
    };
    // Whether the feature is there is asked only after the player has agreed, so the tip comes
    // after the question.
    const auto crossTo = [](int64_t mapId, int type) {
        return [mapId, type] { ask(instanceHooks().m_cross_server_enter_tos, mapId, type); };
    };
    add("105", {"药剂师", offerHealing});
    // The map is read on confirmation, so it is the one where the role stands then.
    add("321", {"万魔岛回主城", confirmed("是否确定返回主城？", [] {
                    ask(instanceHooks().m_cross_server_quit_tos, gameGlobal().map.mapId);
                })});
    add("322", {"万魔岛随机传送", confirmed("是否花费100钻石传送到万魔岛的随机位置？",
                                            crossTo(DEVIL_ISLAND_FIELD_MAP_ID, CROSS_ENTER_TYPE_RANDOM))});
    add("323", {"雷霆地图", confirmed("是否进入雷霆之地？", crossTo(THUNDER_LAND_MAP_ID, CROSS_ENTER_TYPE_NORMAL))});
}

// Null for an unknown key, which callers must test. Keys are told apart as full strings: "244" and
// "DaBaoFB_244" are two functions.
const NpcFunctionEntry* NpcTalkModel::getConfigEvent(std::string_view id) const {
    return findIn(functions_, id);
}

// The router stops at these three once they have no quest to offer, so neither a function nor the
// talk follows.
bool NpcTalkModel::isSpecailNpc(int64_t npcId) {
    return isOneOf(npcId, {30000102, 30000103, 30000104});
}
