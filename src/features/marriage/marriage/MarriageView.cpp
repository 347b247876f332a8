/*
 * Fills the marriage panel with two halves and keeps the left one in step with the marriage
 * record. The portraits and the role's own name are drawn once, at build, from the role's own
 * data. The rest waits for the record: the view watches it in the model, asks the server for it,
 * and showState then redraws the partner's name and a status block. Proposing and giving flowers
 * are handed over to other panels.
 */
#include "features/marriage/marriage/MarriageView.h"

#include "features/marriage/marriage/MarriageChildrenView.h"
#include "features/marriage/marriage/MarriageEvents.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/role/RoleModel.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/marriage.send.h"
#include "runtime/util/Dates.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr Color PARTNER_PINK = Color::rgb(0xef317d);

MarriageModel& marriageViewModel() {
    return MarriageModel::getInstance();
}

// Sex 1 gives 2, and every other value gives 1, so an unset 0 still yields a sex that has a
// picture number.
int otherSex(int sex) {
    return sex == 1 ? 2 : 1;
}

std::unique_ptr<Node> rewardIcon() {
    const int64_t typeId = MarriageModel::getMarriageReward();
    auto icon = std::make_unique<GoodsItem>(GoodsModel::create(GameUtil::tableItem(typeId)),
                                            GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    return icon;
}

std::unique_ptr<Node> dateLine(const char* caption, int64_t time) {
    return ui::newMultiLabel({{caption, ui::color::white}, {GameUtil::getFormatDate(time), ui::color::green}},
                             {.fontSize = 18});
}

}  // namespace

void MarriageView::build() {
    setTitleTxt("姻 缘");
    place("info", std::make_unique<MarriageInfoView>());
    place("children", std::make_unique<MarriageChildrenView>());
}

void MarriageInfoView::build() {
    const auto& role = myRole();
    setPicture("myPortrait", RoleModel::getRoleImg(role.category(), RoleModel::PORTRAIT_TILE, role.sex()))
        .setFlippedX(true);
    // The partner's picture does not wait for the record: it takes this role's own category with
    // the other sex, so it need not match the partner's real category.
    setPicture("partnerPortrait",
               RoleModel::getRoleImg(role.category(), RoleModel::PORTRAIT_TILE, otherSex(role.sex())));
    setText("myName", role.role_name(), ui::color::white);
    // Watching starts before the request goes out, so the answer finds the view already listening.
    watch(marriageViewModel().marriage_info, &MarriageInfoView::showState);
    send::m_marriage_info_tos();
}

void MarriageInfoView::showState() {
    // The partner's name, once the record names one. A single role's place stays unnamed: its own name there read as
    // if it were its own partner.
    setText("partnerName", marriageViewModel().getLoverName() + "[伴侣]", PARTNER_PINK);
    // Each call starts from a new state view, so the parts placed below belong to the present
    // status alone.
    auto& state = place("state", ui::newView("MarriageInfoView.stateView"));
    switch (marriageViewModel().status()) {
        case MARRIAGE_STATUS_SINGLE:
            state.setText("call", "赶紧向你心仪的对象求婚吧！");
            state.setText("hint", "‘公众天下’求婚方式更有惊喜礼包赠送！");
            state.place("reward", rewardIcon());
            state.place("propose", ui::newCustomButton("#marriage/proposebtn.png", [] {
                            openPanel(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_VIEW);
                            closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
                        }));
            break;
        case MARRIAGE_STATUS_MARRIED:
            state.place("engaged", dateLine("订婚时间：", marriageViewModel().getMarriageInfo().propose_stamp()));
            state.place("married", dateLine("完婚时间：", marriageViewModel().getMarriageInfo().marriage_stamp()));
            state.place("flowers", ui::newGreen1Button("献花", [] {
                            // The name is read when the button is pressed, not when it is made, so
                            // the flower panel opens with the name the model holds then.
                            openPanel<EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW>(
                                {.to_role_name = marriageViewModel().getLoverName()});
                        }));
            break;
        default: break;
    }
}
