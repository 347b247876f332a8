/*
 * Turns a broadcast's pattern and parameters into a text with links, one without, and the latter
 * without its prefix. The pattern is split at "|", and the word before a segment's first "_" is
 * looked up among the tokens with a method, then the tokens that only colour, then the links;
 * anything else is literal text. A cursor starts at parameter 1 and moves past what each token
 * uses, so a wrong count shifts everything after it. A required parameter that is missing or
 * unreadable throws, and all the texts are then empty.
 */
#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "config/derived/Growth.h"
#include "config/derived/OpenServerLists.h"
#include "config/derived/Shops.h"
#include "features/mainScreen/chat/ChatMarkup.h"
#include "features/mainScreen/chat/ShowOff.h"
#include "game/ranking/RankingModel.h"
#include "game/util/Names.h"
#include "proto/broadcast.pb.h"
#include "runtime/util/Dates.h"
#include "tables/flyRaiseVO.h"
#include "tables/itemVO.h"
#include "tables/item_kind_name.h"
#include "tables/mapClientVO.h"
#include "tables/monsterVO.h"
#include "tables/skillVO.h"
#include "tables/xfire.h"
#include "tables/zhanshen_shuxing.h"
#include "ui/basics/Colors.h"
#include "ui/text/HtmlUtil.h"

namespace chat {
namespace {

using HtmlUtil::Content;
using HtmlUtil::escape;
using HtmlUtil::font;
using HtmlUtil::fontOfGrade;

constexpr char NAME[] = "#0099ff", VALUE[] = "#ffdf5f", GREEN[] = "#00ff00", HIGHLIGHT[] = "#ffff00",
               BOSS[] = "#ff0000", REALM[] = "#FF7070", LINKED_LITERAL[] = "#fcfaaf", PLAIN_LITERAL[] = "#ffffff";
constexpr int LARGE_FONT = 22;
// Goes into the table lookups when a parameter is missing or is not a number.
constexpr int64_t NO_ID = -1;

// The templates whose tokens read more than usual.
constexpr int64_t RARE_DROP = 102, PICKED_UP = 164, GROWTH_LINE = 240, SMELTED_ITEM = 249, TEAM_CALL = 404,
                  CALL_FOR_HELP = 405;

/// A token that only colours its one parameter.
struct PlainToken {
    std::string_view token;
    const char* color;
    const char *before = "", *after = "";
    bool isAmount = false;  ///< shows nothing unless it is above 0
};

// For example, num with 3 shows x3, platform with 7 shows [7], and silver with 500 shows 500元宝 but
// with 0 nothing.
constexpr PlainToken PLAIN_TOKENS[] = {
    {"str", VALUE},
    {"text", VALUE},
    {"roleLevel", VALUE},
    {"prestige", VALUE},
    {"boss", BOSS},
    {"string", GREEN},
    {"num", HIGHLIGHT, "x"},
    {"platform", HIGHLIGHT, "[", "]"},
    {"silver", VALUE, "", "元宝", true},
    {"exp", VALUE, "", "经验", true},
    {"gold", VALUE, "", "钻石", true},
    {"goldB", VALUE, "", "钻石", true},
    {"yuan", VALUE, "", "元", true},
};

Markup underlined(const Content& text, const std::string& target) {
    return HtmlUtil::link(text, target, true);
}

// For numbers a token cannot do without; numberOr is the lenient counterpart, with a fallback.
int64_t toNumber(const std::string& text) {
    const auto number = text::toInt(text);
    if (!number) throw std::invalid_argument("not a number: " + text);
    return *number;
}

// The code joins a type and an id: 120003 is type 12 and id 3. When no entry fits, the name is
// empty and the rest of the broadcast still appears.
std::string openServerEntryName(int64_t code) {
    constexpr int64_t IDS_PER_TYPE = 10000;
    const int64_t type = code / IDS_PER_TYPE, today = GameUtil::getFewDaysAfterOpenSever();
    for (const auto& entry : gameconfig::openServerAct()[gameconfig::openServerGroupOf(type)]) {
        // Both the first and the last day count as running, so the same type and id may appear
        // again for other days.
        const bool running = entry.startDay() <= today && today <= entry.endDay();
        if (running && entry.type() == type && entry.id() == code % IDS_PER_TYPE) return entry.name();
    }
    return {};
}

/// Writes the linked and the plain form side by side. It throws on a parameter that it cannot do without.
class Renderer {
public:
    Renderer(const moxproto::m_broadcast_show_off_toc& message, const ShowOffStyle& style)
        : params_(message.params()), id_(message.template_()), style_(style) {}

