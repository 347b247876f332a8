/*
 * Plays the server to the children's panels: replies are written as protobuf text and delivered,
 * panels are opened and tapped, and the toasts, open panels, shown texts and outgoing requests are
 * compared. The cases cover birth, refreshing candidates, gender, renaming, giving a child up,
 * resting, single-child replies, table lookups and equipment. Several also measure the layout, so
 * that captions and figures stay inside their frames. The fixture prepares a role that may marry;
 * each test then delivers the marriage or the children that it needs.
 */
#include <fmt/format.h>

#include "engine/Stage.h"
#include "features/growth/shenqi/ShenQiEvents.h"
#include "features/marriage/children/ChildrenEvents.h"
#include "features/marriage/children/ChildrenModel.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/animation/Animations.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleModel.h"
#include "proto/children.pb.h"
#include "proto/marriage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/BaseLayer.h"

namespace childrenTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Fields left out count as zero: 雪儿 has no level, which the giving-up test relies on when it
// expects 0级. The fragment fits both the marriage reply and the children's reply, since each has a
// children_list.
constexpr const char* CHILDREN_TEST_TWO_CHILDREN =
    R"(children_list { children_id: 7 children_name: "霜儿" children_level: 3 }
                                        children_list { children_id: 8 children_name: "雪儿" children_sex: 2 })";

/// A married role of the marriage's tier, whose replies the test gives.
class Children : public ClientTest {
protected:
    // The role's grade is set before any panel opens. The last call discards the requests sent
    // while entering the game, because reading them empties the list and later tests compare it
    // exactly.
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(8); });
        gameGlobal().isMerge = true;
        requests();
    }

    static ChildrenModel& model() { return ChildrenModel::getInstance(); }
    // Status 2 is the married state here; the divorced test sends 0. The children are appended as
    // protobuf text, so an empty string means a couple without any.
    void marry(int64_t intimacy, const std::string& children = "") {
        deliver<m_marriage_info_toc>(fmt::format("status: 2 role_name: \"乙\" intimacy: {} {}", intimacy, children));
    }
    // Goes the way of a player: the tap starts the input, the text is put in and Enter ends it.
    // The checks on typed text answer by the time this returns. A node of another type makes the
    // cast throw and fails the test.
    static void typeInto(std::string_view box, const std::string& typed) {
        auto& edit = dynamic_cast<EditBox&>(*find(box));
        tap(box);
        edit.setString(typed);
        Stage::getInstance().pressKey(Key::Enter);
    }
};

