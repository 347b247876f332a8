#include "features/mainScreen/FuncNotices.h"

#include "base/Containers.h"
#include "runtime/state/DataGlobal.h"

void FuncNotices::add(const std::string& key, Rule rule) {
    getInstance().rules_[key].push_back(std::move(rule));
}

FuncNotice FuncNotices::get(const std::string& key) {
    FuncNotice notice;
    const auto* rules = findIn(getInstance().rules_, key);
    // The dot of the settings leads to the game masters, whom a store build does not offer.
    if (!rules || (key == "setting" && dataGlobal().isAppstore())) return notice;
    for (const Rule& rule : *rules) {
        notice.counts.push_back(rule());
        notice.shown = notice.shown || notice.counts.back() > 0;
    }
    return notice;
}

void FuncNotices::refresh(std::initializer_list<const char*> keys, bool renewed) {
    for (const char* key : keys) getInstance().refreshed.emit(key, renewed);
}
