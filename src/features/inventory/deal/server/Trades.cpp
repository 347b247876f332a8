/*
 * Runs the server's side of a trade. A request is remembered as a pair of role ids, and accepting
 * it uses up the pair and creates one Trade that both players' entries share. Each side then locks
 * an offer, which is checked and shown to the partner, and confirms it. The second confirmation
 * checks both offers again, moves goods and money, and removes the trade. A cancellation, a logout
 * or a failed check removes it with nothing moved.
 */
#include <map>
#include <memory>
#include <set>

#include "base/Containers.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/deal.pb.h"

namespace devserver {
namespace {

// The client's window has the same two limits, in DealModel. They are checked here regardless of
// what the client did, and a change has to be made in both places.
constexpr int MOST_GOODS = 12;
constexpr int64_t MOST_MONEY = 999999;

/// What one side puts up.
struct Offer {
    std::vector<int64_t> goods;
    int64_t gold = 0, silver = 0;
    bool locked = false, confirmed = false;
};

/// A trade between two roles, each side by its role id.
struct Trade {
    std::map<int64_t, Offer> sides;

    // A trade has exactly two sides, so the first id that differs is the partner.
    int64_t partnerOf(int64_t roleId) const {
        for (const auto& [id, offer] : sides)
            if (id != roleId) return id;
        return 0;
    }
};

/// A reply that succeeds without a reason and fails with one, which goes out where the reply has room for it.
template <class Reply>
Reply outcome(bool self, const std::string& reason = {}) {
    Reply reply;
    reply.set_succ(reason.empty());
    reply.set_return_self(self);
    if constexpr (requires { reply.set_reason(reason); }) reply.set_reason(reason);
    return reply;
}

/// Carries trades between two players who are online: the request, the acceptance, both offers and the exchange of
/// goods and money once both sides have locked and confirmed.
class Trades : public Domain {
    void init() override {
        on(&Trades::request);
        on(&Trades::agree);
        on(&Trades::refuse);
        on(&Trades::lock);
        on(&Trades::confirm);
        on(&Trades::cancel);
    }

    void onLogout(Player& player) override {
        // Drops the requests he made as well as those made to him, so neither kind can be accepted
        // after he is gone.
        std::erase_if(requests_,
                      [&](const auto& request) { return request.first == player.id || request.second == player.id; });
        // end() needs a running trade, hence the test. The player himself is not told, as he is
        // leaving.
        if (trades_.contains(player.id)) end(player, false);
    }

    Player* online(int64_t roleId) {
        Player* other = server().findPlayer(roleId);
        return other && server().isInGame(*other) ? other : nullptr;
    }

    void request(Player& player, const moxproto::m_exchange_request_tos& request) {
        using Reply = moxproto::m_exchange_request_toc;
        Player* target = online(request.target_roleid());
        // Asking oneself is turned down the same way as asking someone who is offline.
        if (!target || target == &player) return player.send(outcome<Reply>(true, "对方不在线"));
        if (trades_.contains(player.id)) return player.send(outcome<Reply>(true, "你正在交易中"));
        if (trades_.contains(target->id)) return player.send(outcome<Reply>(true, "对方正在交易中"));
        // A repeated request leaves a single pair in the set, but the target is told again.
        requests_.insert({player.id, target->id});
        player.send(outcome<Reply>(true));
        Reply news = outcome<Reply>(false);
        news.set_src_role_id(player.id);
        news.set_src_role_name(player.name);
        target->send(news);
    }

    void agree(Player& player, const moxproto::m_exchange_agree_tos& request) {
        using Reply = moxproto::m_exchange_agree_toc;
        Player* asker = online(request.src_roleid());
        // The pair is asker first, and erasing it is also the test that he really asked. It is
        // used up even if the next check fails, so he would then have to ask again.
        if (!asker || !requests_.erase({asker->id, player.id}))
            return player.send(outcome<Reply>(true, "交易请求已失效"));
        if (trades_.contains(player.id) || trades_.contains(asker->id))
            return player.send(outcome<Reply>(true, "对方正在交易中"));
        auto trade = std::make_shared<Trade>();
        trade->sides = {{player.id, {}}, {asker->id, {}}};
        // Both ids point to the same Trade, which lives until both entries are gone.
        trades_[player.id] = trades_[asker->id] = trade;

        Reply echo = outcome<Reply>(true);
        echo.set_target_role_id(asker->id);
        echo.set_target_role_name(asker->name);
        player.send(echo);
        Reply news = outcome<Reply>(false);
        news.set_target_role_id(player.id);
        news.set_target_role_name(player.name);
        asker->send(news);
    }

