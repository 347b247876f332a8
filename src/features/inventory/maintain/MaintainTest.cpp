/*
 * Tests the three panels and their controller without a server: taps and typed words must lead to
 * the expected requests, and replies are delivered by hand as protobuf text. Reading requests()
 * also empties it, so each expectation covers only what was sent since the last reading. In the
 * request texts, fields with default values such as false or 0 do not appear.
 */
#include "base/Clock.h"
#include "engine/Stage.h"
#include "features/inventory/maintain/MaintainController.h"
#include "features/mainScreen/chat/ChatLine.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "proto/equip_fix.pb.h"
#include "proto/item_trace.pb.h"
#include "proto/rename.pb.h"
#include "runtime/state/DataGlobal.h"
#include "support/BagFixture.h"
#include "tables/vip.h"
#include "ui/controls/EditBox.h"

namespace maintainTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
/// Sells for 400, with a durability of 100.
constexpr int64_t BLADE = 1011004;

class Maintain : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        // The role needs a known name, since the trace test relies on refusing the player's own.
        RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_role_name("听雪"); });
    }
    // Puts the item into the bag under this id and uses it as the bag would, so the routing to the
    // panel is tested too.
    void use(int id, int64_t typeId) {
        dispatchEvent<EventType::REQUEST_USE_GOODS>(hold(id, typeId));
        frame();
    }
    static void type(const std::string& words) {
        // The input is emptied first, because an accepted name stays in it and the new words would
        // be added to that.
        dynamic_cast<EditBox&>(*find("input")).setString("");
        tap("input");
        Stage::getInstance().typeText(words);
        Stage::getInstance().pressKey(Key::Enter);
    }
    void openRepair() {
        openPanel(EventType::OPEN_CLOSE_EQUIP_MAINTAIN_VIEW);
        frame();
    }
};

TEST_F(Maintain, TheNewNameIsCheckedAsTheInputEnds) {
    use(1, ItemId::RENAME_CARD);
    EXPECT_EQ(requests(), Texts{"m_role2_rename_time_tos"});
    // Nothing has been typed yet, so confirming gives a message and no request.
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("名字不能为空."));

    // The limit lies between the first two cases: five characters pass and six are refused. An
    // empty refusal marks a name that must be sent.
    const std::tuple<std::string, std::string> cases[] = {{"五个字名字", ""},
                                                          {"六个字的名字", "名字长度超过显示，请重新输入"},
                                                          {"a<b", "角色名字包含特殊字符"},
                                                          {"say\"hi\"", "角色名字包含特殊字符"}};
    for (const auto& [name, refusal] : cases) {
        // The added spaces must be gone from the request, which shows that the name is trimmed.
        type("  " + name + " ");
        tap("确 定");
        // Kept in a variable because a second reading would find the list empty.
        const Texts sent = requests();
        if (refusal.empty()) {
            EXPECT_EQ(sent, Texts{"m_role2_rename_tos new_name: \"" + name + "\""}) << name;
        } else {
            EXPECT_THAT(toasts(), Contains(refusal)) << name;
            EXPECT_EQ(sent, Texts{}) << name;
        }
    }
}

TEST_F(Maintain, TheCoolDownCountsToNothingAndARenameEndsIt) {
    use(1, ItemId::RENAME_CARD);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    deliver<m_role2_rename_time_toc>(fmt::format("rename_time: {}", Clock::unixSeconds() + 3725));
    EXPECT_EQ(textOf("coolDown"), "01:02:05");
    advance(1);
    EXPECT_EQ(textOf("coolDown"), "01:02:04");
    // A second reply while the first countdown runs must replace it: after 1.1 of 2 seconds the
    // label reads one second, and then that nothing is left.
    deliver<m_role2_rename_time_toc>(fmt::format("rename_time: {}", Clock::unixSeconds() + 2));
    advance(1.1);
    EXPECT_EQ(textOf("coolDown"), "00:00:01");
    advance(1);
    EXPECT_EQ(textOf("coolDown"), "无");

    // A reply without succ counts as refused. The panel stays open, so the next reply can still
    // turn it into the thanks.
    deliver<m_role2_rename_toc>("reason: '名字已被使用'");
    EXPECT_THAT(toasts(), Contains("名字已被使用"));
    deliver<m_role2_rename_toc>("succ: true new_name: '踏雪'");
    EXPECT_TRUE(shows("恭喜您成功更改角色名"));
    EXPECT_FALSE(find("input"));
    EXPECT_EQ(myRole().role_name(), "踏雪");
    tap("确 定");
    EXPECT_THAT(panels(), Not(Contains("ChangeNameView")));
}