    ShowOffTexts render(const std::string& pattern) {
        bool isNotice = false;
        for (const std::string& segment : text::split(pattern, "|")) {
            // A bare "null" is dropped and uses no parameter. With a suffix, as in "null_1", it
            // reaches the token table instead, writes nothing and skips one parameter.
            if (segment.empty() || segment == "null") continue;
            // Without a "_", find returns npos and substr takes the whole segment.
            isNotice = segment.substr(0, segment.find('_')) == ShowOffTexts::ACTIVITY_NOTICE;
            // A notice ends the walk. The mark replaces what was linked so far, while the banner
            // and the tip keep what was written before it.
            if (isNotice) break;
            renderSegment(segment);
        }
        const auto prefix = [this](int size) { return style_.withPrefix ? systemPrefix(size) : Markup(); };
        return {isNotice ? Markup(ShowOffTexts::ACTIVITY_NOTICE) : prefix(style_.linkedSize) + linked_,
                prefix(style_.plainSize) + plain_, plain_};
    }

private:
    // The count is added after the method has run, so methods read from the cursor as it stood at
    // their segment. item and itemlist also move it themselves.
    struct Token {
        std::string_view token;
        int consumes;
        void (Renderer::*write)();
    };

    void renderSegment(const std::string& segment) {
        // The counts hold even for tokens that read a fixed place: skill reads parameter 3
        // wherever the cursor is, yet uses up one.
        static constexpr Token TOKENS[] = {
            {"role", 2, &Renderer::role},
            {"role2", 2, &Renderer::role2},
            {"family", 3, &Renderer::family},
            {"skill", 1, &Renderer::skill},
            {"xfire", 1, &Renderer::xfire},
            {"jingjieName", 1, &Renderer::jingjieName},
            {"mapId", 1, &Renderer::mapId},
            {"item", 1, &Renderer::item},
            {"itemlist", 1, &Renderer::itemlist},
            {"blood", 2, &Renderer::plainItem},
            {"shopitem", 1, &Renderer::shopitem},
            {"goods", 5, &Renderer::goods},
            {"bossid", 1, &Renderer::bossid},
            {"viplevel", 1, &Renderer::viplevel},
            {"stall", 4, &Renderer::stall},
            {"pos", 2, &Renderer::pos},
            {"actName", 1, &Renderer::actName},
            {"rank", 1, &Renderer::rank},
            {"ranking", 1, &Renderer::ranking},
            {"upgradeSkill", 1, &Renderer::upgradeSkill},
            {"zhanshen", 1, &Renderer::zhanshen},
            {"slot", 1, &Renderer::slot},
            {"null", 1, nullptr},
        };
        const std::string word = segment.substr(0, segment.find('_'));
        const auto named = [&](const auto& entry) { return entry.token == word; };
        if (const Token* token = findIf(TOKENS, named)) {
            if (token->write) (this->*token->write)();
            cursor_ += token->consumes;
        } else if (const PlainToken* plain = findIf(PLAIN_TOKENS, named)) {
            // An amount of 0 or less shows nothing, but its parameter is still used up below.
            if (!plain->isAmount || toNumber(raw(0)) > 0)
                run(escape(plain->before) + shown(0) + escape(plain->after), plain->color);
            ++cursor_;
        } else if (word == "link" || word == "linkkey") {
            // A link reads its parameters by fixed places and leaves the cursor where it is.
            actionLink(segment);
        } else {
            // Only the part before the first "_" is shown, in its own colour for each form, and no
            // parameter is used.
            linked_ += linkedRun(word, LINKED_LITERAL);
            plain_ += plainRun(word, PLAIN_LITERAL);
        }
    }