TEST_F(Children, TheBirthWaitsForEnoughLoveAndRoomForAnotherChild) {
    // One short of the 5200 that the first child needs, so this and the next delivery test both
    // sides of the limit.
    marry(5199);
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    EXPECT_EQ(textOf("loveValue"), "5199/5200");
    tap("生育");
    EXPECT_THAT(toasts(), Contains("爱意值不足，相亲相爱才能生育宝宝"));
    EXPECT_THAT(panels(), Not(Contains("ChildrenBornView")));

    marry(5200);
    tap("生育");
    EXPECT_THAT(panels(), Contains("ChildrenBornView"));
    closePanel(EventType::OPEN_CLOSE_CHILDREN_BORN_VIEW);

    // With both children born there is no third requirement, so the panel keeps showing the second
    // one, 131400. The love value is more than enough, which leaves the number of children as the
    // only reason for refusal.
    marry(200'000, CHILDREN_TEST_TWO_CHILDREN);
    EXPECT_EQ(textOf("loveValue"), "200000/131400");
    tap("生育");
    EXPECT_THAT(toasts(), Contains("您已拥有了二胎，少生优生，幸福一生！"));
}

// The paid refresh alone celebrates. Candidate 4 has the highest quality, 5, but its status is
// set, so it is passed over; the best free quality is then 4, held by candidates 1 and 3, which
// makes two celebrations.
TEST_F(Children, APaidRefreshCelebratesEachFreeCandidateOfTheBestHighGrade) {
    struct Celebration {
        int64_t grade;
        Vec2 endPoint;
    };
    std::vector<Celebration> heard;
    listen<EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW>(this, [&heard](const OpenCloseRequest& request) {
        // The same event serves other kinds of opening, so only the high-grade kind is counted.
        if (request.type != SHOW_HIGH_GRADE) return;
        const auto options = optionsOf<EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW>(request);
        heard.push_back({options.zizhi, options.endPoint});
    });
    openPanel(EventType::OPEN_CLOSE_CHILDREN_BORN_VIEW);
    const std::string candidates =
        "refresh_list { id: 1 quality: 4 } refresh_list { id: 2 quality: 2 } "
        "refresh_list { id: 3 quality: 4 } refresh_list { id: 4 quality: 5 status: true }";
    deliver<m_children_open_birth_toc>(candidates);
    EXPECT_THAT(heard, IsEmpty());  // not a paid refresh
    deliver<m_children_refresh_toc>(candidates);
    ASSERT_EQ(heard.size(), 2U);
    // The celebration flies to a point inside the candidate's cell, given in world coordinates:
    // 150 right of and 150 above the cell's origin.
    const Vec2 cell1 = find("cell1")->convertToWorldSpace({});
    EXPECT_EQ(heard[0].grade, 4);
    EXPECT_FLOAT_EQ(heard[0].endPoint.x, cell1.x + 150);
    EXPECT_FLOAT_EQ(heard[0].endPoint.y, cell1.y + 150);
    heard.clear();
    // The best free quality is now 2, too low to count as high, so the list stays empty.
    deliver<m_children_refresh_toc>("refresh_list { id: 1 quality: 2 } refresh_list { id: 2 quality: 1 }");
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Children, TheFirstCandidateIsChosenTillAnotherCellOrItsBirthButtonIsTapped) {
    openPanel(EventType::OPEN_CLOSE_CHILDREN_BORN_VIEW);
    // Returns the numbers of all cells whose mark is visible, not just the first, so ElementsAre
    // with one number also proves that the other cells lost theirs.
    const auto chosen = [] {
        std::vector<int> shown;
        for (int cell = 1; cell <= 4; ++cell)
            if (dynamic_cast<BaseLayer&>(*find(fmt::format("cell{}", cell))).get("selected").isVisible())
                shown.push_back(cell);
        return shown;
    };
    deliver<m_children_open_birth_toc>(
        "refresh_list { id: 1 quality: 1 } refresh_list { id: 2 quality: 2 } "
        "refresh_list { id: 3 quality: 3 } refresh_list { id: 4 quality: 4 }");
    EXPECT_THAT(chosen(), ElementsAre(1));
    // The number picks among nodes of the same name: this is the third cell's talent, a part of
    // the cell outside its birth button.
    tap("talent", 3);
    EXPECT_THAT(chosen(), ElementsAre(3));
    EXPECT_THAT(panels(), Not(Contains("ChildrenSexSelectView"))) << "a tap beside the button only chooses";
    // The button both chooses its cell and opens the gender picker, so the mark must move from
    // cell 3 to cell 2.
    tap("生育", 2);
    EXPECT_THAT(chosen(), ElementsAre(2));
    EXPECT_THAT(panels(), Contains("ChildrenSexSelectView"));
    closePanel(EventType::OPEN_CLOSE_CHILDREN_SEX_SELECT_VIEW);
    // Cell 2 was chosen before; the reply must move the choice back to 1 rather than keep the old
    // position.
    deliver<m_children_refresh_toc>("refresh_list { id: 5 quality: 1 } refresh_list { id: 6 quality: 1 }");
    EXPECT_THAT(chosen(), ElementsAre(1)) << "a new list starts at its first cell";
}

TEST_F(Children, TheRefreshButtonsPriceAndWordsStandClearOfItsFrame) {
    openPanel(EventType::OPEN_CLOSE_CHILDREN_BORN_VIEW);
    auto& button = dynamic_cast<UIButton&>(*find("refresh"));
    EXPECT_EQ(button.getString(), "50000钻石刷新");
    // A caption too wide for the face is shrunk until it touches the gilt edge on either side.
    constexpr float FRAME = 10;
    // The label is centred, so room for the frame is needed twice: on a button 200 wide the words
    // may take 180 at most.
    EXPECT_LE(button.getLabel().getBoundingBox().width + 2 * FRAME, button.getContentSize().width);
    // And it is not shrunk far below the words beside it, which at 960 x 540 left it hard to read.
    EXPECT_GE(button.getLabel().getBoundingBox().height, find("rules")->getBoundingBox().height * 0.9F);
}

// Each figure stands in the middle of the room that its frame leaves below the caption, not at the frame's foot.
TEST_F(Children, TheGenderPickersFiguresStandInTheMiddleOfTheirFramesBelowTheCaptions) {
    p_children_birth candidate;
    // The picker gets the candidate as its option, and this id must come back in the birth request
    // at the end.
    candidate.set_id(2);
    openPanel(EventType::OPEN_CLOSE_CHILDREN_SEX_SELECT_VIEW, {.options = candidate});
    frame();
    for (const int cell : {1, 2}) {
        SCOPED_TRACE(cell);
        const Rect frameBox = pictureBox(*find(fmt::format("sex{}", cell)), "#common/listBg.png");
        const Rect caption = find("caption", cell)->getWorldBox();
        const Node& node = *find("figure", cell);
        // The body's box is in the figure's own coordinates; the world transform brings it into
        // the same space as the frame and caption.
        const auto figure = node.getWorldTransform().bounds(dynamic_cast<const Animations&>(node).bodyBox());
        ASSERT_FALSE(figure.empty());
        EXPECT_TRUE(frameBox.contains(figure));
        EXPECT_LE(figure.top(), caption.y) << "under its caption";
        // Height grows upwards, so the room runs from the frame's lower edge to the caption's.
        // With the frame at 100 and the caption at 300 the room is 200: the figure's centre must
        // lie within 16 of 200, and its height must exceed 100.
        const float room = caption.y - frameBox.y;
        EXPECT_NEAR(figure.center().y, frameBox.y + room / 2, room * 0.08F);
        EXPECT_GT(figure.height, room / 2) << "big enough to tell the two apart";
    }
    // The second choice is taken, so the request has to carry sex 2.
    tap("小女孩");
    tap("确定");
    EXPECT_THAT(requests(), Contains("m_children_birth_tos id: 2 sex: 2"));
}

TEST_F(Children, ADivorcedRoleStillSeesItsChildrenAndTheFightButtonFollowsTheReplies) {
    // Child 7 is both the first in the list and the one in battle, so the panel opens on a child
    // that can be sent to rest.
    deliver<m_marriage_info_toc>(std::string("status: 0 cur_battle_id: 7 ") + CHILDREN_TEST_TWO_CHILDREN);
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    EXPECT_TRUE(shows("霜儿")) << "the first child is chosen";
    EXPECT_TRUE(shows("休息"));
    EXPECT_NE(find("fightMark"), nullptr);

    tap("休息");
    EXPECT_THAT(requests(), Contains("m_children_rest_tos children_id: 7"));
    // The reply has no fields; its arrival alone clears the battle child, and the button and mark
    // follow that value.
    deliver<m_children_rest_toc>();
    EXPECT_EQ(*MarriageModel::getInstance().battleChildrenId, 0);
    EXPECT_TRUE(shows("出战"));
    EXPECT_EQ(find("fightMark"), nullptr);

    tap("化灵");
    EXPECT_THAT(panels(), Contains("ChildrenDiscardView"));
}

// The figure stands on the top of its drum, in the middle, not on the ground in front of it.
TEST_F(Children, TheChildsFigureStandsOnItsPedestalInTheMarriagePanelAndTheChildrenPanel) {
    marry(5200, CHILDREN_TEST_TWO_CHILDREN);
    deliver<m_children_info_toc>(CHILDREN_TEST_TWO_CHILDREN);
    // Measures the feet against the pedestal's picture. For a picture 100 high whose lower edge is
    // at 50, they must lie between 90 and 120, and the body's centre within 5% of the width from
    // the middle.
    const auto standsOn = [](std::string_view pedestal) {
        const Rect box = pictureBox(Stage::getInstance().getRoot(), pedestal);
        const Node& node = *find("figure");
        const auto figure = node.getWorldTransform().bounds(dynamic_cast<const Animations&>(node).bodyBox());
        ASSERT_FALSE(figure.empty());
        EXPECT_NEAR(figure.center().x, box.center().x, box.width * 0.05F);
        EXPECT_GE(figure.y, box.y + box.height * 0.4F) << "its feet on the top, not below the rim";
        EXPECT_LE(figure.y, box.y + box.height * 0.7F) << "not beyond the back of the top";
    };
    openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    frame();
    {
        SCOPED_TRACE("the marriage panel");
        standsOn("#marriage/children_bg.png");
    }
    // The marriage panel is closed first, so that the search for "figure" can meet only the one in
    // the children panel.
    closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    deliver<m_children_info_toc>(CHILDREN_TEST_TWO_CHILDREN);
    frame();
    SCOPED_TRACE("the children panel");
    standsOn("#children/figure_bg.png");
}

TEST_F(Children, ANameIsCheckedAsItIsTypedAndOnlyTheFirstRenameIsFree) {
    marry(0, CHILDREN_TEST_TWO_CHILDREN);
    openPanel<EventType::OPEN_CLOSE_CHILDREN_CHANGE_NAME_VIEW>(MarriageModel::getInstance().getChildrenList()[0]);
    // Opening the panel asks for the price and the number of renames made; the hint and the
    // confirmation are both worded from that reply.
    EXPECT_EQ(requests(), Texts{"m_children_rename_open_tos id: 7"});
    deliver<m_children_rename_open_toc>("val: 50000 times: 0");
    EXPECT_TRUE(shows("请输入子女的新名字，首次修改免费，后续改名50000钻石/次"));

    tap("确 定");
    EXPECT_THAT(toasts(), Contains("请输入子女的新名字！"));
    typeInto("name", "<霜>");
    EXPECT_THAT(toasts(), Contains("角色名字包含特殊字符"));
    // Five characters and a forbidden sign: the length is reported and the box emptied, while five
    // characters alone pass just below.
    typeInto("name", "一二三四五>");
    EXPECT_THAT(toasts(), Contains("名字长度超过显示，请重新输入"));
    EXPECT_EQ(dynamic_cast<EditBox&>(*find("name")).getString(), "");
    typeInto("name", "一二三四五");
    tap("确 定");
    // No rename has been made yet, so the request goes out without a question.
    EXPECT_EQ(requests(), Texts{"m_children_rename_tos id: 7 name: \"一二三四五\""});

    // With one rename made, the same button must ask about the price, and nothing may be sent
    // until the question is confirmed.
    deliver<m_children_rename_open_toc>("val: 50000 times: 1");
    tap("确 定");
    EXPECT_TRUE(shows("是否确定花费50000钻石为子女改名？"));
    EXPECT_THAT(requests(), IsEmpty());
    tap("confirm");
    EXPECT_EQ(sent<m_children_rename_tos>().size(), 1u);

    deliver<m_children_rename_toc>("is_succ: true");
    EXPECT_THAT(panels(), Not(Contains("ChildrenChangeNameView")));
    // The new name is not patched in locally: success closes the panel and asks for the marriage's
    // data again.
    EXPECT_THAT(requests(), Contains("m_marriage_info_tos"));
}

TEST_F(Children, AChildIsGivenUpOnlyForTheExactWord) {
    marry(0, CHILDREN_TEST_TWO_CHILDREN);
    openPanel<EventType::OPEN_CLOSE_CHILDREN_DISCARD_VIEW>(MarriageModel::getInstance().getChildrenList()[1]);
    EXPECT_TRUE(shows("确定将您的子女【雪儿】（0级）化灵，请在下方输入确定"));
    constexpr float INSET = 10;  // the box's frame and a little air on either side of its hint
    EXPECT_LE(find("输入“确定”后点击确定按钮")->getContentSize().width + 2 * INSET,
              find("input")->getContentSize().width);
    // The button's caption has a space between its characters, while the word to type has none.
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("输入“确定”后点击确定按钮"));
    typeInto("input", "好的");
    EXPECT_THAT(toasts(), Contains("您的心意未决，还是再仔细考虑一下吧！"));
    // Surrounding spaces are not trimmed, so this counts as a different text and the button sends
    // nothing.
    typeInto("input", " 确定 ");
    tap("确 定");
    EXPECT_THAT(requests(), IsEmpty()) << "the text is not exactly the word";
    typeInto("input", "确定");
    tap("确 定");
    EXPECT_EQ(requests(), Texts{"m_children_hualing_tos children_id: 8"});
    deliver<m_children_hualing_toc>();
    EXPECT_THAT(panels(), Not(Contains("ChildrenDiscardView")));
}

