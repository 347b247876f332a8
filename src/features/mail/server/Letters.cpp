/*
 * Serves a role's mailbox: client requests list, read, claim, delete and write letters, while game
 * code and script rules send them. Letters from the game and from players both end in `deliver`,
 * which numbers and dates a letter, puts it first and trims the inbox. The handlers share the
 * saved list message that `inbox` returns by reference and change it in place. A delivery, claim
 * or deletion sends the whole list again; reading answers with the id alone.
 */
#include "features/mail/server/Letters.h"

#include <algorithm>

#include "base/Text.h"
#include "base/Utf8.h"
#include "config/CellFormats.h"
#include "config/codes/LetterKinds.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "tables/misc_config.h"

namespace devserver {
namespace {

/// Where `letter_max_recv_num` is missing.
constexpr int DEFAULT_CAPACITY = 100;
// Counted per receiving role, so an id names a letter only within one inbox.
constexpr char NEXT_ID[] = "letter.nextId";

// False too for a letter that never had goods, so that one can be deleted like a claimed one.
bool hasGoodsToTake(const moxproto::p_letter& letter) {
    return letter.goods_size() > 0 && !letter.goods_taken();
}

/// Which letter goes first when the inbox is over its capacity: a read one with nothing left to take, then a read one
/// whose attachments wait, then an unread one; of those alike, the oldest.
int dropRank(const moxproto::p_letter& letter) {
    // Being unread outweighs goods: an unread notice without any (2) outlasts a read reward still
    // unclaimed (1).
    if (!letter.is_read()) return 2;
    return hasGoodsToTake(letter) ? 1 : 0;
}

std::vector<config::Item> goodsOf(const moxproto::p_letter& letter) {
    std::vector<config::Item> items;
    for (const auto& goods : letter.goods()) items.push_back({goods.key(), goods.val(), goods.val2() != 0});
    return items;
}

// The pointer leads into the inbox itself, so writes through it change the saved letter; it must
// not outlive that letter's deletion.
moxproto::p_letter* findLetter(moxproto::m_letter_list_toc& inbox, int64_t id) {
    const auto found = std::ranges::find(*inbox.mutable_letters(), id, &moxproto::p_letter::id);
    return found == inbox.mutable_letters()->end() ? nullptr : &*found;
}

/// A refusal that says its reason in words of its own.
template <class Reply>
void refuseSaying(Player& player, const char* reason) {
    devserver::refuse<Reply>(player, ERR_CONDITION_NOT_MET, reason);
}

}  // namespace

int Letters::capacity() {
    const auto row = gameconfig::misc_config().find("letter_max_recv_num");
    const int most = row ? static_cast<int>(row->value().asInt()) : DEFAULT_CAPACITY;
    // At least one, so a zero or negative setting cannot make `deliver` drop the letter it has
    // just added.
    return std::max(most, 1);
}

void Letters::init() {
    on(&Letters::list);
    on(&Letters::read);
    on(&Letters::accept);
    on(&Letters::remove);
    on(&Letters::write);
    server().scripts().mailed.connect(*this, [this](Player& player, const ScriptRule::Letter& letter) {
        send(player, {.title = letter.title, .text = letter.text, .goods = config::parseItems(letter.give)});
    });
}

void Letters::send(Player& to, const GameLetter& letter) {
    moxproto::p_letter record;
    record.set_type(LETTER_FROM_GAME);
    record.set_sender_name("系统");
    record.set_title(letter.title);
    record.set_text(letter.text);
    for (const config::Item& item : letter.goods) {
        auto& goods = *record.add_goods();
        goods.set_key(item.typeid_);
        goods.set_val(item.num);
        goods.set_val2(item.bind ? 1 : 0);
    }
    deliver(to, std::move(record));
}

bool Letters::giveOrSend(Player& to, const std::vector<config::Item>& goods, const GameLetter& letter) {
    if (domain<Bag>().add(to, goods)) return true;
    // Works on a copy because callers may pass a shared constant letter; goods already in it are
    // replaced.
    GameLetter withGoods = letter;
    withGoods.goods = goods;
    send(to, withGoods);
    return false;
}

void Letters::deliver(Player& to, moxproto::p_letter letter) {
    letter.set_id(++to.counters[NEXT_ID]);
    letter.set_send_time(now());
    auto& letters = *inbox(to).mutable_letters();
    letters.Add(std::move(letter));
    // Swapping neighbours keeps the others in order: C B A with D added becomes D C B A.
    for (int at = letters.size() - 1; at > 0; --at) letters.SwapElements(at, at - 1);  // newest first
    while (letters.size() > capacity()) {
        // Newest first, so the last of the lowest rank is the oldest of them.
        int drop = 0;
        // Ranks 2, 0, 1, 0 move `drop` from 0 to 1 to 3. The new letter, unread at index 0, loses
        // every tie and so stays.
        for (int at = 0; at < letters.size(); ++at)
            if (dropRank(letters.Get(at)) <= dropRank(letters.Get(drop))) drop = at;
        letters.DeleteSubrange(drop, 1);
    }
    list(to, {});
}

void Letters::list(Player& player, const moxproto::m_letter_list_tos&) {
    // A copy, so the capacity is filled in for the reply without being written to the saved inbox.
    auto reply = inbox(player);
    reply.set_max_num(capacity());
    player.send(reply);
}

void Letters::read(Player& player, const moxproto::m_letter_read_tos& request) {
    moxproto::p_letter* letter = findLetter(inbox(player), request.id());
    if (!letter) return refuseSaying<moxproto::m_letter_read_toc>(player, "邮件不存在");
    letter->set_is_read(true);
    moxproto::m_letter_read_toc reply;
    reply.set_id(request.id());
    player.send(reply);
}

void Letters::accept(Player& player, const moxproto::m_letter_accept_goods_tos& request) {
    moxproto::m_letter_accept_goods_toc reply;
    for (const int64_t id : request.ids()) {
        moxproto::p_letter* letter = findLetter(inbox(player), id);
        // An id repeated in the request is skipped here the second time, since its goods are
        // already marked as taken.
        if (!letter || !hasGoodsToTake(*letter)) continue;
        if (!domain<Bag>().add(player, goodsOf(*letter))) {
            reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
            // Earlier claims stand and later ids go untried: of 5, 6, 7 with no room for 6, the
            // reply holds 5 and the error.
            break;
        }
        letter->set_goods_taken(true);
        letter->set_is_read(true);
        reply.add_ids(id);
    }
    if (reply.ids_size() > 0) list(player, {});
    player.send(reply);
}

void Letters::remove(Player& player, const moxproto::m_letter_delete_tos& request) {
    auto& letters = *inbox(player).mutable_letters();
    // Checks the whole request before deleting anything, so one unclaimed letter keeps them all.
    for (const int64_t id : request.ids()) {
        const moxproto::p_letter* letter = findLetter(inbox(player), id);
        if (letter && hasGoodsToTake(*letter))
            return refuseSaying<moxproto::m_letter_delete_toc>(player, "请先领取邮件附件");
    }
    moxproto::m_letter_delete_toc reply;
    // Runs backwards so that a deletion does not shift the indexes still to visit. The reply names
    // only letters found, oldest first.
    for (int at = letters.size() - 1; at >= 0; --at) {
        if (std::ranges::find(request.ids(), letters.Get(at).id()) == request.ids().end()) continue;
        reply.add_ids(letters.Get(at).id());
        letters.DeleteSubrange(at, 1);
    }
    if (reply.ids_size() > 0) list(player, {});
    player.send(reply);
}

void Letters::write(Player& player, const moxproto::m_letter_send_tos& request) {
    using Reply = moxproto::m_letter_send_toc;
    const std::string receiver(text::trim(request.receiver()));
    const std::string title(text::trim(request.title()));
    const std::string body(text::trim(request.text()));
    Player* to = server().findPlayerByName(receiver);
    // The first true row gives the reason, so an empty name is reported before an unknown
    // receiver. All conditions are evaluated before the loop, so none may dereference `to`, which
    // can be null.
    const struct {
        bool refused;
        const char* reason;
    } checks[] = {
        {receiver.empty(), "请输入收件人"},
        {title.empty(), "请输入邮件标题"},
        {body.empty(), "请输入邮件内容"},
        {utf8::length(title) > static_cast<size_t>(LETTER_TITLE_LIMIT), "邮件标题过长"},
        {utf8::length(body) > static_cast<size_t>(LETTER_TEXT_LIMIT), "邮件内容过长"},
        {!to, "收件人不存在，请确认名字"},
        {to == &player, "不能给自己发送邮件"},
    };
    for (const auto& check : checks)
        if (check.refused) return refuseSaying<Reply>(player, check.reason);

    // No goods are set, so a player's letter carries words only.
    moxproto::p_letter letter;
    letter.set_type(LETTER_FROM_PLAYER);
    letter.set_sender_id(player.id);
    letter.set_sender_name(Roles::of(player).base().role_name());
    letter.set_title(title);
    letter.set_text(body);
    deliver(*to, std::move(letter));
    Reply reply;
    reply.set_receiver(receiver);
    player.send(reply);
}

DEVSERVER_DOMAIN(Letters);

}  // namespace devserver