    // --- Parameters: by their place in the message from 1, or by their distance from the cursor

    const std::string& param(int64_t place) const {
        // Places count from 1, so with three parameters 3 is the last, and 4 throws and ends the
        // rendering.
        const std::string* value = nth(params_, place);
        if (!value) throw std::out_of_range(fmt::format("no parameter {}", place));
        return *value;
    }
    int64_t numberOr(int64_t place, int64_t fallback) const {
        const std::string* value = nth(params_, place);
        return value ? text::toInt(*value).value_or(fallback) : fallback;
    }
    const std::string& raw(int offset) const { return param(cursor_ + offset); }
    // Escaped, so that characters in a parameter are shown and not read as markup.
    Markup shown(int offset) const { return escape(raw(offset)); }
    int64_t idAtCursor() const { return numberOr(cursor_, NO_ID); }
    int64_t thirdId() const { return numberOr(3, NO_ID); }

    // --- Output

    Markup linkedRun(const Content& text, std::string_view color) const { return font(text, color, style_.linkedSize); }
    Markup plainRun(const Content& text, std::string_view color) const { return font(text, color, style_.plainSize); }
    void run(const Content& text, std::string_view color) {
        linked_ += linkedRun(text, color);
        plain_ += plainRun(text, color);
    }
    void both(const Markup& markup) {
        linked_ += markup;
        plain_ += markup;
    }
    // The name is underlined and linked between brackets in one form, and bare in the other.
    // nameSize affects only the linked name; the brackets keep the usual size.
    void bracketedItem(const std::string& name, int64_t grade, const std::string& target, int nameSize) {
        linked_ += fontOfGrade(HtmlUtil::join({"[", underlined(fontOfGrade(name, grade, nameSize), target), "]"}),
                               grade, style_.linkedSize);
        plain_ += fontOfGrade(name, grade, style_.plainSize);
    }
    // An unknown type writes nothing, and the rest of the broadcast is still shown.
    void itemOfType(int64_t typeId, int nameSize) {
        if (const auto row = gameconfig::itemVO().find(typeId)) {
            bracketedItem(row->name(), row->color(), fmt::format("item_{}", typeId), nameSize);
        }
    }

    // --- The tokens

    std::string noteRole() {
        // Remembered for a later link of kind 71, which names this role in its target.
        lastRole_ = raw(0);
        plain_ += plainRun("[" + shown(0) + "]", NAME);
        // The plain half is already written at this point; the caller uses the returned target to
        // write the linked half.
        return somebodyTarget(raw(0), raw(1));
    }
    void role() { linked_ += linkedRun("[" + underlined(shown(0) + "]", noteRole()), NAME); }
    void role2() { linked_ += underlined(shown(0), noteRole()); }

    void family() {
        // The first parameter is not shown: above 0 it gives the name a colour, otherwise the name
        // stays uncoloured. It must be a number, or the rendering ends.
        toNumber(raw(0)) > 0 ? run(shown(1), VALUE) : both(shown(1));
        both(shown(2));
    }

    void skill() { run(gameconfig::skillVO().at(thirdId()).name(), VALUE); }
    void xfire() { run(gameconfig::xfire().at(thirdId()).xstarName(), VALUE); }
    void jingjieName() {
        if (const auto realm = gameconfig::flyRaiseVO().find(thirdId())) run(realm->name(), REALM);
    }
    void mapId() { run(gameconfig::mapClientVO().at(idAtCursor()).mapName(), VALUE); }

