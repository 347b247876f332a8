/*
 * Explains the PK rules, shows the points as bar and number beside the role's gold, and offers to
 * buy the points away after a confirmation. The watch keeps both numbers in step with the role.
 */
#include "features/mainScreen/head/PkValueClearView.h"

#include "base/Text.h"
#include "features/mainScreen/MainUIController.h"
#include "game/role/RoleModel.h"
#include "proto/pk.send.h"
#include "ui/controls/ProgressBar.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr double FULL_BAR_POINTS = 1000000;

// The price equals the points, one diamond each: 250 points ask for 250 diamonds. With nothing to
// clear, a tip replaces the question.
void askToClear() {
    const int64_t points = myRole().pk_points();
    if (points <= 0) return ui::showTip("当前PK值为零");
    ui::confirm(HtmlUtil::format("您是否花费{}钻石清空PK值？", points), send::m_role2_pkpoint_clean_tos,
                "clearPKPoint");
}

}  // namespace

void PkValueClearView::build() {
    setTitleLabel("#common/font_clearpkv1.png");
    setText("rule",
            "  当累计PK值达到200时将会红名。红名后会遭到城\n"
            "内守卫攻击，死亡时会大幅增加装备及背包内物品的\n"
            "爆掉率。杀死红名状态玩家不会增加PK值。");
    setText("ways", "清除PK值方式：\n1、每在线1分钟可消除1点PK值\n2、使用1钻石可清除1点PK值");
    // The bar is full at a million points, so 200 points give 200 / 1000000 * 100 = 0.02 percent.
    place("bar", ui::newProgress({.bar = "#common/loginProImg.png", .track = "#common/loginProBj.png"}))
        .setPercentage(static_cast<double>(myRole().pk_points()) / FULL_BAR_POINTS * 100, 1);
    place("clear", ui::newBlueButton("#common/font_clearpkv2.png", askToClear));
    watch(myRole(), [this] {
        setText("points", text::number(myRole().pk_points()));
        setText("gold", text::number(myRole().gold()));
    });
}