TEST_F(Children, SingleChildRepliesReplaceTheirChildAndSayWhatChanged) {
    deliver<m_children_info_toc>(CHILDREN_TEST_TWO_CHILDREN);
    std::vector<bool> heard;
    // Records whether each signal carried a child. The watch does not fire on its own at the
    // start, so the six values at the end match the six replies one by one.
    ui::watch(this, model().childChanged,
              [&](const std::optional<ChildRecord>& child) { heard.push_back(child.has_value()); });

    // Nothing was gained and the level did not rise, so the child is replaced without
    // congratulations.
    deliver<m_children_add_exp_toc>(R"(children { children_id: 7 children_name: "霜儿" children_exp: 50 } add_exp: 0)");
    EXPECT_EQ(model().getChildrenDataByID(7)->children_exp(), 50);
    EXPECT_THAT(toasts(), Not(Contains(testing::HasSubstr("恭喜"))));
    // Child 9 is not in the list: the signal still comes, but without a child, which is the single
    // false below.
    deliver<m_children_up_level_toc>(R"(children { children_id: 9 children_level: 5 })");
    EXPECT_THAT(toasts(), Not(Contains(testing::HasSubstr("恭喜")))) << "no such child";
    deliver<m_children_up_level_toc>(R"(children { children_id: 8 children_name: "雪儿" children_level: 5 })");
    EXPECT_THAT(toasts(), Contains("恭喜您的子女【雪儿】升到5级"));

    deliver<m_children_skill_learn_toc>(
        R"(is_succ: true children_id: 7 update_skill { skill_type: 1 skill_hole_id: 1 })");
    // The same skill type arrives in hole 2, and it replaces the entry of hole 1 instead of adding
    // a second: the size stays 1 and hole 2 now finds it.
    deliver<m_children_skill_learn_toc>(
        R"(is_succ: true children_id: 7 update_skill { skill_type: 1 skill_hole_id: 2 })");
    ASSERT_EQ(model().getChildrenDataByID(7)->children_skill_size(), 1);
    EXPECT_EQ(model().getSkillInfoByHole(7, 2)->skill_type(), 1);
    // Hole 3 holds no skill, so nothing is removed, yet the signal still names child 7.
    deliver<m_children_skill_del_toc>(R"(children_id: 7 del_skill { skill_hole_id: 3 })");
    EXPECT_EQ(model().getChildrenDataByID(7)->children_skill_size(), 1);
    EXPECT_THAT(heard, ElementsAre(true, false, true, true, true, true));

    deliver<m_children_battle_toc>("cur_battle_id: 8");
    EXPECT_EQ(*MarriageModel::getInstance().battleChildrenId, 8);
}