    void plainItem() { itemOfType(idAtCursor(), style_.linkedSize); }
    void item() {
        const auto row = gameconfig::itemVO().find(idAtCursor());
        if (!row || id_ != SMELTED_ITEM) return plainItem();
        // In template 249 the item's smelt value follows its type. The step here and the one from
        // the token table together move past both parameters.
        const int64_t smelt = numberOr(++cursor_, 0);
        bracketedItem(GameUtil::getNameWithRonglian(row->name(), smelt), row->color(),
                      fmt::format("item_{}_{}", row->typeid_(), smelt), style_.linkedSize);
    }
    void itemlist() {
        // The first parameter is the number of ids that follow, held to what the message really
        // has: at cursor 2 of 5 parameters, a count of 10 becomes 3. The loop ends on the last id,
        // and the token table's step moves past it.
        for (int64_t left = std::min<int64_t>(toNumber(raw(0)), params_.size() - cursor_); left > 0; --left) {
            ++cursor_;
            plainItem();
        }
    }
    void shopitem() {
        // The parameter numbers a shop offer, not an item, so the item's type comes from the
        // offer. An unknown offer writes nothing.
        if (const auto* offer = gameconfig::shop3().find(idAtCursor())) itemOfType(offer->typeId(), LARGE_FONT);
    }
    void goods() {
        constexpr int SMELT_OFFSET = 4, SUIT_OFFSET = 8;
        const auto row = gameconfig::itemVO().find(idAtCursor());
        if (!row) return;
        // Only template 102 has this mark. It lies 8 places after the cursor, beyond the 5 that
        // this token uses, so later tokens may read it as well.
        const bool isSuit = id_ == RARE_DROP && numberOr(cursor_ + SUIT_OFFSET, 0) == 1;
        const int64_t smelt = numberOr(cursor_ + SMELT_OFFSET, 0);
        // The suit is worked into the name first, and the smelt value into the result.
        const std::string name = GameUtil::getNameWithRonglian(GameUtil::getNameWithSuit(row->name(), isSuit), smelt);
        linked_ += underlined(fontOfGrade(name, row->color(), style_.linkedSize),
                              fmt::format("goods_{}_{}", row->typeid_(), smelt));
        plain_ += fontOfGrade(name, row->color(), style_.plainSize);
    }

    void bossid() {
        if (const auto monster = gameconfig::monsterVO().find(idAtCursor())) {
            run(monster->displayName(), HtmlUtil::convertToHexColorCode(ui::bossColor(monster->displayColor())));
        }
    }
    void viplevel() {
        const Markup gift = shown(0) + "品皇族大礼";
        // The target is the same for every level; the level appears only in the words.
        linked_ += underlined(linkedRun(gift, HIGHLIGHT), "link_vip_19");
        plain_ += plainRun(gift, HIGHLIGHT);
    }
    void stall() {
        run(shown(0), HIGHLIGHT);
        // The invitation to go and look goes only into the linked form, since it needs a link to
        // be of use. The three parameters after the shown one become the target's last pieces, in
        // their order.
        linked_ +=
            "，" + underlined(linkedRun("前往查看", GREEN), fmt::format("link_vip_76_{}_{}_{}", targetPiece(raw(1)),
                                                                        targetPiece(raw(2)), targetPiece(raw(3))));
    }
    void pos() { run("（" + shown(0) + "，" + shown(1) + "）", HIGHLIGHT); }
    // The parameter must be a number; the name may still be empty when no such activity is running
    // today.
    void actName() { run(openServerEntryName(toNumber(raw(0))), GREEN); }
    void rank() { run(RankingModel::getRankingNameById(toNumber(raw(0))), HIGHLIGHT); }
    // Both forms use the large font here, whatever sizes the style asks for.
    void ranking() { both(font(shown(0), GREEN, LARGE_FONT)); }

