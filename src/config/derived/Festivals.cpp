/*
 * Turns the raw tables of festival and themed events into sets, lists and lookups by key, each
 * built from a single table and independent of the others. Rows that differ by channel are handled
 * in two ways. Some tables are cut down to the channel's own rows before they are indexed, while
 * the `zhuti_activity` family is grouped by `agent` uncut, so a reader must pass the agent.
 */
#include "config/derived/Festivals.h"

#include "config/Builders.h"

namespace gameconfig {

// Filters before collecting, so map ids that only other channels use stay out of the set.
DERIVED_TABLE(jieri2_shoulienianshouMaps) {
    auto maps = setOf(filterRowsByAgent(jieri2_shoulienianshou(), &jieri2_shoulienianshouRow::agent_name),
                      &jieri2_shoulienianshouRow::copy_map_id);
    // The rows of the beasts that roam the open map name no instance.
    maps.erase(0);
    return maps;
}

DERIVED_TABLE(yuan_dan_listByType) {
    return indexBy(yuan_dan_list(), &yuan_dan_listRow::type);
}

DERIVED_TABLE(baifu_all2) {
    return rowsOf(baifu_all());
}

DERIVED_TABLE(cfg_baifu_accpay2) {
    return filterRowsByAgent(cfg_baifu_accpay(), &cfg_baifu_accpayRow::agent_name);
}

// The filter has to come first: `id` is just the weekday, so rows of different channels can share
// it and would displace one another in an index that keeps one row per key.
DERIVED_TABLE(cfg_lucky_coronaByDay) {
    return indexBy(filterRowsByAgent(cfg_lucky_corona(), &cfg_lucky_coronaRow::agent), &cfg_lucky_coronaRow::id);
}

// Grouped, not indexed, because an activity can own several rows; an index would keep one of them.
DERIVED_TABLE(rizavog_login2) {
    return groupBy(rizavog_login(), &rizavog_loginRow::act_id);
}

DERIVED_TABLE(rizavog_consume2) {
    return groupBy(rizavog_consume(), &rizavog_consumeRow::act_id);
}

DERIVED_TABLE(rizavog_shop2) {
    return groupBy(rizavog_shop(), &rizavog_shopRow::act_id);
}

DERIVED_TABLE(rizavog_collect2) {
    return groupBy(rizavog_collect(), &rizavog_collectRow::act_id);
}

DERIVED_TABLE(rizavog_card2) {
    return groupBy(rizavog_card(), &rizavog_cardRow::act_id);
}

DERIVED_TABLE(rizavog_card_count2) {
    return groupBy(rizavog_card_count(), &rizavog_card_countRow::act_id);
}

DERIVED_TABLE(rizavog_explain2) {
    return groupBy(rizavog_explain(), &rizavog_explainRow::act_id);
}

DERIVED_TABLE(zhuti_activity2) {
    return groupBy(zhuti_activity(), &zhuti_activityRow::agent);
}

DERIVED_TABLE(zhuti_activity_lianchong2) {
    return groupBy(zhuti_activity_lianchong(), &zhuti_activity_lianchongRow::agent);
}

DERIVED_TABLE(zhuti_activity_leichong2) {
    return groupBy(zhuti_activity_leichong(), &zhuti_activity_leichongRow::agent);
}

DERIVED_TABLE(zhuti_activity_qifu2) {
    return groupBy(zhuti_activity_qifu(), &zhuti_activity_qifuRow::agent);
}

}  // namespace gameconfig
