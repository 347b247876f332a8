/*
 * Runs the pet tab, where a pager of forms is tied to the buttons that summon, merge, morph and
 * upgrade the pet. A page number is also the id of its form, counted from 1, and page_ stays empty
 * until a page has been shown. build() places the controls, fills the pager and draws the steps.
 * The buttons send requests and leave the record alone; a pushed record comes back through
 * godOfWarInfo and refreshes the page, while an upgrade reply goes through onUpgraded().
 */
#include "features/growth/godOfWar/GodOfWarView.h"

#include "base/Text.h"
#include "features/growth/godOfWar/GodOfWarController.h"
#include "features/growth/godOfWar/GodOfWarModel.h"
#include "features/growth/godOfWar/GodOfWarPopups.h"
#include "features/growth/godOfWar/GodOfWarSkillTipView.h"
#include "features/growth/godOfWar/GodPetView.h"
#include "features/quests/mission/MissionModel.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/widgets/GrowthLine.h"
#include "proto/zhanshen.send.h"
#include "runtime/events/Dispatcher.h"
#include "tables/jingling.h"
#include "tables/zhanshen_shuxing.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/PageView.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/Tips.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t GOD_OF_WAR_VIEW_HELP_TEXT = 101;
constexpr Size PAGE_SIZE{300, 260};
constexpr int STUN_SKILL = 1, SPEED_SKILL = 2;
constexpr const char* UPGRADE_GUIDE = "upgradeGuide";
// Part numbers of the labels, counted from 1 in the order in which build() lists the parts. The
// stun's part 1 is its fixed caption, so its values start at 2.
enum NamePart { GOD_OF_WAR_VIEW_NAME = 1, GRADE = 2 };
enum StunPart { BASE = 2, BONUS = 3 };

GodOfWarModel& godOfWarViewModel() {
    return GodOfWarModel::getInstance();
}

/// "召唤", "休息", "合体" or "出战", as the state allows.
std::string callCaption() {
    const int state = godOfWarViewModel().getGodOfWarInfo().state();
    // A form that can merge reads "出战", "合体", "召唤" for states 0, 1, 2; another reads "召唤", "休息",
    // "出战".
    if (godOfWarViewModel().getIsOpenHeTi()) return state == 1 ? "合体" : state == 2 ? "召唤" : "出战";
    return state == 0 ? "召唤" : state == 1 ? "休息" : "出战";
}

std::string percent(int64_t value) {
    // Borrows the attribute lines' format with an empty caption, so the stun reads like the
    // percentages in the growth lines.
    return AttrLines::formatValue("", value, true);
}

GrowthLevel levelOf(const gameconfig::zhanshen_levelRow& row) {
    // The extra damage belongs to the role, not to the row, so the current and the next step show
    // the same bonus. An attack of 500 with an extra 20 reads "500(+20)"; an extra of 0 adds
    // nothing.
    const int64_t extra = myRole().zhanshen_direct_hurt();
    std::vector<AttrLine> lines = {
        {.value = row.hp(), .caption = "生命："},
        {.value = row.defense(), .caption = "全防："},
        {.value = row.blood_resume_value(), .caption = "回血："},
        {.value = row.master_dizzy(), .caption = "麻痹：", .percent = true},
    };
    const std::string attack = text::number(row.attack()) + (extra > 0 ? "(+" + text::number(extra) + ")" : "");
    // The damage reads as one more attribute line, in their size.
    return {.lines = lines, .effect = HtmlUtil::font("伤害：" + attack, ui::color::white, ui::FONT_SIZE)};
}

/// The stun that the form brings by itself, at the first star of its level.
int64_t baseStun(int form) {
    // The form's number serves as the level: form 3 reads the row of level 3, star 1. Without that
    // row the stun is 0.
    const auto row = GodOfWarModel::stepRow(form, 1);
    return row ? row->master_dizzy() : 0;
}

