/*
 * Collects the icon rules of all features in one table by key. Features merge their answers in
 * with add, the screen reads them through ruleOf, and refresh emits the key so that listeners ask
 * again.
 */
#include "features/mainScreen/icons/ActivityIcons.h"

#include "runtime/Hook.h"

void ActivityIcons::add(const std::string& key, IconRule rule) {
    IconRule& merged = getInstance().rules_[key];
    // The earlier dot is captured as a copy because the assignment replaces the function it came
    // from. Each further feature wraps the chain once more, and a dot once added stays in it.
    if (rule.redDot)
        merged.redDot = [earlier = merged.redDot, dot = rule.redDot] { return callHook(earlier) || dot(); };
    if (rule.gate) merged.gate = std::move(rule.gate);
    if (rule.glow) merged.glow = std::move(rule.glow);
    if (rule.endTime) merged.endTime = std::move(rule.endTime);
    if (rule.picture) merged.picture = std::move(rule.picture);
    if (rule.firstRequest) merged.firstRequest = std::move(rule.firstRequest);
}

const IconRule& ActivityIcons::ruleOf(const std::string& key) {
    // Looking up an unknown key creates an empty rule, so the reference is valid for icons that no
    // feature has described.
    return getInstance().rules_[key];
}

void ActivityIcons::refresh(std::initializer_list<const char*> keys) {
    for (const char* key : keys) getInstance().iconChanged.emit(key);
}