    void refuse(Player& player, const moxproto::m_exchange_refuse_tos& request) {
        using Reply = moxproto::m_exchange_refuse_toc;
        // A refusal of a request that does not exist, or was already answered, is ignored without
        // a reply.
        if (!requests_.erase({request.src_roleid(), player.id})) return;
        Reply echo = outcome<Reply>(true);
        echo.set_role_id(request.src_roleid());
        player.send(echo);
        if (Player* asker = online(request.src_roleid())) {
            Reply news = outcome<Reply>(false);
            news.set_role_id(player.id);
            news.set_role_name(player.name);
            asker->send(news);
        }
    }

    /// Why the offer cannot stand, or nothing. Asked when it is locked and again when the trade is carried out, as
    /// the goods or the money may have gone in between.
    std::string checkOffer(Player& player, const Offer& offer) const {
        if (std::ssize(offer.goods) > MOST_GOODS) return "一次只能交易12个物品";
        const std::set<int64_t> distinct(offer.goods.begin(), offer.goods.end());
        // Goods {5, 5} give a set of one against a list of two. A repeated id would otherwise be
        // taken from the bag twice in exchange().
        if (distinct.size() != offer.goods.size()) return "物品重复";
        const Container bag = Bag::container(player);
        for (const int64_t id : offer.goods) {
            const Goods* goods = bag.find(id);
            if (!goods || domain<Bag>().isBound(player, *goods)) return "该物品不能交易";
        }
        const auto fits = [](int64_t amount, int64_t owned) {
            // A negative amount must fail: move() subtracts it from the giver and adds it to the
            // receiver, so -5 would take 5 from the partner.
            return amount >= 0 && amount <= MOST_MONEY && amount <= owned;
        };
        if (!fits(offer.gold, Roles::money(player, MONEY_TYPE_GOLD))) return "流通钻石不足";
        if (!fits(offer.silver, Roles::money(player, MONEY_TYPE_SILVER))) return "流通元宝不足";
        return {};
    }

    void lock(Player& player, const moxproto::m_exchange_lock_tos& request) {
        using Reply = moxproto::m_exchange_lock_toc;
        Trade* trade = tradeOf(player);
        if (!trade) return player.send(outcome<Reply>(true, "交易已结束"));
        Offer& offer = trade->sides.at(player.id);
        // A lock is final. The partner has seen this offer, so it must not change under him.
        if (offer.locked) return player.send(outcome<Reply>(true, "交易物品已锁定"));
        const Offer proposed{.goods = {request.goods().begin(), request.goods().end()},
                             .gold = request.gold(),
                             .silver = request.silver(),
                             .locked = true};
        // The new offer is checked before it replaces the old one, so after a refusal the side is
        // still unlocked and the player can try again.
        if (const std::string why = checkOffer(player, proposed); !why.empty())
            return player.send(outcome<Reply>(true, why));
        offer = proposed;
        player.send(outcome<Reply>(true));

        Reply news = outcome<Reply>(false);
        const Container bag = Bag::container(player);
        // checkOffer() has just found each of these ids in the same bag, so find() can be
        // dereferenced.
        for (const int64_t id : offer.goods) *news.add_goods() = *bag.find(id);
        news.set_gold(offer.gold);
        news.set_silver(offer.silver);
        if (Player* partner = online(trade->partnerOf(player.id))) partner->send(news);
    }