int64_t stunBonus() {
    // Adds the value of the dog's level to the stun in the pet's record; a dog level without a row
    // counts as 0.
    const auto dog = gameconfig::jingling().find(godOfWarViewModel().getJinglingData().level());
    return (dog ? dog->value() : 0) + godOfWarViewModel().getGodOfWarInfo().master_dizzy();
}

/// A touch on a form shows its own skill, held once the pet has reached the form.
void showFormSkill(int form) {
    const auto row = gameconfig::zhanshen_shuxing().find(form);
    const int64_t skill =
        row && !row->skill_show().empty() ? row->skill_show().front() : GodOfWarSkillTipView::DEFAULT_SKILL;
    // At level 3 the skills of forms 1 to 3 are held, while the fourth page, the form still to
    // come, shows its skill as not active.
    const bool held = godOfWarViewModel().hasGodOfWarInfo() && form <= godOfWarViewModel().getGodOfWarInfo().level();
    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_SKILL_TIP_VIEW, {.id = skill, .data = held ? 1 : 0});
}

}  // namespace

void GodOfWarView::build() {
    place("name", ui::newMultiLabel({{""}, {"", ui::color::red}}));
    place("stun", ui::newMultiLabel({{"麻痹："}, {""}, {"", ui::color::green}}));
    // While no page is set, value_or puts the left arrow at the first page and the right arrow at
    // the last, so both give their tip and never read an empty page_.
    place("left", ui::newArrow2Button(180, [this] {
              if (page_.value_or(1) <= 1) return ui::showTip("当前是第一页");
              toPage(*page_ - 1);
          }));
    place("right", ui::newArrow2Button(0, [this] {
              if (page_.value_or(pageCount_) >= pageCount_) return ui::showTip("当前是最后一页");
              toPage(*page_ + 1);
          }));
    place("callBtn", ui::newRed1Button("召唤战宠", [this] { onCall(); })).kind(ButtonKind::Changes);
    place("mergeBtn", ui::newYellow1Button("合体", [this] { onMerge(); })).kind(ButtonKind::Changes);
    place("mergeAttr", ui::newTextButton("合体属性", [this] {
              const auto form = gameconfig::zhanshen_shuxing().find(page_.value_or(0));
              if (page_ && form && form->fuse() != 0)
                  ui::createAlertView({.desc = HtmlUtil::fromDesign(form->desc()), .btns = {{"确定"}, {"取消"}}});
          }));
    place("morph", ui::newCheckBoxButton({.label = "幻化", .onChange = [this](bool) { onMorph(); }}));
    place("stunSkill", ui::newCustomButton("#godOfWar/skill1.png", [this] {
              showPetSkillPopup(*this, STUN_SKILL, godOfWarViewModel().getGodOfWarInfo().master_dizzy() > 0);
          }));
    place("speedSkill", ui::newCustomButton("#godOfWar/skill2.png", [this] {
              showPetSkillPopup(*this, SPEED_SKILL, godOfWarViewModel().getGodOfWarInfo().attack_speed() > 0);
          }));
    place("help", ui::newHelpButton(GOD_OF_WAR_VIEW_HELP_TEXT));
    place("growth",
          ui::newGrowthLine(
              {.currentTitle = "当前战宠属性", .nextTitle = "下级战宠属性", .cost = {.caption = "消耗魔晶"}}));
    place("upBtn", ui::newRed1Button("升 级", [] { send::m_zhanshen_upgrade_tos(); })).kind(ButtonKind::Changes);
    // Comes after the controls, because the pager shows its first page at once and showPage()
    // looks the labels and buttons up by name.
    buildPager();
    showSkillLooks();
    showSteps();
    if (MissionModel::getInstance().isZhanshenTaskIsProcessing()) {
        auto& button = get<UIButton>("upBtn");
        // The pointer gets a name so that guideAfterUpgrade() can find it on the button and take
        // it away.
        ui::pointAtRightEnd(button, {.dir = 5, .bubbleOffset = ui::bubbleLeftOf(button), .say = "点击升级战宠"})
            .setName(UPGRADE_GUIDE);
    }
    godOfWarViewModel().godOfWarInfo.connect(*this, [this] {
        showSkillLooks();
        // Forced, because the page number is unchanged while the caption, the morph tick and the
        // stun may have moved with the record.
        if (page_) showPage(*page_, true);
    });
    godOfWarViewModel().godOfWarInfoChange.connect(*this, [this] { onUpgraded(); });
}

