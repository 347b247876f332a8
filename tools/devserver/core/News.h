#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace devserver {

/// What the server tells the domains and the scripts when something that a role's state follows has changed
/// (`Server::changed`). A domain listens for these by value; a script names them in a rule's `on:` and a state's
/// `after:`, by the names of `NEWS_NAMES`.
enum class News {
    Day,
    Recharge,
    Spend,
    Vip,
    MonthCard,
    /// The siege hands on its operation of the first castellan's reward after a merge to the merge events, which
    /// keep that reward.
    FirstCastellanClaim,
    /// The role drew in the treasure hunt; today's draws are counted under `HUNT_DRAWS`.
    Hunt,
};

/// The role's draws of the treasure hunt today, a daily count.
inline constexpr const char* HUNT_DRAWS = "hunt.draws";

struct NewsName {
    News news;
    std::string_view name;
};
/// Every piece of news, with the name that scripts give it.
inline constexpr NewsName NEWS_NAMES[] = {
    {News::Day, "day"},  {News::Recharge, "recharge"},   {News::Spend, "spend"},
    {News::Vip, "vip"},  {News::MonthCard, "monthcard"}, {News::FirstCastellanClaim, "siege.firstCastellan"},
    {News::Hunt, "hunt"}};

constexpr std::string_view nameOf(News news) {
    for (const NewsName& named : NEWS_NAMES) {
        if (named.news == news) return named.name;
    }
    return {};
}

/// The news of that name; a name that is none, as a misspelt one, throws: a script that listens for it would never
/// hear anything.
inline News newsNamed(std::string_view name) {
    for (const NewsName& named : NEWS_NAMES) {
        if (named.name == name) return named.news;
    }
    throw std::invalid_argument("no news is named \"" + std::string(name) + "\"");
}

}  // namespace devserver
