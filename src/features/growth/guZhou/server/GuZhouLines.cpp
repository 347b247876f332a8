/*
 * Serves three progress lines of a player on the server: it answers requests for their records and
 * raises them one step at a time against a payment. An upgrade looks up the table rows, pays,
 * changes the saved record, has Roles refresh the player and then replies. The same records feed
 * the attribute lines that init registers with Roles, so the refresh has to come after the record
 * has changed.
 */
#include "config/codes/RoleConstants.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/guzhou.pb.h"
#include "proto/qiege.pb.h"
#include "proto/zhenyao.pb.h"
#include "tables/guzhou.h"
#include "tables/qiege.h"
#include "tables/zhenyao.h"

namespace devserver {
namespace {

constexpr int64_t VETERAN_ZHENYAO_SCORE = 50'000;
// At this star the next step leaves the tier and starts the following one at star 1.
constexpr int64_t GU_ZHOU_LINES_STARS_A_TIER = 10;

/// The gu-curse, demon-seal and cut lines of a role. A gu-curse or demon-seal step that cannot be paid for answers
/// with the unchanged record; a cut step with an error code, the new cut state coming as its own record.
class GuZhouLines : public Domain {
    void init() override {
        on(&GuZhouLines::guzhouInfo);
        on(&GuZhouLines::guzhouUpgrade);
        on(&GuZhouLines::zhenyaoInfo);
        on(&GuZhouLines::zhenyaoUpgrade);
        on(&GuZhouLines::qiegeInfo);
        on(&GuZhouLines::qiegeUpgrade);
        // Each shows and adds attack, both defences and life; the curse's and the seal's attack and life are one a
        // class, the cut's one for all.
        using Line = AttributeLine;
        // For ByClass::NONE a plain attack column goes in front, giving attack, defence and hp.
        // Otherwise the attack columns come from classAttacks, which is handed the other two.
        const auto columns = [](Line::ByClass byClass) {
            std::vector<Line::Column> more{{"defence", attribute::BOTH_DEFENCES}, {"hp", attribute::LIFE, byClass}};
            if (byClass != Line::ByClass::NONE) return Line::classAttacks(more);
            more.insert(more.begin(), {"attack", attribute::ATTACK});
            return more;
        };
        domain<Roles>().addLine({
            .columns = columns(Line::ByClass::LIST),
            .rows = [](Player& player) { return Line::only(gameconfig::guzhou().find(guzhou(player).level())); },
        });
        domain<Roles>().addLine({
            .columns = columns(Line::ByClass::LIST),
            .rows = [](Player& player) { return Line::only(gameconfig::zhenyao().find(zhenyao(player).level())); },
        });
        domain<Roles>().addLine({
            .columns = columns(Line::ByClass::NONE),
            .rows = [](Player& player) { return Line::only(cutRow(qiege(player).jie(), qiege(player).star())); },
        });
    }

    // Writes the three records directly, with no step paid for, and refreshes once at the end when
    // they are all in place.
    void onCreateVeteran(Player& player) override {
        domain<Roles>().addScore(player, ScoreType::ZHENYAO, VETERAN_ZHENYAO_SCORE);
        guzhou(player).set_level(12);
        zhenyao(player).set_level(5);
        qiege(player).set_jie(1);
        qiege(player).set_star(3);
        domain<Roles>().refresh(player);
    }

    // The reference leads into the player's saved data, so a setter called on it changes the
    // stored record. The info message doubles as the saved form, which lets guzhouInfo send it
    // unconverted.
    static moxproto::m_guzhou_info_toc& guzhou(Player& player) {
        return player.saved<moxproto::m_guzhou_info_toc>("guzhou");
    }
    static moxproto::m_zhenyao_info_toc& zhenyao(Player& player) {
        return player.saved<moxproto::m_zhenyao_info_toc>("zhenyao");
    }
    static moxproto::m_qiege_info_toc& qiege(Player& player) {
        return player.saved<moxproto::m_qiege_info_toc>("qiege");
    }

