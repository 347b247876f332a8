#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "proto/yuan_dan.pb.h"

namespace devserver {
namespace {

/// The wish coin, what each coin thrown in gives and how many a role may throw in a day (the wishing table's
/// `max_item_num`); and the coins that the server's other players have thrown in today, before its roles add theirs.
constexpr int64_t WISH_COIN = 2000690, WISH_REWARD = 22700101, MOST_A_DAY = 20, OTHERS_TODAY = 180;
constexpr const char* WISHES = "yuandan.wishes";

/// The New Year's wishing well: a wish throws in the count of coins asked, each spent from the bag and giving its
/// reward, up to the day's allowance; the server-wide count of the day grows by them.
class Wishes : public Domain {
    void init() override {
        on(&Wishes::sendInfo);
        on(&Wishes::wish);
    }

    void sendInfo(Player& player, const moxproto::m_yuan_dan_xu_yuan_info_tos&) {
        moxproto::m_yuan_dan_xu_yuan_info_toc info;
        info.set_num(player.daily(WISHES));
        info.set_total_num(OTHERS_TODAY + thrownToday());
        player.send(info);
    }

    void wish(Player& player, const moxproto::m_yuan_dan_xu_yuan_tos& request) {
        moxproto::m_yuan_dan_xu_yuan_toc reply;
        int64_t& wished = player.daily(WISHES);
        const int64_t num = request.num();
        if (num < 1 || num > MOST_A_DAY - wished) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
        } else if (Bag::count(player, WISH_COIN) < num) {
            reply.set_err_code(ERR_MATERIAL_NOT_ENOUGH);
        } else if (!domain<Bag>().add(player, WISH_REWARD, num, true)) {
            // Before the coins go: a bag without room for the rewards keeps them.
            reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
        } else {
            domain<Bag>().remove(player, WISH_COIN, num);
            wished += num;
            thrownToday() += num;
        }
        player.send(reply);
    }

    int64_t& thrownToday() {
        const int64_t today = server().calendar().today();
        if (day_ != today) day_ = today, thrown_ = 0;
        return thrown_;
    }

    int64_t day_ = 0, thrown_ = 0;
};

}  // namespace

DEVSERVER_DOMAIN(Wishes);

}  // namespace devserver
