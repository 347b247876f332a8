/*
 * Executes text commands such as "t4_gold=777" on the development server. init() and
 * addRoleCommands() fill a map from command word to action; run() splits a request at "=", finds
 * the action by the first piece and calls it with the player and the pieces. The actions work
 * through the other domains, such as roles, bag and maps. A Refusal thrown on the way is caught in
 * run() and becomes the reason in the reply.
 */
#include "base/Containers.h"
#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "proto/gm.pb.h"
#include "tables/itemVO.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

// MAX_AMOUNT applies where a call names no limit; the other two cap the second argument of t4_item
// and t4_cmonster.
constexpr int64_t MAX_AMOUNT = 999'999'999'999, MAX_ITEMS = 9999, MAX_MONSTERS = 50;

// Keeps only a pointer, so the text must outlive the throw, as string literals do.
struct Refusal {
    const char* reason;
};

/// The pieces of "word=first=second".
struct Command {
    std::vector<std::string> pieces;

    // Place 0 is the command word, so the arguments start at 1.
    const std::string& argument(size_t place) const {
        if (place >= pieces.size()) throw Refusal{"缺少参数"};
        return pieces[place];
    }
    int64_t number(size_t place, int64_t most = MAX_AMOUNT) const {
        const auto value = text::toInt(argument(place));
        // The limits themselves are allowed: with MAX_MONSTERS as the limit, 0 and 50 pass while
        // -1 and 51 are refused, as is text that is no integer.
        if (!value || *value < 0 || *value > most) throw Refusal{"参数无效"};
        return *value;
    }
};

/// Carries out the game-master commands whose subject this server keeps, and refuses the others.
class GameMaster : public Domain {
    using Action = std::function<void(Player&, const Command&)>;

    void init() override {
        on(&GameMaster::run);
        addRoleCommands();
        actions_["t4_item"] = [this](Player& player, const Command& c) {
            give(player, c.number(1), c.number(2, MAX_ITEMS));
        };
        actions_["t4_add_hq"] = [this](Player& player, const Command& c) { give(player, c.number(1), 1); };
        actions_["t4_bag"] = [this](Player& player, const Command&) { emptyBag(player); };
        actions_["t4_cmonster"] = [this](Player& player, const Command& c) {
            summon(player, c.number(1), c.number(2, MAX_MONSTERS));
        };
        actions_["t4_notice"] = [this](Player&, const Command& c) { domain<Chat>().announce(c.argument(1)); };
    }

    void addRoleCommands() {
        Roles& roles = domain<Roles>();
        actions_["t4_lv"] = [&roles](Player& player, const Command& c) {
            // A level of 0 passes number() and is raised to 1. The INT16_MAX limit keeps the
            // conversion to int free of loss.
            roles.setLevel(player, std::max<int>(1, c.number(1, INT16_MAX)));
        };
        actions_["t4_addexp"] = [&roles](Player& player, const Command& c) { roles.addExp(player, c.number(1)); };
        // Adds to the gold already held, whereas t4_gold sets the total.
        actions_["t4_pay"] = [&roles](Player& player, const Command& c) {
            roles.addMoney(player, MONEY_TYPE_GOLD, c.number(1));
        };
        actions_["t4_set_score"] = [&roles](Player& player, const Command& c) {
            const int type = c.number(1, INT16_MAX);
            // addScore() takes a difference: with 30 held, a request for 100 adds 70; with 130
            // held it adds -30.
            roles.addScore(player, type, c.number(2) - Roles::score(player, type));
        };
        actions_["t4_grade"] = [&roles](Player& player, const Command& c) {
            const int grade = c.number(1, GameConstants::GRADE_MAX);
            roles.change(player, [grade](auto& role) { role.mutable_attr()->set_grade(grade); });
        };
        actions_["t4_strong"] = [&roles](Player& player, const Command& c) {
            roles.change(player, [stones = c.number(1)](auto& role) { role.mutable_attr()->set_strong(stones); });
        };
        // Makes an action that sets one kind of money to the requested total by adding the
        // difference. The inner function copies the type, because the parameter is gone by the
        // time a command runs.
        const auto setMoney = [&roles](MoneyType type) {
            return [&roles, type](Player& player, const Command& c) {
                roles.addMoney(player, type, c.number(1) - Roles::money(player, type));
            };
        };
        actions_["t4_gold"] = setMoney(MONEY_TYPE_GOLD);
        actions_["t4_bgold"] = setMoney(MONEY_TYPE_BGOLD);
        actions_["t4_silver"] = setMoney(MONEY_TYPE_SILVER);
        actions_["t4_bsilver"] = setMoney(MONEY_TYPE_BSILVER);
        actions_["t4_mojing"] = setMoney(MONEY_TYPE_MOJING);
    }

    void run(Player& player, const moxproto::m_gm_command_tos& request) {
        moxproto::m_gm_command_toc reply;
        try {
            const Command command{text::split(request.command(), "=")};
            const Action* action = findIn(actions_, command.argument(0));
            if (!action) throw Refusal{"本地服务器不支持该命令"};
            (*action)(player, command);
            reply.set_succ(true);
        } catch (const Refusal& refusal) {
            reply.set_reason(refusal.reason);
        }
        // Stands after the catch, so a refused command is answered too.
        player.send(reply);
    }

    void give(Player& player, int64_t typeId, int64_t num) {
        // The type is checked before the bag is touched; a failed add() is then reported as a lack
        // of space.
        if (!gameconfig::itemVO().find(typeId)) throw Refusal{"物品不存在"};
        if (!domain<Bag>().add(player, typeId, num)) throw Refusal{"背包空间不足"};
    }

    void emptyBag(Player& player) {
        // Walks a copy of the list, because take() changes the bag during the loop.
        const auto held = Bag::container(player).goods();
        for (const Goods& goods : held) domain<Bag>().take(player, goods.id());
    }

    void summon(Player& player, int64_t typeId, int64_t count) {
        MapCopy* copy = domain<Maps>().copyOf(player);
        // A player without a map copy gets the same refusal as an unknown monster type. A count of
        // 0 is accepted and spawns nothing.
        if (!copy || !gameconfig::monsterVO().find(typeId)) throw Refusal{"怪物不存在"};
        while (count-- > 0) domain<Monsters>().spawn(*copy, typeId, domain<Maps>().cellOf(player));
    }

    std::map<std::string, Action> actions_;
};

DEVSERVER_DOMAIN(GameMaster);

}  // namespace
}  // namespace devserver
