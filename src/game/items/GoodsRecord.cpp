/*
 * Turns a protobuf goods message into the plain record that models share. Scalars are copied one
 * by one, then the repeated fields are appended, and the result is moved into a shared pointer.
 * Fields that views set are not touched and keep their defaults.
 */
#include "game/items/GoodsRecord.h"

#include "proto/goods.pb.h"

namespace {

// Expects a fresh record: only `stones` is replaced, while the other lists are appended to and
// would double on a second call.
void readLists(GoodsRecord& record, const moxproto::p_goods& message) {
    record.stones.assign(message.stones().begin(), message.stones().end());
    for (const auto& gem : message.baoshi_list()) record.baoshi_list.push_back({gem.typeid_(), gem.pos()});
    for (const auto& attr : message.moyin_attr_list())
        record.moyin_attr_list.push_back({attr.skill_id(), attr.value()});
    for (const auto& prop : message.alchemist_prop_list())
        record.alchemist_prop_list.push_back({prop.key(), prop.value(), prop.value2()});
    for (const auto& stone : message.fursuit_stone_list())
        record.fursuit_stone_list.push_back({stone.type_id(), stone.grade(), stone.kind()});
    // Filled by position: here `kind` precedes `grade`, in the stones above it follows. Both are
    // ints, so a swap would still compile.
    for (const auto& suit : message.fursuit_suit_attr_list())
        record.fursuit_suit_attr_list.push_back({suit.kind(), suit.grade(), suit.cur_num(), suit.max_num()});
}

}  // namespace

GoodsRecord GoodsRecord::from(const moxproto::p_goods& message) {
    GoodsRecord record;
    record.id = message.id();
    record.typeid_ = message.typeid_();
    record.num = message.num();
    record.bind = message.bind();
    record.bagid = message.bagid();
    record.position = message.position();
    record.loadposition = message.loadposition();
    record.roleid = message.roleid();
    record.name = message.name();
    record.type = message.type();
    record.endurance = message.endurance();
    record.keep_days = message.keep_days();
    record.start_time = message.start_time();
    record.end_time = message.end_time();
    record.bead_acc_exp = message.bead_acc_exp();
    record.exp = message.exp();
    record.reinforce_result = message.reinforce_result();
    record.wuhun_level = message.wuhun_level();
    record.tipin_level = message.tipin_level();
    record.shenhua_level = message.shenhua_level();
    record.fuling_level = message.fuling_level();
    record.lucky_level = message.lucky_level();
    record.ronglian = message.ronglian();
    record.is_suit = message.is_suit();
    record.level = message.level();
    record.engrave = message.engrave();
    record.current_colour = message.current_colour();
    record.fursuit_level = message.fursuit_level();
    record.alchemist_signature = message.alchemist_signature();
    record.fengling = {message.fengling().level(), message.fengling().total_value()};
    record.children_fengling = {message.children_fengling().level(), message.children_fengling().total_value()};
    // Copied only when sent. An unset field would read as 0, and `GoodsModel::isBroken` takes 0
    // for broken equipment, whereas an empty optional does not equal 0.
    if (message.has_current_endurance()) record.current_endurance = message.current_endurance();
    if (message.has_power()) record.power = message.power();
    // Protobuf yields a default instance for an unset submessage, so `place` may be bound before
    // the presence test.
    if (const auto& place = message.trearure_pos(); message.has_trearure_pos())
        record.trearure_pos = TreasurePos{place.map_id(), place.tx(), place.ty()};
    readLists(record, message);
    return record;
}

// Each call allocates a new object, so two records made from one message compare equal but are not
// shared.
RecordPtr makeRecord(GoodsRecord record) {
    return std::make_shared<GoodsRecord>(std::move(record));
}

RecordPtr makeRecord(const moxproto::p_goods& message) {
    return makeRecord(GoodsRecord::from(message));
}
