/*
 * Turns a touched chat link into an action. followChatLink strips the scheme, finds the form whose
 * word begins the target, splits the target with that form's separator and calls the form's
 * function. These functions read the pieces by place, some of them also the broadcast parameters
 * stored with the line. A piece that is missing or no number usually means that nothing happens,
 * though some functions fall back to a default. The action itself is left to other modules, to
 * events or, for a role, to the caller's onRole.
 */
#include "features/mainScreen/chat/ChatLinks.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "features/mainScreen/chat/ChatController.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "game/items/GoodsModel.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/social/SocialRequests.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/chat.send.h"
#include "runtime/state/DataGlobal.h"
#include "tables/school.h"
#include "ui/text/Markup.h"

namespace chat {
namespace {

constexpr int BLACK_LIST_ADD = 1;  // the `type` of a request to put a role on the black list

/// The pieces of a target, or a broadcast's parameters, counted from 1.
struct Pieces {
    std::vector<std::string> list;

    std::optional<std::string> text(int place) const {
        const std::string* piece = nth(list, place);
        return piece ? std::optional(*piece) : std::nullopt;
    }
    // A missing piece is parsed as empty text, so callers get one optional to test for both cases.
    std::optional<int64_t> number(int place) const { return text::toInt(text(place).value_or("")); }
};

// Lives only as long as the call to follow: onRole is a reference to the caller's function, so a
// handler must not keep the link.
struct TouchedLink {
    Pieces target;
    Pieces params;
    const std::function<void(const OtherRole&)>& onRole;
};

void showRole(const TouchedLink& link) {
    // In somebody_Ann_77 piece 1 is the word, piece 2 the name and piece 3 the role id. The id is
    // required, the name may be missing.
    const auto id = link.target.number(3);
    if (id) link.onRole({.role_id = *id, .role_name = link.target.text(2).value_or("")});
}

void followKind(const TouchedLink& link) {
    constexpr int64_t GROWTH_LINE = 63, COLLEGE = 267, COLLEGE_TYPE_BASE = 600;
    const auto kind = link.target.number(3);
    const auto third = link.params.text(3);
    // A target without a numeric kind takes its argument from the third broadcast parameter, up to
    // the first underscore: 12_5 gives 12. Without an underscore the whole parameter is used.
    if (!kind && third) return followLinkKind(GROWTH_LINE, {.first = third->substr(0, third->find('_'))});
    if (kind == COLLEGE) {
        // The third parameter names a school row, whose type less 600 becomes the argument: type
        // 603 gives 3. If no row is found, the link is followed with the target's own arguments
        // below.
        if (const auto totem = gameconfig::school().find(link.params.number(3).value_or(0))) {
            return followLinkKind(COLLEGE, {.first = text::number(totem->type() - COLLEGE_TYPE_BASE)});
        }
    }
    followLinkKind(kind.value_or(GROWTH_LINE), {link.target.text(4), link.target.text(5)});
}

void showTipOfType(const TouchedLink& link, bool bindsAsInTable) {
    const GoodsPtr goods = GoodsModel::create(link.target.number(2).value_or(0));
    // Must come before itemConfig is read; an unknown item type shows no tip.
    if (!goods->hasConfig()) return;
    goods->p_goods().ronglian = static_cast<int>(link.target.number(3).value_or(0));
    goods->setGoodsBindState(bindsAsInTable && goods->itemConfig().bind());
    GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
}

void showItem(const TouchedLink& link) {
    showTipOfType(link, true);
}

/// False when there is no such goods id.
bool askForGoods(std::optional<int64_t> goodsId, std::optional<int64_t> owner) {
    if (!goodsId || *goodsId <= 0) return false;
    dispatchEvent<EventType::REQUEST_CHAT_GOODS>({.id = *goodsId, .roleId = owner.value_or(0)});
    return true;
}

void showBroadcastGoods(const TouchedLink& link) {
    // With a positive goods id in parameter 4 the real item is requested from its owner, parameter
    // 2. Otherwise the tip describes just the item type named in the target, shown as not bound.
    if (!askForGoods(link.params.number(4), link.params.number(2))) showTipOfType(link, false);
}

void showChatGoods(const TouchedLink& link) {
    askForGoods(link.target.number(2), link.target.number(3));
}

void walkToPoint(const TouchedLink& link) {
    const auto mapId = link.target.number(2), x = link.target.number(3), y = link.target.number(4);
    // Tests whether the numbers are there, not their values, so a coordinate of 0 is accepted.
    if (mapId && x && y) SkillModule::mapMove(*mapId, *x, *y);
}

void walkToNpc(const TouchedLink& link) {
    if (const auto npcId = link.target.number(2)) GameUtil::findNPC(*npcId);
}

void blacklist(const TouchedLink& link) {
    if (const auto roleId = link.target.number(2)) send::m_chat_add_black_tos(BLACK_LIST_ADD, *roleId, "");
}

void applyToTeam(const TouchedLink& link) {
    if (const auto roleId = link.target.number(2)) {
        ask<EventType::REQUEST_TEAM_APPLY>(
            TeamApplication{.op_type = 1, .role_id = *roleId, .apply_id = dataGlobal().myId});
    }
}

struct LinkForm {
    std::string_view word;  ///< with which the target begins
    std::string_view separator;
    void (*follow)(const TouchedLink&);
};

/// The server also writes "gotopt" and "open", which do nothing in the chat.
constexpr LinkForm LINK_FORMS[] = {
    {"somebody", "_", showRole},       {"link", "_", followKind},      {"goods", "_", showBroadcastGoods},
    {"chat_item", "=", showChatGoods}, {"findway_", "_", walkToPoint}, {"item", "_", showItem},
    {"gotoNpc", "#", walkToNpc},       {"mappos", "_", walkToPoint},   {"targetroleid", "|", blacklist},
    {"moveToPoint", "_", walkToPoint}, {"teamid", "_", applyToTeam},
};

}  // namespace

void followChatLink(std::string_view target, const ChatLine& line,
                    const std::function<void(const OtherRole&)>& onRole) {
    constexpr std::string_view SCHEME = "event:";
    if (target.starts_with(SCHEME)) target.remove_prefix(SCHEME.size());
    // The first matching word wins. At present none of the words begins another; a new one that
    // does must stand after the longer word.
    const LinkForm* form = findIf(LINK_FORMS, [&](const LinkForm& entry) { return target.starts_with(entry.word); });
    if (!form) return;

    auto pieces = text::split(target, form->separator);
    // References are restored only after the split. An underscore inside a name is written as a
    // reference by targetPiece, so a_b stays one piece here and gets its underscore back now.
    for (std::string& piece : pieces) piece = markup::restoreReferences(piece);
    form->follow({{std::move(pieces)}, {line.params}, onRole});
}

}  // namespace chat