void GodOfWarView::buildPager() {
    const auto& pet = godOfWarViewModel().getGodOfWarInfo();
    const int forms = static_cast<int>(gameconfig::zhanshen_shuxing().allcount());
    // One page more than the level, within the table: with 20 forms, level 3 gives 4 pages and
    // level 20 stays at 20. The inner max keeps the upper bound at 1 or more, as std::clamp needs
    // when the table is empty.
    pageCount_ = std::clamp(pet.level() + 1, 1, std::max(forms, 1));
    // Opens on the form in use, or on page 1 when the record names a form without a row, as before
    // the first record.
    const int start = gameconfig::zhanshen_shuxing().find(pet.zhanshen_id()) ? pet.zhanshen_id() : 1;
    auto& pager = place(
        "pager", ui::newPageTableview({.direction = ui::Direction::Horizontal,
                                       .size = PAGE_SIZE,
                                       .cellSize = PAGE_SIZE,
                                       .count = pageCount_,
                                       .updateCell = [](TableCell& cell, int page) {
                                           // A cell can be filled more than once, so the old
                                           // figure goes before the new one is added.
                                           cell.removeAllChildren();
                                           const auto form = gameconfig::zhanshen_shuxing().find(page);
                                           if (!form) return;
                                           const Size size = cell.getContentSize();
                                           ui::creatMonsterAnimation(form->monsterId(), cell, {size.width / 2, 40});
                                           ui::onTap(cell, [page] { showFormSkill(page); });
                                       }}));
    // Renewed with each pager, since an upgrade to a new level builds another and toPage() works
    // through this pointer.
    pager_ = &pager;
    pager.pageChangedHandler([this](int page) { showPage(page); });
    toPage(std::min(start, pageCount_));
}

void GodOfWarView::toPage(int page) {
    pager_->jumpToPage(page);
    // Shows the page itself instead of relying on the pager's handler; should the handler report
    // the same page too, showPage() returns early.
    showPage(page);
}

void GodOfWarView::showPage(int page, bool force) {
    if (page_ == page && !force) return;
    const auto form = gameconfig::zhanshen_shuxing().find(page);
    // A page without a form changes nothing: page_ and the controls keep the page shown before.
    if (!form) return;
    page_ = page;
    get<UIButton>("left").setVisibleEnable(page > 1);
    get<UIButton>("right").setVisibleEnable(page < pageCount_);
    auto& name = get<MultiLabel>("name");
    name.setString(form->name(), GOD_OF_WAR_VIEW_NAME);
    name.setString(form->grade() > 0 ? "(" + text::number(form->grade()) + "阶)" : "", GRADE);
    auto& stun = get<MultiLabel>("stun");
    stun.setString(percent(baseStun(page)), BASE);
    const int64_t bonus = stunBonus();
    stun.setString(bonus != 0 ? "+" + percent(bonus) : "", BONUS);
    const auto& pet = godOfWarViewModel().getGodOfWarInfo();
    get<UIButton>("callBtn").setString(callCaption());
    get<CheckBox>("morph").setSelected(page == pet.zhanshen_id());
    auto& merge = get<UIButton>("mergeBtn");
    merge.setString(pet.state() == GodOfWarModel::state_yi_he_ti ? "解除" : "合体");
    // Whether the merge controls appear depends on the shown form, but the caption above on the
    // state of the pet in use.
    merge.setVisibleEnable(form->fuse() != 0);
    get<UIButton>("mergeAttr").setVisibleEnable(form->fuse() != 0);
}

