/*
 * Tests the feast from both ends: through the panel, with a player who holds a known number of
 * tickets, and through bare messages to a local server. The panel test follows one taste from the
 * question about diamonds to the gifts after the spin. The server test checks that bought
 * completions and claimed rewards do not carry over to the next holiday.
 */
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "proto/jieri_jidc.pb.h"
#include "support/HolidayHubTest.h"
#include "ui/windows/PanelOpener.h"

namespace feastTest {

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr int64_t MEAL_TICKET = 20503004;

/// The veteran at the feast with three meal tickets.
class Feast : public HolidayHubTest {
protected:
    void SetUp() override {
        enterWorld();
        auto& bag = domain<devserver::Bag>();
        // Whatever tickets the account already has are removed first, so the prices below can
        // count on exactly three.
        bag.remove(player(), MEAL_TICKET, devserver::Bag::count(player(), MEAL_TICKET));
        ASSERT_TRUE(bag.add(player(), MEAL_TICKET, 3));
        openHub(holiday::FEAST);
        tap("开始用餐");
        settle();
    }

    Texts tastes() { return requestsOf("m_jieri_jidc_pinchang"); }
};

// The prices follow from the tickets: 10 tastes less 3 tickets leave 7 to pay, at 100 diamonds
// each, which makes 700.
TEST_F(Feast, TicketsShortOfTheTastesAreMadeUpInDiamondsOnlyAfterAskingAndTheSpoonLandsBeforeTheGifts) {
    EXPECT_THAT(panels(), Contains("JieRiDacan"));
    EXPECT_TRUE(shows("今日已品尝菜品种类（0/8）"));
    // Empties the record of requests, so that the checks below see only what the taps send.
    requests();
    tap("品尝10次");
    EXPECT_TRUE(shows("您当前只有3张餐券，还需要消耗700钻石才可品尝10次菜品，是否确定要品尝10次？"));
    EXPECT_THAT(tastes(), testing::IsEmpty());
    tap("confirm");
    settle();
    EXPECT_THAT(tastes(), ElementsAre("m_jieri_jidc_pinchang_tos num: 10"));
    // While the spoon turns, another taste waits.
    tap("品尝1次");
    EXPECT_THAT(toasts(), Contains("正在品尝"));
    EXPECT_FALSE(find("确 认"));
    // The spin is four turns of one second each, so 4.2 seconds take it just past the landing,
    // where the gifts open.
    advance(4.2);
    EXPECT_TRUE(find("确 认"));
    tap("确 认");

    // Without tickets the diamonds are asked for too.
    requests();
    tap("品尝1次");
    // The ten tastes used up the three tickets, so a single taste now costs its full 100.
    EXPECT_TRUE(shows("您当前只有0张餐券，还需要消耗100钻石才可品尝1次菜品"));
}

// The completions and the achievements' rewards are the holiday's: the next holiday starts at none, whatever the
// last one bought and claimed.
TEST(FeastServer, CompletionsAndClaimsAreEachHolidaysOwn) {
    devserver::Server server{{.openingDay = 8}};
    devserver::LocalPeer peer(server);
    devserver::Player& player = server.domain<devserver::Accounts>().veteran();
    peer.play(player);
    const auto state = [&] {
        // Takes away any info that arrived earlier, so that at(0) below is the answer to this
        // request.
        peer.take<moxproto::m_jieri_jidc_info_toc>();
        peer.send(moxproto::m_jieri_jidc_info_tos());
        const auto info = peer.take<moxproto::m_jieri_jidc_info_toc>().at(0);
        return std::pair(info.chengjiu_cur_num(), info.chengjiu_state_list(0).state());
    };
    const auto buy = [&] {
        peer.send(moxproto::m_jieri_jidc_chengjiu_buy_tos());
        return peer.take<moxproto::m_jieri_jidc_chengjiu_buy_toc>().at(0).err_code();
    };
    const auto claimFirst = [&] {
        moxproto::m_jieri_jidc_chengjiu_fetch_tos request;
        request.set_id(1);
        peer.send(request);
        return peer.take<moxproto::m_jieri_jidc_chengjiu_fetch_toc>().at(0).err_code();
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buy(), 0) << "completion " << i + 1;
    // Three purchases are granted and the fourth is refused; only the refusal is checked, not its
    // code.
    EXPECT_NE(buy(), 0) << "the most the holiday grants";
    EXPECT_EQ(claimFirst(), 0);
    // Three completions, and 2 as the state of the first achievement once its reward has been
    // claimed.
    EXPECT_EQ(state(), (std::pair<int64_t, int32_t>(3, 2)));

    // The server opened on day 8; day 11 already belongs to the next holiday, where both numbers
    // are back at 0.
    server.calendar().setServerDay(11);
    EXPECT_EQ(state(), (std::pair<int64_t, int32_t>(0, 0))) << "the next holiday";
    EXPECT_EQ(buy(), 0);
    // The same achievement can be claimed again after one new completion, so the earlier claim is
    // not held against it.
    EXPECT_EQ(claimFirst(), 0);
}

}  // namespace

}  // namespace feastTest
