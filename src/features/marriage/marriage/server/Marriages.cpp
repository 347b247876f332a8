/*
 * Keeps the server's side of marriage: a role goes from single to engaged to married, and divorce
 * leads back to single. Two messages are saved with each role, its marriage record and the
 * proposals that wait for its answer, while the link to the partner lies in the counters that
 * Peers names. A request is checked first and refused with a reason; after that, changes of
 * status, love and dates are written to both partners and told to both. Peers can also start a
 * marriage, which reaches wed through a signal.
 */
#include "features/marriage/marriage/server/Marriages.h"
#include "base/Containers.h"
#include "config/WorldConstants.h"
#include "config/codes/MarriageKinds.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/marriage.pb.h"
#include "tables/marriage.h"

namespace devserver {
namespace {

using namespace moxproto;

constexpr int64_t MARRIAGE_FLOWER_KIND = 297;
// The client's limit of 33 characters at UTF-8's longest, 4 bytes each, makes 132. An oath of 33
// common Chinese characters takes 99 bytes and passes.
constexpr size_t MOST_OATH_BYTES = 33 * 4;
/// The love that each bouquet brings.
constexpr std::pair<int64_t, int64_t> ROSE_LOVE[] = {{20051701, 99}, {20051702, 999}};
/// Of the veteran and his spouse: past the first birth's love, short of the second's.
constexpr int64_t VETERAN_LOVE = 8'800;
/// 1 while the role has asked its fiancé for the wedding and waits for the answer.
constexpr const char* WEDDING_ASKED = "marriage.weddingAsked";

gameconfig::marriageRow marriagesRules() {
    return gameconfig::marriage().atRowNumber(1);
}

/// The gift letter of a public proposal, from the proposer named in it: the table's title and words, each "~s" the
/// proposer's name as it was typed (the words are rich text), with the gift.
GameLetter publicProposalLetter(const std::string& proposer, std::vector<config::Item> gift) {
    const std::string name = rewardLetters::asTyped(proposer);
    return {.title = marriagesRules().mail_title(),
            .text = rewardLetters::filled(marriagesRules().mail_desc(), "~s", {name, name}),
            .goods = std::move(gift)};
}

}  // namespace

void Marriages::init() {
    on(&Marriages::sendInfo);
    on(&Marriages::propose);
    on(&Marriages::answer);
    on(&Marriages::wedding);
    on(&Marriages::divorce);
    domain<ItemUse>().setEffect(MARRIAGE_FLOWER_KIND, [this](const ItemUse::Use& use) { return giveRoses(use); });
    // comeMarried changes no record itself: it asks Peers to marry the role, and the status and
    // dates are set by wed through this connection.
    domain<Peers>().married.connect(*this, [this](Player& player, Player& partner) { wed(player, partner); });
    domain<GameMaster>().add({"love N", "sets the love of the role and its fiancé or spouse, as roses would"},
                             [this](Player& player, const GameMaster::Arguments& a) {
                                 // The command is given the same upper limit that giveRoses
                                 // applies.
                                 setLove(player, a.number(1, marriagesRules().up_limit()));
                             });
}

void Marriages::onCreate(Player& player) {
    if (player.account == ENGAGED_ACCOUNT) engage(player, domain<Peers>().peer(player, Peers::Part::Proposer));
    if (player.account == MARRIED_ACCOUNT) comeMarried(player);
}

void Marriages::onCreateVeteran(Player& player) {
    // Must come before the loop: partnerOf yields null for a single role, and the engagement
    // inside wed sets the love to 0, which would wipe out a value set earlier.
    comeMarried(player);
    // The couple's love is one, as roses raise it for both.
    for (Player* each : {&player, partnerOf(player)}) of(*each).set_intimacy(VETERAN_LOVE);
}

void Marriages::comeMarried(Player& player) {
    // A role that is already married is left alone, so its dates stay and no second marriage is
    // made when more than one creation hook leads here.
    if (of(player).status() != MARRIAGE_STATUS_MARRIED) domain<Peers>().marry(player);
}

/// The proposals that waited come at every entry, none too: the client takes the first batch of a session for those,
/// and rains petals only for a low-key proposal that comes later.
void Marriages::onEnterGame(Player& player) {
    // A copy, so the show flag goes out with the message and does not get into the saved list.
    m_marriage_propose_toc news = pendingOf(player);
    news.set_is_show(true);
    player.send(news);
}

m_marriage_info_toc& Marriages::of(Player& player) {
    return player.saved<m_marriage_info_toc>();
}

m_marriage_propose_toc& Marriages::pendingOf(Player& player) {
    return player.saved<m_marriage_propose_toc>("pending");
}

// The status decides, not the link alone: suitorOf can link two roles that are not engaged yet,
// and divorce leaves the link in place. In both cases a single role gets null here.
Player* Marriages::partnerOf(Player& player) {
    return of(player).status() == MARRIAGE_STATUS_SINGLE ? nullptr : domain<Peers>().partnerOf(player);
}

// Finds whom a role would propose to, in falling order: the linked role if this one is not single
// or the linked one is in the game, then a single player in the game, then the linked role though
// it is offline, and last a peer made for the purpose. Because an absent link gives way to a
// player who is present, two calls can name different roles.
Player& Marriages::suitorOf(Player& player) {
    Player* known = domain<Peers>().partnerOf(player);
    if (known && (of(player).status() != MARRIAGE_STATUS_SINGLE || server().isInGame(*known))) return *known;
    if (Player* met = singleNearby(player)) return *met;
    if (known) return *known;
    Player& suitor = domain<Peers>().peer(player, Peers::Part::Proposer);
    // The link is written on both sides, so the same question asked for the suitor can lead back
    // to this role.
    player.counters[Peers::PARTNER] = suitor.id;
    suitor.counters[Peers::PARTNER] = player.id;
    return suitor;
}

/// A role that another client plays, single and of the other sex: one on the same map first, else one anywhere.
Player* Marriages::singleNearby(Player& player) {
    const int sex = Roles::of(player).base().sex();
    const MapCopy* here = domain<Maps>().copyOf(player);
    Player* found = nullptr;
    for (Player* each : server().playersInGame()) {
        if (each == &player || Roles::of(*each).base().sex() == sex || of(*each).status() != MARRIAGE_STATUS_SINGLE)
            continue;
        // A role on the same map ends the search at once; the first match from elsewhere is kept
        // as a fallback. When the role has no map copy the test on here fails, so two roles
        // without a map do not count as being together.
        if (here && domain<Maps>().copyOf(*each) == here) return each;
        if (!found) found = each;
    }
    return found;
}

void Marriages::tell(Player& player) {
    // The partner's name is put into this copy at each sending, so the record that goes out
    // carries the present name, or an empty one for a single role.
    m_marriage_info_toc info = of(player);
    const Player* partner = partnerOf(player);
    info.set_role_name(partner ? partner->name : "");
    player.send(info);
}

void Marriages::sendInfo(Player& player, const m_marriage_info_tos&) {
    tell(player);
}

void Marriages::propose(Player& player, const m_marriage_propose_tos& request) {
    if (of(player).status() != MARRIAGE_STATUS_SINGLE)
        return refuse<m_marriage_propose_toc>(player, ERR_CONDITION_NOT_MET, "你已有伴侣，不能再求婚");
    if (request.text().empty() || request.text().size() > MOST_OATH_BYTES)
        return refuse<m_marriage_propose_toc>(player, ERR_CONDITION_NOT_MET, "求婚誓言不符合要求");
    if (request.op() != PROPOSE_KIND_LOW_KEY && request.op() != PROPOSE_KIND_PUBLIC)
        return refuse<m_marriage_propose_toc>(player, ERR_CONDITION_NOT_MET, "求婚方式不存在");
    Player& receiver = suitorOf(player);
    // The receiver may be a linked role that has since become engaged to someone else, so its
    // status is checked as well, still before payment.
    if (of(receiver).status() != MARRIAGE_STATUS_SINGLE)
        return refuse<m_marriage_propose_toc>(player, ERR_CONDITION_NOT_MET, "对方已有伴侣");
    const bool isPublic = request.op() == PROPOSE_KIND_PUBLIC;
    const int64_t cost = isPublic ? marriagesRules().high_pay() : marriagesRules().lower_pay();
    // Any code but 0 means the price was not paid; it goes to the client as it is, and neither
    // letters nor a proposal follow.
    if (const int refused = domain<Roles>().pay(player, MONEY_TYPE_GOLD, cost)) {
        m_marriage_propose_toc reply;
        reply.set_err_code(refused);
        return player.send(reply);
    }
    // A public proposal's gift comes by mail to every role in the game: the proposer's own gift to the proposer, the
    // others' to each of the others.
    if (isPublic) {
        std::vector<config::Item> othersGift;
        for (int64_t typeId : marriagesRules().other_reward()) othersGift.push_back({typeId, 1, false});
        const GameLetter toOthers = publicProposalLetter(player.name, std::move(othersGift));
        const GameLetter toProposer = publicProposalLetter(player.name, {{marriagesRules().myself_reward(), 1, false}});
        for (Player* each : server().playersInGame())
            domain<Letters>().send(*each, each == &player ? toProposer : toOthers);
    }

    // The record lives in the receiver's saved list until it is answered, so a receiver who is
    // offline gets it from onEnterGame. The reference is good only while that list stands: accept
    // below clears it.
    p_marriage_propose& record = *pendingOf(receiver).add_info();
    record.set_op(request.op());
    record.set_role_id(player.id);
    record.set_role_name(player.name);
    record.set_text(request.text());
    // Together with the role id this is the key that answer searches for, which tells apart
    // proposals that one role makes at different times.
    record.set_timestamp(now());
    m_marriage_propose_toc news;
    news.set_is_show(true);
    *news.add_info() = record;
    if (server().isInGame(receiver)) receiver.send(news);
    // The proposer gets an empty message, without the show flag or a record, as the sign that the
    // proposal went through.
    player.send(m_marriage_propose_toc());
    if (domain<Peers>().isStandIn(receiver)) accept(receiver, player);
}

void Marriages::answer(Player& player, const m_marriage_deal_propose_tos& request) {
    auto& waiting = *pendingOf(player).mutable_info();
    const auto found = std::ranges::find_if(waiting, [&](const p_marriage_propose& each) {
        return each.role_id() == request.role_id() && each.timestamp() == request.timestamp();
    });
    if (found == waiting.end())
        return refuse<m_marriage_deal_propose_toc>(player, ERR_CONDITION_NOT_MET, "该求婚已失效");
    // Removed before the statuses are looked at, so a proposal that can no longer be accepted is
    // used up too and cannot be answered twice.
    waiting.erase(found);
    Player* proposer = server().findPlayer(request.role_id());
    if (request.op() == PROPOSAL_ANSWER_ACCEPT) {
        // Either of the two may have become engaged while the proposal waited, so both are checked
        // again. A refusal skips this and works even if the proposer cannot be found.
        if (!proposer || of(*proposer).status() != MARRIAGE_STATUS_SINGLE ||
            of(player).status() != MARRIAGE_STATUS_SINGLE)
            return refuse<m_marriage_deal_propose_toc>(player, ERR_CONDITION_NOT_MET, "对方已有伴侣");
        accept(player, *proposer);
    }
    m_marriage_deal_propose_toc reply;
    reply.set_op(request.op());
    player.send(reply);
}

/// The other proposals that wait for the role are answered by the engagement.
void Marriages::accept(Player& player, Player& proposer) {
    pendingOf(player).mutable_info()->Clear();
    engage(player, proposer);
}

void Marriages::engage(Player& player, Player& partner) {
    // Both links are written before the loop, because tell looks up the partner's name through
    // them.
    player.counters[Peers::PARTNER] = partner.id;
    partner.counters[Peers::PARTNER] = player.id;
    for (Player* each : {&player, &partner}) {
        auto& info = of(*each);
        info.set_status(MARRIAGE_STATUS_ENGAGED);
        // Love starts from 0 and the wedding date is cleared, so nothing from an earlier marriage
        // is carried over.
        info.set_intimacy(0);
        info.set_propose_stamp(now());
        info.set_marriage_stamp(0);
        tell(*each);
    }
}

void Marriages::wed(Player& player, Player& partner) {
    // A single role passes through the engagement first, which sets the links and the proposal
    // date, and its client is told twice. An engaged couple skips this and keeps its love and
    // date.
    if (of(player).status() == MARRIAGE_STATUS_SINGLE) engage(player, partner);
    for (Player* each : {&player, &partner}) {
        of(*each).set_status(MARRIAGE_STATUS_MARRIED);
        of(*each).set_marriage_stamp(now());
        // The question is settled for both sides, so a request left over from before the wedding
        // cannot be agreed to later.
        each->counters.erase(WEDDING_ASKED);
        tell(*each);
    }
}

// Handles both halves of the wedding talk: one partner asks, the other agrees or refuses. The mark
// of an open request sits on the asker, so an answer looks for it on the partner and nobody can
// agree to a request of their own.
void Marriages::wedding(Player& player, const m_marriage_wedding_req_tos& request) {
    Player* partner = partnerOf(player);
    if (of(player).status() != MARRIAGE_STATUS_ENGAGED || !partner)
        return refuse<m_marriage_wedding_req_toc>(player, ERR_CONDITION_NOT_MET, "尚未订婚");
    m_marriage_wedding_req_toc news;
    switch (request.op()) {
        case WEDDING_OP_ASK:
            if (domain<Peers>().isStandIn(*partner)) {
                wed(player, *partner);
                news.set_op(WEDDING_OP_AGREE);
                return player.send(news);
            }
            if (!server().isInGame(*partner))
                return refuse<m_marriage_wedding_req_toc>(player, ERR_CONDITION_NOT_MET, "对方不在线");
            player.counters[WEDDING_ASKED] = 1;
            news.set_op(WEDDING_OP_ASK);
            partner->send(news);
            // A partner who is on no map, or on another than the wedding's, gets a gather message
            // on top of the question.
            if (const MapCopy* copy = domain<Maps>().copyOf(*partner); !copy || copy->mapId != WEDDING_MAP_ID)
                partner->send(m_marriage_gather_toc());
            break;
        case WEDDING_OP_AGREE:
            if (!valueOr(partner->counters, WEDDING_ASKED))
                return refuse<m_marriage_wedding_req_toc>(player, ERR_CONDITION_NOT_MET, "对方未请求完婚");
            wed(player, *partner);
            news.set_op(WEDDING_OP_AGREE);
            partner->send(news);
            break;
        case WEDDING_OP_REFUSE:
            if (!valueOr(partner->counters, WEDDING_ASKED))
                return refuse<m_marriage_wedding_req_toc>(player, ERR_CONDITION_NOT_MET, "对方未请求完婚");
            partner->counters.erase(WEDDING_ASKED);
            news.set_op(WEDDING_OP_REFUSE);
            partner->send(news);
            news.set_op(0);
            break;
        default: return refuse<m_marriage_wedding_req_toc>(player, ERR_CONDITION_NOT_MET, "操作不存在");
    }
    // One message serves both sides: the partner was sent the real op above, and the requester now
    // gets 0 as a plain confirmation. Agreement is the exception, where both receive the same op.
    if (request.op() != WEDDING_OP_AGREE) news.set_op(0);
    player.send(news);
}

void Marriages::divorce(Player& player, const m_marriage_divorce_tos&) {
    // Fetched before the loop, since partnerOf returns null once the status is single. An
    // engagement can be ended this way too, and the partner is not asked.
    Player* partner = partnerOf(player);
    if (!partner) return refuse<m_marriage_divorce_toc>(player, ERR_CONDITION_NOT_MET, "你还没有伴侣");
    for (Player* each : {&player, partner}) {
        auto& info = of(*each);
        info.set_status(MARRIAGE_STATUS_SINGLE);
        info.set_intimacy(0);
        info.set_propose_stamp(0);
        info.set_marriage_stamp(0);
        each->counters.erase(WEDDING_ASKED);
        // With the status already single, tell sends an empty partner name, which clears it on the
        // client.
        tell(*each);
    }
    player.send(m_marriage_divorce_toc());
}

void Marriages::setLove(Player& player, int64_t love) {
    Player* partner = partnerOf(player);
    if (!partner) throw GameMaster::Refusal{"你还没有伴侣"};
    for (Player* each : {&player, partner}) {
        of(*each).set_intimacy(love);
        tell(*each);
    }
}

int Marriages::giveRoses(const ItemUse::Use& use) {
    Player* partner = partnerOf(use.player);
    if (!partner) return ERR_CONDITION_NOT_MET;
    const auto* love = findIf(ROSE_LOVE, [&](const auto& rose) { return rose.first == use.item.typeid_(); });
    // Two bouquets of 20051702 give 999 * 2 = 1998. An item of this kind that is not in the list
    // gives 0 and is still accepted.
    const int64_t gain = (love ? love->second : 0) * use.count;
    for (Player* each : {&use.player, partner}) {
        auto& info = of(*each);
        // Each partner's love is capped on its own, so if the two differ, one may reach the limit
        // while the other still gains in full.
        info.set_intimacy(std::min(info.intimacy() + gain, static_cast<int64_t>(marriagesRules().up_limit())));
        tell(*each);
        each->send(m_marriage_effects_toc());
    }
    m_marriage_flower_toc notice;
    notice.set_role_name(use.player.name);
    notice.set_typeid_(use.item.typeid_());
    // The notice goes to the partner alone and names the full worth of the bouquets, before the
    // cap.
    notice.set_intimacy(gain);
    partner->send(notice);
    return 0;
}

DEVSERVER_DOMAIN(Marriages);

}  // namespace devserver
