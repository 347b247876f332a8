/*
 * Asks the web service for a server's champion and shows the answer as a picture and two lines of
 * text. Parsed answers are kept in `known_` by server address, so choosing a server again needs no
 * second request. `address_` holds the latest choice and decides whether an answer may still be
 * shown.
 */
#include "features/login/account/ChampionView.h"

#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "features/login/servers/WebAddresses.h"
#include "game/animation/Effects.h"
#include "platform/formats/Documents.h"
#include "runtime/net/AsynchronousPhp.h"
#include "ui/text/Labels.h"

namespace {

constexpr float CHAMPION_VIEW_LINE_WIDTH = 240;
constexpr char VACANT[] = "空缺";

}  // namespace

void ChampionView::requestChampion(const std::string& address) {
    // Recorded before the request, as the callback compares against it: if A is asked for and then
    // B, A's late answer is cached but not shown.
    address_ = address;
    if (const auto* known = findIn(known_, address)) return show(*known);
    setVisible(false);
    AsynchronousPhp::startasynchronousphp(*this, login::championAddress(address),
                                          [this, address](const std::string& answer) {
                                              const auto champion = parse(answer);
                                              // An answer that is no JSON object leaves the view
                                              // hidden and is not cached, so the next choice of
                                              // this server asks again.
                                              if (!champion) return;
                                              known_[address] = *champion;
                                              if (address == address_) show(*champion);
                                          });
}

std::optional<ChampionView::ChampionInfo> ChampionView::parse(const std::string& answer) {
    const auto json = documents::parseJson(answer);
    if (!json.is_object()) return std::nullopt;
    const auto field = [&json](const char* name) { return documents::textOf(json, name); };
    // A missing or unreadable `cate` becomes 1, and so does 0, so the picture's number stays
    // within 1 to `CATEGORY_COUNT`. The leader counts as vacant when the server name is empty,
    // whatever the role name says; "S1" and "Li" give "S1-Li".
    return ChampionInfo{
        .is_show = field("is_show") == "1",
        .cate = std::clamp<int64_t>(text::toInt(field("cate")).value_or(1), 1, CATEGORY_COUNT),
        .family = field("family_name").empty() ? VACANT : field("family_name"),
        .leader = field("server_name").empty() ? VACANT : field("server_name") + "-" + field("role_name"),
    };
}

void ChampionView::show(const ChampionInfo& champion) {
    setVisible(champion.is_show);
    if (!champion.is_show) return;
    setPicture("leader", fmt::format("platform/role{}.png", champion.cate));
    ui::shrinkToFit(setText("familyName", "帮派：" + champion.family), CHAMPION_VIEW_LINE_WIDTH);
    ui::shrinkToFit(setText("leaderName", "帮主：" + champion.leader), CHAMPION_VIEW_LINE_WIDTH);
    placeOnce("effect", [] { return AnimationManager::showEffect("1074"); });
}
