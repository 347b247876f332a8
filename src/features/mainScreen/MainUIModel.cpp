/*
 * Keeps what the main screen shows as server messages arrive, and answers questions about it. The
 * icon list and switch messages all end in doUpdateIconList, which stores the switches before it
 * closes panels and asks for the icons again. Buffs are stored by id, while the world level is
 * held apart and merged in on reading. Pushes stay sorted and unique by type, and an event tells
 * the view when the list changes.
 */
#include "features/mainScreen/MainUIModel.h"

#include <algorithm>

#include "config/WorldConstants.h"
#include "config/derived/Icons.h"
#include "game/scene/MapRules.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"

namespace {

constexpr int HORCRUX_BUFF_TYPE = 100001;
constexpr int64_t MAGIC_SHIELD_BUFFS[] = {20200, 50200};
constexpr int64_t GINSENG_BUFFS[] = {4321, 4322, 4323};
constexpr int MAIN_UI_MODEL_PK_MODE_NOT_FORCED = -1;

/// A panel that must not outlive its activity.
struct SwitchedPanel {
    int64_t iconId;
    EventType event;
    // Tells apart panels that share one event, as the three OPEN_CLOSE_ZHIGOU_VIEW rows do; empty
    // where the event alone names the panel.
    std::optional<int64_t> id{};
};
constexpr SwitchedPanel SWITCHED_PANELS[] = {
    {ActIconConstant::REBATE_ACTIVITY, EventType::OPEN_CLOSE_REBATE_ACT_VIEW},
    {ActIconConstant::SERVER_OPEN_ACTIVITY, EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW},
    {ActIconConstant::MERGE_SERVER_ACTIVITY, EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW},
    {ActIconConstant::FISHSCORET, EventType::OPEN_CLOSE_FISHING_VIEW},
    {ActIconConstant::ICON_ZHIGOU1, EventType::OPEN_CLOSE_ZHIGOU_VIEW, 1},
    {ActIconConstant::ICON_ZHIGOU2, EventType::OPEN_CLOSE_ZHIGOU_VIEW, 2},
    {ActIconConstant::ICON_ZHIGOU3, EventType::OPEN_CLOSE_ZHIGOU_VIEW, 3},
    {ActIconConstant::WEEKEND_KUANGHUAN, EventType::OPEN_CLOSE_WEEKEND_ACT_VIEW},
};

// Lower ranks come first. An unlisted type such as PUSH_TYPE_MEDICINE (5) gets 50, which puts it
// after the ranks 1 to 8 but ahead of mail (98) and the full bag (99).
int pushOrder(const MainUIPush& push) {
    static const std::map<int, int> PUSH_ORDER = {{1, 98}, {2, 2},  {3, 3},  {4, 99}, {6, 4},  {13, 5}, {14, 6},
                                                  {15, 7}, {16, 2}, {17, 1}, {18, 1}, {19, 1}, {20, 8}};
    constexpr int UNLISTED = 50;
    return valueOr(PUSH_ORDER, push.type, UNLISTED);
}

// Compares just these five fields, so a buff that differs in another one, such as buff_type,
// counts as unchanged.
bool isSameBuff(const BuffMap::value_type& first, const BuffMap::value_type& second) {
    const auto fields = [](const moxproto::p_actor_buf& buff) {
        return std::tuple(buff.buff_id(), buff.buff_lv(), buff.end_time(), buff.buff_hp(), buff.buff_value());
    };
    return fields(first.second) == fields(second.second);
}

// Finds nothing for a map id without a row, so callers test the result before reading it.
auto currentMapRow() {
    return gameconfig::mapServerVO().find(gameGlobal().map.mapId);
}

}  // namespace

MainUIModel::MainUIModel() = default;
MainUIModel::~MainUIModel() = default;

// Starts from an empty map, so an id that the message leaves out falls back to status 0. The two
// switch handlers lay their changes over a copy of the current map instead.
void MainUIModel::onSaveIconList(const moxproto::m_icon_list_toc& message) {
    std::map<int64_t, int> switches;
    for (const int64_t id : message.icon_list()) switches[id] = ICON_STATUS_ON;
    doUpdateIconList(std::move(switches));
}