    /// An upgrade's answer: the line as it stands, raised or not.
    template <class Reply, class Line>
    static void sendLine(Player& player, const Line& line) {
        Reply reply;
        reply.set_level(line.level());
        reply.set_add_rate(line.add_rate());
        player.send(reply);
    }

    void guzhouInfo(Player& player, const moxproto::m_guzhou_info_tos&) { player.send(guzhou(player)); }

    void guzhouUpgrade(Player& player, const moxproto::m_guzhou_upgrade_tos&) {
        auto& line = guzhou(player);
        const auto row = gameconfig::guzhou().find(line.level());
        // The payment stands last because && stops at the first failure: a level without a row, or
        // the last level with no row after it, costs nothing. The price is on the row being left,
        // so going from level 12 to 13 charges row 12.
        if (row && gameconfig::guzhou().find(line.level() + 1) &&
            domain<Roles>().pay(player, MONEY_TYPE_MOJING, row->cost_gold()) == 0) {
            line.set_level(line.level() + 1);
            domain<Roles>().refresh(player);
        }
        // Sent on both paths; a client sees a refused step by the level that has not moved.
        sendLine<moxproto::m_guzhou_upgrade_toc>(player, line);
    }

    void zhenyaoInfo(Player& player, const moxproto::m_zhenyao_info_tos&) { player.send(zhenyao(player)); }

    void zhenyaoUpgrade(Player& player, const moxproto::m_zhenyao_upgrade_tos&) {
        auto& line = zhenyao(player);
        const auto row = gameconfig::zhenyao().find(line.level());
        // The same order as in guzhouUpgrade, but the price is taken from the ZHENYAO score and
        // not from a currency.
        if (row && gameconfig::zhenyao().find(line.level() + 1) &&
            domain<Roles>().payScore(player, ScoreType::ZHENYAO, row->cost_score()) == 0) {
            line.set_level(line.level() + 1);
            domain<Roles>().refresh(player);
        }
        sendLine<moxproto::m_zhenyao_upgrade_toc>(player, line);
    }

    void qiegeInfo(Player& player, const moxproto::m_qiege_info_tos&) { player.send(qiege(player)); }

    // Scans the table for the pair of tier and star. Finding no row is an ordinary result:
    // qiegeUpgrade reads it as the end of the line for the next step, and as a record before its
    // first star for the current one.
    static std::optional<gameconfig::qiegeRow> cutRow(int64_t jie, int64_t star) {
        for (const auto row : gameconfig::qiege()) {
            if (row.jie() == jie && row.star() == star) return row;
        }
        return std::nullopt;
    }

    // A star's row names the cost of the step after it; before the first star the first star's row does.
    void qiegeUpgrade(Player& player, const moxproto::m_qiege_upgrade_tos&) {
        using Reply = moxproto::m_qiege_upgrade_toc;
        auto& cut = qiege(player);
        // Tier 1 star 3 goes to tier 1 star 4, while tier 1 star 10 goes to tier 2 star 1.
        const bool nextTier = cut.star() >= GU_ZHOU_LINES_STARS_A_TIER;
        const int64_t jie = nextTier ? cut.jie() + 1 : cut.jie();
        const int64_t star = nextTier ? 1 : cut.star() + 1;
        const auto next = cutRow(jie, star);
        // Checked before the payment, so that a finished line is refused without a charge.
        if (!next) return refuse<Reply>(player, ERR_MAX_LEVEL);
        const auto current = cutRow(cut.jie(), cut.star());
        // pay gives 0 on success. Any other value is passed on as the reply's error code, and the
        // record has not been touched by then.
        if (const int refused =
                domain<Roles>().pay(player, MONEY_TYPE_MOJING, (current ? *current : *next).cost_gold()))
            return refuse<Reply>(player, refused);
        cut.set_jie(static_cast<int32_t>(jie));
        cut.set_star(static_cast<int32_t>(star));
        domain<Roles>().refresh(player);
        player.send(Reply{});
        player.send(cut);
    }
};

}  // namespace

DEVSERVER_DOMAIN(GuZhouLines);

}  // namespace devserver