void GodOfWarView::showSkillLooks() {
    const auto& pet = godOfWarViewModel().getGodOfWarInfo();
    // Grey by the same values that build() tests for ownership, so a grey icon is one whose box
    // offers "购买".
    get<UIButton>("stunSkill").setGreyEffect(pet.master_dizzy() <= 0);
    get<UIButton>("speedSkill").setGreyEffect(pet.attack_speed() <= 0);
}

void GodOfWarView::showSteps() {
    const auto& pet = godOfWarViewModel().getGodOfWarInfo();
    auto& line = get<GrowthLine>("growth");
    const auto row = GodOfWarModel::stepRow(pet.level(), pet.star());
    const auto [level, star] = GodOfWarModel::nextStep(pet.level(), pet.star());
    const auto next = GodOfWarModel::stepRow(level, star);
    const GrowthLevel current = row ? levelOf(*row) : GrowthLevel{};
    line.show(current, next ? std::optional(levelOf(*next)) : std::nullopt, pet.star());
    // The price stands in the row of the current step, not of the next. Past the last step
    // nextStep() finds no row and the line gets no next level; without a current row the price is
    // 0.
    line.cost().show(MONEY_TYPE_MOJING, row ? row->cost_gold() : 0);
}

void GodOfWarView::onCall() {
    // Passes the shown page, so with state 0 a form that cannot merge is summoned even if another
    // is in use.
    if (page_) GodOfWarController::applyStateAction(*page_);
}

void GodOfWarView::onMorph() {
    if (!page_) return;
    const bool inUse = *page_ == godOfWarViewModel().getGodOfWarInfo().zhanshen_id();
    // The tap has already switched the box, so it is set back to what the record says before
    // anything is sent.
    get<CheckBox>("morph").setSelected(inUse);  // the next record ticks it
    if (inUse) return ui::showTip("请选择新的幻形");
    send::m_zhanshen_morph_tos(*page_);
}

void GodOfWarView::onMerge() {
    // State 0 sends nothing, as only a summoned pet can start a merge and only a merged one can
    // end it.
    const int state = godOfWarViewModel().getGodOfWarInfo().state();
    if (state == GodOfWarModel::state_yi_zhao_huan) send::m_zhanshen_merge_start_tos();
    if (state == GodOfWarModel::state_yi_he_ti) send::m_zhanshen_merge_end_tos();
}

// Once the upgrade quest is done, the pointer moves from the button to the window's close button.
void GodOfWarView::guideAfterUpgrade() {
    auto& button = get<UIButton>("upBtn");
    // The pointer's presence is the sign that the guide is running: without it, or while the quest
    // still runs, nothing moves. Removing it makes the hand-over happen once.
    if (MissionModel::getInstance().isZhanshenTaskIsProcessing() || !button.getChildByName(UPGRADE_GUIDE)) return;
    button.removeChildByName(UPGRADE_GUIDE);
    // The tab does not know its window, so it climbs its parents to the first GodPetView; without
    // one the guide simply ends.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* panel = dynamic_cast<GodPetView*>(node)) return panel->addGuideCloseCatAni();
    }
}

void GodOfWarView::onUpgraded() {
    showSteps();
    guideAfterUpgrade();
    const auto& pet = godOfWarViewModel().getGodOfWarInfo();
    // Star 1 means a new level: from level 1, star 10 to level 2, star 1 the pager grows from 2
    // pages to 3. Other stars change only the steps.
    if (pet.star() != 1) return;
    buildPager();
    // buildPager() opens on the form in use, which may lie below the new level, so the page of the
    // form just reached is chosen afterwards.
    toPage(std::min(static_cast<int>(pet.level()), pageCount_));
}