void MainUIModel::onIconSwitch(const moxproto::m_icon_switch_toc& message) {
    auto switches = *icon_list;
    switches[message.icon_id()] = message.op_type();
    doUpdateIconList(std::move(switches));
}

void MainUIModel::onIconListSwitch(const moxproto::m_icon_switch_list_toc& message) {
    auto switches = *icon_list;
    // The whole batch leads to one update; if an id occurs twice, its last entry wins.
    for (const auto& change : message.list()) switches[change.icon_id()] = change.op_type();
    doUpdateIconList(std::move(switches));
}

void MainUIModel::doUpdateIconList(std::map<int64_t, int> switches) {
    // Must come first: isIconOn below reads icon_list.
    icon_list.set(std::move(switches));
    for (const auto& panel : SWITCHED_PANELS) {
        // Sent on each update while the icon is off, not just when it goes off, and also for ids
        // that the server has never named.
        if (!isIconOn(panel.iconId)) openPanel(panel.event, {.tag = OpenCloseRequest::Tag::Close, .id = panel.id});
    }
    if (!isIconOn(ActIconConstant::CARNIVAL_ICON)) dispatchEvent<EventType::CLEAR_DOUBLE_RECHARGE_INFO>();

    dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = 1, .noUpdateHideIcon = true});
    dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = 2, .noUpdateHideIcon = true});
    dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = 3});
    dispatchEvent<EventType::UPDATE_ICON_LIST>();
}

// Replaces the earlier ids. They are separate from icon_list, so no panel is closed here.
void MainUIModel::setSeverContorIcon(const moxproto::m_role2_popups_toc& message) {
    severContorIcon_.assign(message.icon_ids().begin(), message.icon_ids().end());
    dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = 3});
}

const IconList& MainUIModel::getRightTopConfigByFloor(int floor) const {
    // Built on the first request and kept, which is why floors_ is mutable in a const method.
    if (!floors_) floors_.emplace();
    return floors_->at(floor);
}

IconList MainUIModel::getRightTopConfigByFloor2(int floor) const {
    // A copy, so that erasing leaves the kept floor whole; openness is asked anew on each call.
    IconList open = getRightTopConfigByFloor(floor);
    std::erase_if(open, [](const MainUIIconEntry* entry) { return !entry->openFuncWithLv(); });
    return open;
}

const MainUIIconEntry* MainUIModel::getRightTopConfigByFloorWeight(int floor, int64_t weight) const {
    const auto* found = findIf(getRightTopConfigByFloor(floor), [&](auto* entry) { return entry->weight == weight; });
    return found ? *found : nullptr;
}

// Searches the unfolded floors in order, so the lowest floor wins for a repeated key. The entry
// found may not be open yet, since openFuncWithLv isn't asked.
const MainUIIconEntry* MainUIModel::getSystemRightTopConfigByKey(std::string_view key) const {
    for (int floor = 1; floor <= IconFloors::UNFOLDED_COUNT; ++floor) {
        const auto* found = findIf(getRightTopConfigByFloor(floor), [&](auto* entry) { return entry->key == key; });
        if (found) return *found;
    }
    return nullptr;
}

std::map<int, IconList> MainUIModel::getTopSystemOpenConfig() const {
    std::map<int, IconList> open;
    // A floor with nothing open still gets an entry, with an empty list.
    for (int floor = 1; floor <= IconFloors::COUNT; ++floor) open[floor] = getRightTopConfigByFloor2(floor);
    return open;
}

const std::vector<gameconfig::funcIconsRow>& MainUIModel::getBottomSystemOpenConfig() {
    return gameconfig::funcBottomIcons();
}

