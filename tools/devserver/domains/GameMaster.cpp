/*
 * Parses command lines, finds the action by its first word and turns a refusal into the text that
 * the client shows. Requests from the command panel and chat lines both pass through `answer`,
 * which checks the account before it calls `run`; a direct call of `run` skips that check. Actions
 * are registered in `actions_` by `addOwn`, and `add` also records a help entry for `usage`. An
 * action reports failure by throwing `Refusal`, and an empty reason means success.
 */
#include "devserver/domains/GameMaster.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "proto/gm.pb.h"
#include "tables/flyRaiseVO.h"
#include "tables/itemVO.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

constexpr int64_t MAX_ITEMS = 9999, MAX_MONSTERS = 50;
/// Of a line of the help, after which its meaning goes on on the next.
constexpr size_t HELP_WIDTH = 118;

/// The game's own form joins its pieces by "=", and may have spaces in one; the developer's by spaces.
std::vector<std::string> piecesOf(std::string_view line) {
    line = text::trim(line);
    std::vector<std::string> pieces;
    // One "=" anywhere makes it the only separator, so "t4_notice=hello all" keeps "hello all" as
    // one piece, while "t4_notice hello all" yields three.
    for (std::string& piece : text::split(line, text::contains(line, "=") ? "=" : " ")) {
        // Empty pieces are dropped, so doubled separators do not shift the arguments: "give  5 2"
        // still has 5 at place 1.
        if (!piece.empty()) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

// Place 0 is the command's own word and the arguments start at 1. `run` reads place 0 through this
// too, so a blank line is refused like a missing argument.
const std::string& GameMaster::Arguments::word(size_t place) const {
    if (place >= pieces_.size()) throw Refusal{"缺少参数"};
    return pieces_[place];
}

int64_t GameMaster::Arguments::number(size_t place, int64_t most) const {
    const auto value = text::toInt(word(place));
    // Both ends are allowed: with `most` at 50, 0 and 50 pass, while -1, 51 and text that is no
    // number are refused.
    if (!value || *value < 0 || *value > most) throw Refusal{"参数无效"};
    return *value;
}

bool GameMaster::Arguments::onOff(size_t place) const {
    const std::string& value = word(place);
    if (value == "on" || value == "1") return true;
    if (value == "off" || value == "0") return false;
    throw Refusal{"参数应为 on 或 off"};
}

void GameMaster::init() {
    on(&GameMaster::answer);
    addGameCommands();
    addRoleCommands();
}

void GameMaster::addOwn(const std::string& word, Action action) {
    // A taken word keeps its first action, and the exception reports the clash while the commands
    // are being registered.
    if (!actions_.emplace(word, std::move(action)).second) throw std::logic_error("two commands " + word);
}

void GameMaster::add(Help help, Action action) {
    // "give ITEM N" is registered as "give"; a form without a space is taken whole. This runs
    // before `help` is moved from, and when it throws, no help entry is left without an action.
    addOwn(help.form.substr(0, help.form.find(' ')), std::move(action));
    helps_.push_back(std::move(help));
}

std::string GameMaster::usage() const {
    size_t widest = 0;
    for (const Help& help : helps_) widest = std::max(widest, help.form.size());
    std::string text = fmt::format(
        "Developer commands, typed into the game's command panel or into chat after \"{0}\" (in chat with \"=\"\n"
        "between the words, as in {0}day=9, since the chat box drops spaces):\n",
        CHAT_PREFIX);
    // Sorts a copy, since `helps` promises the order of adding.
    std::vector<Help> sorted = helps_;
    std::ranges::sort(sorted, {}, &Help::form);
    for (const Help& help : sorted) {
        // Pads each form to the widest, so that the meanings line up: with a widest form of 11 the
        // indent is 2 + 11 + 2 = 15.
        std::string line = fmt::format("  {:<{}}  ", help.form, widest);
        const size_t indent = line.size();
        for (const std::string& word : text::split(help.meaning, " ")) {
            // The 1 is the space before the word: a line of 110 still takes a word of 7, which
            // makes 118, but not one of 8. The first word on a line is placed whatever its length,
            // so an overlong word cannot cause endless breaks. Sizes are in bytes, so Chinese text
            // wraps earlier than its width on screen suggests.
            if (line.size() > indent && line.size() + 1 + word.size() > HELP_WIDTH) {
                text += line + "\n";
                line = std::string(indent, ' ');
            } else if (line.size() > indent) {
                line += ' ';
            }
            line += word;
        }
        text += line + "\n";
    }
    return text + "The game's own commands (t4_item=ITEM=N, t4_gold=N, ...) work as well.";
}

bool GameMaster::mayCommand(const Player& player) const {
    const auto& developers = server().options().developers;
    // The `EVERY_ACCOUNT` entry opens the commands to all accounts, whatever else the list names.
    return developers.contains(EVERY_ACCOUNT) || developers.contains(player.account);
}

std::string GameMaster::run(Player& player, std::string_view line) {
    try {
        const Arguments arguments(piecesOf(line));
        const auto action = actions_.find(arguments.word(0));
        if (action == actions_.end()) return "本地服务器不支持该命令";
        action->second(player, arguments);
        return {};
    } catch (const Refusal& refusal) {
        // Only `Refusal` becomes an answer; other exceptions pass on to the caller. What an action
        // did before it refused is not undone.
        return refusal.reason;
    }
}

void GameMaster::answer(Player& player, const moxproto::m_gm_command_tos& request) {
    moxproto::m_gm_command_toc reply;
    reply.set_reason(mayCommand(player) ? run(player, request.command()) : "没有权限");
    // Success is read from the empty reason, so an action has no other way to report failure to
    // the client.
    reply.set_succ(reply.reason().empty());
    player.send(reply);
}

bool GameMaster::answerChat(Player& player, std::string_view line) {
    if (!line.starts_with(CHAT_PREFIX)) return false;
    moxproto::m_gm_command_tos request;
    request.set_command(std::string(line.substr(CHAT_PREFIX.size())));
    answer(player, request);
    // True for a refused command as well, since the player has already been answered.
    return true;
}

void GameMaster::addGameCommands() {
    const auto give = [this](Player& player, int64_t typeId, int64_t num) {
        if (!gameconfig::itemVO().find(typeId)) throw Refusal{"物品不存在"};
        if (!domain<Bag>().add(player, typeId, num)) throw Refusal{"背包空间不足"};
    };
    addOwn("t4_item",
           [give](Player& player, const Arguments& a) { give(player, a.number(1), a.number(2, MAX_ITEMS)); });
    add({"give ITEM N", "puts N of the item into the bag"},
        [give](Player& player, const Arguments& a) { give(player, a.number(1), a.number(2, MAX_ITEMS)); });
    addOwn("t4_add_hq", [give](Player& player, const Arguments& a) { give(player, a.number(1), 1); });
    addOwn("t4_bag", [this](Player& player, const Arguments&) {
        // Listed before the loop, since each `take` changes the bag.
        const auto held = Bag::container(player).goods();
        for (const Goods& goods : held) domain<Bag>().take(player, goods.id());
    });
    addOwn("t4_cmonster", [this](Player& player, const Arguments& a) {
        MapCopy* copy = domain<Maps>().copyOf(player);
        if (!copy || !gameconfig::monsterVO().find(a.number(1))) throw Refusal{"怪物不存在"};
        // A count of 0 spawns nothing. All are asked for at the role's own cell.
        for (int64_t count = a.number(2, MAX_MONSTERS); count > 0; --count)
            domain<Monsters>().spawn(*copy, a.number(1), domain<Maps>().cellOf(player));
    });
    addOwn("t4_notice", [this](Player&, const Arguments& a) { domain<Chat>().announce(a.word(1)); });
}

void GameMaster::addRoleCommands() {
    // The stored actions outlive this function; they capture the domain that this refers to, not a
    // local object.
    Roles& roles = domain<Roles>();
    const auto setLevel = [&roles](Player& player, const Arguments& a) {
        // Level 0 passes the argument check and is raised to 1 here.
        roles.setLevel(player, std::max<int>(1, a.number(1, INT16_MAX)));
    };
    addOwn("t4_lv", setLevel);
    add({"level N", "sets the role's level"}, setLevel);
    addOwn("t4_addexp", [&roles](Player& player, const Arguments& a) { roles.addExp(player, a.number(1)); });
    addOwn("t4_pay",
           [&roles](Player& player, const Arguments& a) { roles.addMoney(player, MONEY_TYPE_GOLD, a.number(1)); });
    addOwn("t4_set_score", [&roles](Player& player, const Arguments& a) {
        const int type = a.number(1, INT16_MAX);
        // `addScore` takes a difference: to set 100 where the role has 130, it adds -30.
        roles.addScore(player, type, a.number(2) - Roles::score(player, type));
    });
    const auto setGrade = [&roles](Player& player, int64_t grade) {
        roles.change(player, [grade](auto& role) { role.mutable_attr()->set_grade(static_cast<int32_t>(grade)); });
    };
    // Sets the tier without asking for a level, unlike "rebirth" below.
    addOwn("t4_grade",
           [setGrade](Player& player, const Arguments& a) { setGrade(player, a.number(1, GameConstants::GRADE_MAX)); });
    // As a player comes to it: a tier is reached only at the level that its row asks.
    add({"rebirth N",
         "sets the role's rebirth tier (转生), up to what its level reaches: each tier asks the level of "
         "its row (the divine artifacts' 23转 asks level 1000)"},
        [setGrade](Player& player, const Arguments& a) {
            const int64_t grade = a.number(1, GameConstants::GRADE_MAX);
            const auto row = gameconfig::flyRaiseVO().find(grade);
            if (!row) throw Refusal{"没有这个转生等级"};
            // A level equal to the one asked is enough. The check comes before `setGrade`, so a
            // refusal leaves the tier as it was.
            if (Roles::of(player).attr().level() < row->needLevel())
                throw Refusal{fmt::format("{}需要等级达到{}级", row->name(), row->needLevel())};
            setGrade(player, grade);
        });
    addOwn("t4_strong", [&roles](Player& player, const Arguments& a) {
        // The argument is read in the capture, before `change` is called, so a bad one is refused
        // with the role untouched.
        roles.change(player, [stones = a.number(1)](auto& role) { role.mutable_attr()->set_strong(stones); });
    });
    // Makes the action for one currency. It sets the amount by adding the difference: with 800
    // held, a command for 500 adds -300. "t4_pay" above adds its number to what is held instead.
    const auto setMoney = [&roles](MoneyType type) {
        return [&roles, type](Player& player, const Arguments& a) {
            roles.addMoney(player, type, a.number(1) - Roles::money(player, type));
        };
    };
    addOwn("t4_gold", setMoney(MONEY_TYPE_GOLD));
    addOwn("t4_bgold", setMoney(MONEY_TYPE_BGOLD));
    addOwn("t4_silver", setMoney(MONEY_TYPE_SILVER));
    addOwn("t4_bsilver", setMoney(MONEY_TYPE_BSILVER));
    addOwn("t4_mojing", setMoney(MONEY_TYPE_MOJING));
}

DEVSERVER_DOMAIN(GameMaster);

}  // namespace devserver