// Pins what each lookup gives beyond its table, as the answers differ: no value for a third
// child's love, 0 for experience at level 300, -1 for grade 7, and an empty list for a progress of
// 1000.
TEST_F(Children, TheTablesAnswerPastTheirEnds) {
    EXPECT_EQ(ChildrenModel::getMaxChildrenNum(), 2);
    EXPECT_EQ(ChildrenModel::getNeedAiyizhi(2), 131400);
    EXPECT_EQ(ChildrenModel::getNeedAiyizhi(3), std::nullopt);
    EXPECT_EQ(ChildrenModel::getMaxExpByLevel(300), 0);
    EXPECT_EQ(ChildrenModel::getMinWuxingByZizhi(7), -1);
    EXPECT_THAT(ChildrenModel::getWuxingProgress(1000), IsEmpty());
    // At 1151 the first of the six steps is full and the third has not begun.
    const auto progress = ChildrenModel::getWuxingProgress(1151);
    ASSERT_EQ(progress.size(), 6u);
    EXPECT_EQ(progress[0], 100);
    EXPECT_EQ(progress[2], 0);
    EXPECT_EQ(ChildrenModel::getZizhiNameList().front(), "平凡1001");
    EXPECT_EQ(ChildrenModel::getFefreshGold(), 50000);
}

TEST_F(Children, ChildEquipmentUsedFromTheBagNeedsAChild) {
    // No children have been delivered, so using the piece from the bag ends in a toast.
    dispatchEvent<EventType::CHILDREN_EQUIP_LOAD>(GoodsModel::create(20051101, 1));
    EXPECT_THAT(toasts(), Contains("请先生育子女"));
    auto piece = GoodsModel::create(20051101, 1);
    // A piece marked as already in the children's bag takes another path, which needs a chosen
    // child and without one sends nothing.
    piece->isInChildrenBag = true;
    dispatchEvent<EventType::CHILDREN_EQUIP_LOAD>(piece);
    EXPECT_THAT(requests(), IsEmpty()) << "no child is chosen";
}

}  // namespace

}  // namespace childrenTest