void MainUIModel::updateActorBuffs(const google::protobuf::RepeatedPtrField<moxproto::p_actor_buf>& buffs) {
    BuffMap byId;
    for (const auto& buff : buffs) byId[buff.buff_id()] = buff;
    // An unchanged list ends here, without an event. A buff that has gone is noticed too, because
    // the lengths then differ.
    if (std::ranges::equal(byId, *p_actor_buffs, isSameBuff)) return;

    for (const auto& buff : buffs) {
        if (buff.buff_type() == HORCRUX_BUFF_TYPE) horcruxBuff_ = buff;
    }
    // Stored before the event goes out, so that a handler asking hasWanNianRenSenBuff gets the new
    // answer.
    p_actor_buffs.set(std::move(byId));
    dispatchEvent<EventType::CHECK_AUTOBUY_MEDICINE>({.type = MedicineCheck::GINSENG});
}

BuffMap MainUIModel::getActorBuffs() const {
    BuffMap buffs = *p_actor_buffs;
    // Under this id only worldbuffer_ counts, so an entry from the server's list is dropped first.
    // The one built below carries just an id and a value; its other fields keep their defaults.
    buffs.erase(WORLD_LEVEL_BUFF_ID);
    if (worldbuffer_.is_actived()) {
        auto& worldLevel = buffs[WORLD_LEVEL_BUFF_ID];
        worldLevel.set_buff_id(WORLD_LEVEL_BUFF_ID);
        worldLevel.set_buff_value(worldbuffer_.exp_add());
    }
    return buffs;
}

std::vector<moxproto::p_actor_buf> MainUIModel::getActorBuffsByType(int64_t buffType) const {
    std::vector<moxproto::p_actor_buf> found;
    for (const auto& [id, buff] : getActorBuffs()) {
        if (buff.buff_type() == buffType) found.push_back(buff);
    }
    return found;
}

bool MainUIModel::CheckRoleBuff(int64_t buffId) const {
    // Asks the same source as getActorBuffs, so both agree on the world level.
    return buffId == WORLD_LEVEL_BUFF_ID ? worldbuffer_.is_actived() : p_actor_buffs->contains(buffId);
}

bool MainUIModel::hasMoFaDunBuff() const {
    return std::ranges::any_of(MAGIC_SHIELD_BUFFS, [this](int64_t id) { return CheckRoleBuff(id); });
}

bool MainUIModel::hasWanNianRenSenBuff() const {
    return std::ranges::any_of(GINSENG_BUFFS, [this](int64_t id) { return CheckRoleBuff(id); });
}

void MainUIModel::setKilledRoleName(const moxproto::m_search_around_info_toc& message) {
    // Stored before the signal, so that listeners can read it through getKilledRoleName.
    killedRoleMenu_ = message;
    updataMykilledRoleData.emit();
}

bool MainUIModel::isInFuben() {
    const auto map = currentMapRow();
    return map && map->is_copy() > MAP_KIND_FIELD;
}

bool MainUIModel::isKuaFuMap() {
    return GameUtil::isKuaFuMap();
}

bool MainUIModel::isInPKModeMap() {
    const auto map = currentMapRow();
    return map && map->force_pk_mode() == MAIN_UI_MODEL_PK_MODE_NOT_FORCED;
}

void MainUIModel::addPush(MainUIPush push) {
    const auto isSameType = [&push](const MainUIPush& listed) { return listed.type == push.type; };
    // A second push of a listed type is dropped along with its callback. The check reads push, so
    // it has to run before the move below.
    if (dataGlobal().isShenHeFu() || findIf(pushList_, isSameType)) return;
    pushList_.push_back(std::move(push));
    // Types 4, 1 and 5 end up as 5, 1, 4 (ranks 50, 98, 99). Being stable, the sort keeps equal
    // ranks, such as types 2 and 16, in order of arrival.
    std::ranges::stable_sort(pushList_, {}, pushOrder);
    dispatchEvent<EventType::UPDATE_MAINUI_PUSH_VIEW>();
}

void MainUIModel::removePushDict(const std::set<int>& types) {
    // The number erased serves as the condition, so removing types that aren't listed sends no
    // event.
    if (std::erase_if(pushList_, [&types](const MainUIPush& push) { return types.contains(push.type); }))
        dispatchEvent<EventType::UPDATE_MAINUI_PUSH_VIEW>();
}