    void upgradeSkill() {
        // The parameter holds two numbers: "3_2" means type 3 and, within it, the second skill
        // counted from 1. A place that does not exist throws.
        const auto typeAndPlace = text::split(raw(0), "_");
        const auto* skill =
            nth(gameconfig::jinjie_skill2()[toNumber(typeAndPlace.at(0))], toNumber(typeAndPlace.at(1)));
        if (!skill) throw std::out_of_range("no advancement skill " + raw(0));
        run("[" + skill->system_name() + "技能" + skill->skill_name() + "]", HIGHLIGHT);
    }
    void zhanshen() { run("[" + gameconfig::zhanshen_shuxing().at(idAtCursor()).name() + "]", HIGHLIGHT); }
    void slot() {
        const std::string name = gameconfig::item_kind_name().at(idAtCursor()).name();
        // The brackets appear only in the linked form, as with items.
        linked_ += linkedRun("[" + name + "]", HIGHLIGHT);
        plain_ += plainRun(name, HIGHLIGHT);
    }

    void actionLink(const std::string& segment) {
        const auto pieces = text::split(segment, "_");
        // The third piece is the kind: "link_go_8" shows "go", has kind 8, and passes the whole
        // segment on as the start of its target. A segment without a third piece has an empty
        // kind.
        const std::string* kind = nth(pieces, 3);
        linked_ += linkedRun(underlined(pieces.at(1), actionTarget(segment, kind ? *kind : "")), GREEN);
    }

    std::string actionTarget(std::string target, const std::string& kind) const {
        constexpr std::string_view NAMES_ROLE = "71", JOINS_FAMILY = "8";
        const auto piece = [this](int place) { return "_" + targetPiece(param(place)); };
        // Needs a role token earlier in the pattern. Without one the optional is empty, value
        // throws, and nothing of the broadcast is shown.
        if (kind == NAMES_ROLE) target += "_" + targetPiece(lastRole_.value());
        // The family's id is parameter 1, so "link_go_8" with 5 becomes "link_go_8_5". Kind 8
        // applies to that family when the link is followed.
        if (kind == JOINS_FAMILY) target += piece(1);
        // These templates read fixed places of the message, so a change in their parameters' order
        // must be followed here. 404 and 405 discard the segment's target and build their own: 404
        // with 55 in place 2 gives "teamid_55".
        switch (id_) {
            case RARE_DROP: return target + piece(3);
            case PICKED_UP: return target + piece(5);
            // Kind 63 is the one that opens a growth line. With two arguments it takes the line's
            // number as it is, without the gap.
            case GROWTH_LINE: return target + "_63_" + escape(param(3)).str();  // "line_skill" is two arguments
            case TEAM_CALL: return "teamid" + piece(2);
            case CALL_FOR_HELP: return "moveToPoint" + piece(3) + piece(4) + piece(5);
            default: return target;
        }
    }

    // Only a reference, so the message must outlive the renderer; it does, as the renderer is used
    // up within one expression.
    const google::protobuf::RepeatedPtrField<std::string>& params_;
    int64_t id_;
    ShowOffStyle style_;
    // Counts from 1, like the places that param takes.
    int64_t cursor_ = 1;
    std::optional<std::string> lastRole_;
    Markup linked_, plain_;
};

}  // namespace

ShowOffTexts renderShowOffTemplate(const moxproto::m_broadcast_show_off_toc& message, const gameconfig::showOffRow& row,
                                   const ShowOffStyle& style) {
    // An error at any token discards what was already written, so a broadcast is shown whole or
    // not at all. The renderer's own exceptions and that of an empty optional all derive from
    // std::exception and are caught here.
    try {
        return Renderer(message, style).render(row.template_());
    } catch (const std::exception& error) {
        // Ordinary enough: the server's tables may be newer than ours.
        logWarning("broadcast {} cannot be shown: {}", row.id(), error.what());
        return {};
    }
}

}  // namespace chat