TEST_F(Maintain, RepairCostsTheLostShareOfThePriceLessTheCardsDiscount) {
    // The tables are replaced, so the prices follow from these rows: a selling price of 1000 and a
    // discount of 2000 ten-thousandths, which is a fifth.
    config::substitute(gameconfig::itemVO, "typeid,kind,sellPrice,naijiudu\n1011004,101,1000,100\n");
    config::substitute(gameconfig::vip, "typeId,fix_equip_discount\n2850001,2000\n");
    hold(1, BLADE, 1, "current_endurance: 30 endurance: 100");
    hold(2, BLADE, 1, "current_endurance: 99 endurance: 100");
    hold(3, BLADE, 1, "current_endurance: 0 endurance: 0");
    openRepair();
    EXPECT_EQ(textOf("endurance"), "0 / 0");
    // 70 of 100 lost at a price of 1000 cost 700, or 560 with the card. 1 of 100 lost costs 10, or
    // 8 with the card. The piece with a maximum of 0 costs nothing.
    const std::tuple<int, bool, std::string> cases[] = {
        {1, false, "700"}, {1, true, "560"}, {2, true, "8"}, {3, true, "0"}};
    for (const auto& [icon, card, cost] : cases) {
        // Set before the tap, because the cost is worked out when a piece is chosen, even if it
        // was chosen already.
        dataGlobal().month_vip = card;
        tap("icon", icon);
        EXPECT_EQ(textOf("cost"), cost) << icon << " " << card;
    }

    tap("icon", 1);
    // Goods 5 is not held and must be passed over without harm to goods 1, whose labels change
    // without another tap.
    deliver<m_equip_fix_toc>("succ: true equip_list { equip_id: 1 num: 100 max_num: 100 } equip_list { equip_id: 5 }");
    EXPECT_THAT(toasts(), Contains("维修完成"));
    EXPECT_EQ(textOf("endurance"), "100 / 100");
    EXPECT_EQ(textOf("cost"), "0");
}

TEST_F(Maintain, OneKeyRepairAsksForTheBagFirstAndThenTheWornPieces) {
    openRepair();
    tap("一键修理");
    tap("修 理");
    EXPECT_EQ(requests(), Texts{});
    EXPECT_THAT(toasts(), Contains("请选择需要维修的装备"));
    // The panel reads the damaged pieces as it is built, so it must be opened anew to show those
    // added below.
    closePanel(EventType::OPEN_CLOSE_EQUIP_MAINTAIN_VIEW);

    hold(1, BLADE, 1, "current_endurance: 10 endurance: 100");
    WornModel::getInstance().putOn(
        makeRecord({.id = 50, .typeid_ = BLADE, .loadposition = 101, .current_endurance = 0, .endurance = 100}));
    openRepair();
    tap("一键修理");
    // The first request is for the bag, with its false flag left out of the text. The second is
    // for the worn pieces.
    EXPECT_EQ(requests(), (Texts{"m_equip_fix_tos", "m_equip_fix_tos fix_type: true"}));
    // The worn piece comes second, after the one from the bag, and its request carries the worn
    // flag and its own id.
    tap("icon", 2);
    tap("修 理");
    EXPECT_EQ(requests(), Texts{"m_equip_fix_tos fix_type: true equip_id: 50"});

    deliver<m_equip_fix_toc>("reason: '元宝不足'");
    EXPECT_THAT(toasts(), Contains("元宝不足"));
    // A change that was not asked for reaches the chosen piece too.
    deliver<m_equip_endurance_change_toc>("equip_list { equip_id: 50 num: 60 max_num: 100 }");
    EXPECT_EQ(textOf("endurance"), "60 / 100");
}

TEST_F(Maintain, ATraceAsksForAnotherNameAndShowsWhereThatPlayerStands) {
    use(3, MaintainController::TRACE_ITEM);
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("玩家名不能为空"));
    type("听雪");
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("不能追踪自己"));
    EXPECT_EQ(requests(), Texts{});
    // Unlike a role's new name, a traced name may contain markup signs. It is sent as typed and
    // must be escaped only where it is shown.
    type("<b>青鸾");
    tap("确 定");
    EXPECT_EQ(requests(), Texts{"m_item_trace_tos target_name: \"<b>青鸾\" goods_id: 3"});
    EXPECT_FALSE(find("input"));

    // A reply without succ opens no alert.
    deliver<m_item_trace_toc>("target_name: '<b>青鸾'");
    EXPECT_FALSE(find("AlertView"));
    deliver<m_item_trace_toc>("succ: true target_name: '<b>青鸾' target_mapid: 10001 target_tx: 30 target_ty: 40");
    EXPECT_TRUE(shows("玩家【<b>青鸾】当前坐标:【迎春原,30,40】"));
    EXPECT_FALSE(pictureBox(*find("confirm"), "#common/btn_blue1_1.png").empty()) << "its one button is blue";
    const std::string& line = ChatModel::getInstance().getAllChatRecord().back().msg->panel.contentmsg.str();
    // The chat line must hold the name escaped, beside a link that is real markup.
    EXPECT_THAT(line, HasSubstr("&lt;b&gt;青鸾"));
    EXPECT_THAT(line, HasSubstr("event:findway_10001_30_40"));
    EXPECT_THAT(line, Not(HasSubstr("<b>")));
}

}  // namespace

}  // namespace maintainTest