    void confirm(Player& player, const moxproto::m_exchange_confirm_tos&) {
        using Reply = moxproto::m_exchange_confirm_toc;
        Trade* trade = tradeOf(player);
        if (!trade) return;
        Offer& offer = trade->sides.at(player.id);
        Player* partner = online(trade->partnerOf(player.id));
        const bool bothLocked = std::ranges::all_of(trade->sides, [](const auto& side) { return side.second.locked; });
        // A confirmation that comes too early or twice is dropped without a reply, as is one whose
        // partner is not in the game.
        if (!partner || !bothLocked || offer.confirmed) return;
        offer.confirmed = true;
        const Offer& other = trade->sides.at(partner->id);
        // The first confirmation skips the check and is merely passed on; the second one finds
        // other.confirmed set and decides the trade.
        if (const std::string why = other.confirmed ? whyNot(player, *partner, offer, other) : ""; !why.empty()) {
            // Both hear it as their own: each client tells by its own bag whose was full.
            player.send(outcome<Reply>(true, why));
            partner->send(outcome<Reply>(true, why));
            // The failed trade is removed with both locks, so the players must begin again with a
            // new request.
            return forget(player.id, partner->id);
        }
        if (other.confirmed) exchange(player, *partner, offer, other);
        player.send(outcome<Reply>(true));
        partner->send(outcome<Reply>(false));
        // Comes last, because offer and other refer into the Trade that this destroys.
        if (other.confirmed) forget(player.id, partner->id);
    }

    /// Why the trade cannot be carried out now, or nothing.
    std::string whyNot(Player& one, Player& other, const Offer& ofOne, const Offer& ofOther) const {
        // Both offers are checked, and if both fail, the reason for the first player's is given.
        for (const std::string& why : {checkOffer(one, ofOne), checkOffer(other, ofOther)})
            if (!why.empty()) return why;
        return hasRoom(one, ofOne, ofOther) && hasRoom(other, ofOther, ofOne) ? "" : "背包已满";
    }

    /// Whether the goods that come in fit into the cells left, with those that go out.
    static bool hasRoom(Player& player, const Offer& going, const Offer& coming) {
        // Counts one cell for each item. A full bag giving 2 and getting 2 passes, as 0 + 2 >= 2;
        // giving 1 and getting 2 does not.
        return Bag::container(player).freeCells() + std::ssize(going.goods) >= std::ssize(coming.goods);
    }

    void exchange(Player& one, Player& other, const Offer& ofOne, const Offer& ofOther) {
        const auto move = [this](Player& from, Player& to, const Offer& offer) {
            // whyNot() must have passed just before: value() relies on the item still being in the
            // giver's bag, and the money is moved without another look at the balance.
            for (const int64_t id : offer.goods) domain<Bag>().put(to, std::move(domain<Bag>().take(from, id).value()));
            domain<Roles>().addMoney(from, MONEY_TYPE_GOLD, -offer.gold);
            domain<Roles>().addMoney(to, MONEY_TYPE_GOLD, offer.gold);
            domain<Roles>().addMoney(from, MONEY_TYPE_SILVER, -offer.silver);
            domain<Roles>().addMoney(to, MONEY_TYPE_SILVER, offer.silver);
        };
        move(one, other, ofOne);
        move(other, one, ofOther);
    }

    void cancel(Player& player, const moxproto::m_exchange_cancel_tos&) {
        if (tradeOf(player)) end(player, true);
    }

    /// Ends the player's trade before it is done, and tells both sides.
    void end(Player& player, bool tellPlayer) {
        using Reply = moxproto::m_exchange_cancel_toc;
        // Needs a running trade, as the result of tradeOf() is not tested. The partner's id is
        // read first, because forget() destroys the Trade it comes from.
        const int64_t partnerId = tradeOf(player)->partnerOf(player.id);
        if (tellPlayer) player.send(outcome<Reply>(true));
        if (Player* partner = online(partnerId)) partner->send(outcome<Reply>(false));
        forget(player.id, partnerId);
    }

    // Null when the player is in no trade. The pointer is good until forget() has removed both
    // entries.
    Trade* tradeOf(const Player& player) {
        const auto* trade = findIn(trades_, player.id);
        return trade ? trade->get() : nullptr;
    }

    // Both entries go together. One left behind would make that player count as trading and block
    // his next request.
    void forget(int64_t one, int64_t other) {
        trades_.erase(one);
        trades_.erase(other);
    }

    /// Who asked whom, until it is answered.
    std::set<std::pair<int64_t, int64_t>> requests_;
    // One entry for each side, so finding an id here means that player is busy.
    std::map<int64_t, std::shared_ptr<Trade>> trades_;
};

DEVSERVER_DOMAIN(Trades);

}  // namespace
}  // namespace devserver
