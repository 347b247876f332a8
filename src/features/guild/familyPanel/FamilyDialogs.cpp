/*
 * Runs the guild's dialogs for levelling up, renaming, writing notices, donating diamonds and
 * exchanging contribution. Each one checks or confirms what the player wants before it sends a
 * request, by event except for the rename, which calls the controller. Guild data comes from the
 * shared FamilyModel, and the level-up and notice dialogs watch its selfPage to draw again when a
 * kind of change that concerns them is reported.
 */
#include "features/guild/familyPanel/FamilyDialogs.h"

#include "base/Text.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/util/InputChecks.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/EditBox.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/DropDownMenu.h"

namespace {

FamilyModel& familyDialogsModel() {
    return FamilyModel::getInstance();
}

/// A notice holds at most 90 bytes: 30 Chinese characters.
constexpr size_t MOST_NOTICE_BYTES = 90;
constexpr char NOTICE_PLACEHOLDER[] = "请点击此处输入（最多90个字符）";

// One choice of the donation menu, with the text shown and the amount sent side by side so that
// they stay in step.
struct Donation {
    const char* label;
    int64_t diamonds;
};
// The menu is filled in this order and its answer is used as an index into this table, so the
// order of the rows matters. The first row gives the button its opening text.
constexpr Donation DONATIONS[] = {{"5000钻石", 5000}, {"50000钻石", 50000}, {"500000钻石", 500000}};

}  // namespace

// --- Level-up

FamilyLevelUpView::FamilyLevelUpView(int64_t level, int64_t money)
    : BasePanel({.style = 2}), level_(level > 0 ? level : 1), money_(money) {}

void FamilyLevelUpView::build() {
    setTitleTxt("帮派升级");
    place("raise", ui::newYellow1Button("帮派升级", [this] { levelUp(); }));
    showLines();
    // Other kinds of change are ignored. A new level also reads the funds again, while a change of
    // funds leaves the level as it is.
    watch(familyDialogsModel().selfPage, [this](int kind) {
        if (kind != FAMILY_LEVEL && kind != FAMILY_MONEY) return;
        if (kind == FAMILY_LEVEL) level_ = familyDialogsModel().getFamilyInfo().level();
        money_ = familyDialogsModel().getFamilyInfo().money();
        showLines();
    });
}

// A level without a row in the table shows a cost of 0.
void FamilyLevelUpView::showLines() {
    const auto row = FamilyModel::configOfLevel(level_);
    setText("level", "当前等级：" + text::number(level_));
    setText("cost", "升级资金：" + text::number(row ? row->levelup_money() : 0));
    setText("money", "帮派资金：" + text::number(money_));
}

// The funds are checked before the highest level, so a guild that fails both is told about the
// money. Funds equal to the cost are enough.
void FamilyLevelUpView::levelUp() {
    const auto row = FamilyModel::configOfLevel(level_);
    if (money_ < (row ? row->levelup_money() : 0)) return ui::showTip("帮派资金不足");
    if (level_ >= FamilyModel::maxLevel()) return ui::showTip("帮派已达最大等级");
    // The level shown is not raised here; it changes when the model reports the new one to the
    // watch in build.
    dispatchEvent<EventType::REQUEST_FAMILY_UPLEVEL>();
}

// --- Rename

void FamilyRenameView::build() {
    setTitleTxt("帮 派");
    setText("why", "因合区后帮派名重名，请更改后方可继续游戏！");
    setText("nameCaption", "帮派名字：");
    place("nameBox", ui::newEditBox({.size = {300, 44}}));
    place("ok", ui::newGreen1Button("确 定", [this] { confirm(); }));
    place("cancel", ui::newRed1Button("取 消", [this] { onCloseClickedHandler(); }));
}

// Replaces closing with a reminder, and the cancel button comes here too, so neither way out
// dismisses the dialog before the guild is renamed.
void FamilyRenameView::onCloseClickedHandler() {
    ui::showTip("请更改帮派名称!");
}

void FamilyRenameView::confirm() {
    auto& box = get<EditBox>("nameBox");
    const std::string name = box.getString();
    if (const auto refusal = FamilyModel::nameRefusal(name)) {
        // Only a name with special characters is wiped from the box; one refused for another
        // reason stays there to be corrected.
        if (InputCheck::hasSpecialCharacters(name)) box.setString("");
        // The reason is escaped so that nothing in it is read as markup.
        return ui::showTip(HtmlUtil::escape(*refusal));
    }
    FamilyController::m_family_rename_tos(name);
}

// --- Notices

void FamilyNoticeView::build() {
    setTitleTxt("帮派公告");
    setText("publicTitle", "帮派公告");
    setText("privateTitle", "成员公告");
    // Each box is invisible over its section, whose text and wrapping it shares: what is typed shows in the section
    // as it is typed, under the box's caret.
    for (const auto& [name, isPublic] : {std::pair{"public", true}, std::pair{"private", false}}) {
        // The handlers below copy this string, so each box still knows its section after the loop.
        // The section public has the box publicBox, a name that typed puts together again.
        const std::string section = name;
        place(section + "Box",
              ui::newEditBox(
                  {.size = {320, 100},
                   .wraps = true,
                   .fontSize = 20,
                   .color = Color{0, 0, 0, 0},
                   .background = "#common/noOpacity.png",
                   .onBegan = [this, section] { setHtml(section, ""); },
                   .onChange = [this, section](const std::string& text) { setHtml(section, HtmlUtil::escape(text)); },
                   .onEnded = [this, section, isPublic](const std::string&) { typed(section, isPublic); }}));
    }
    const auto& family = familyDialogsModel().getFamilyInfo();
    showSection("public", family.public_notice());
    showSection("private", family.private_notice());
    // Draws only the section whose notice changed, so news about one does not overwrite the other
    // while it is being typed.
    watch(familyDialogsModel().selfPage, [this](int kind) {
        if (kind == FAMILY_PUBLIC_NOTICE) showSection("public", familyDialogsModel().getFamilyInfo().public_notice());
        if (kind == FAMILY_PRIVATE_NOTICE)
            showSection("private", familyDialogsModel().getFamilyInfo().private_notice());
    });
}

void FamilyNoticeView::showSection(const std::string& name, const std::string& notice) {
    // The placeholder is a constant and goes in as markup, while a notice is a player's text and
    // is escaped, so brackets in it show as they were typed.
    setHtml(name, notice.empty() ? Markup(NOTICE_PLACEHOLDER) : HtmlUtil::escape(notice));
}

// Ends the editing of a section. The handler for its beginning has blanked the section, so each
// path here must fill it again, with the old notice or the new one.
void FamilyNoticeView::typed(const std::string& name, bool isPublic) {
    auto& box = get<EditBox>(name + "Box");
    const std::string text = box.getString();
    // The text has been copied above, so the box can be emptied; the next editing then starts
    // blank, like its section.
    box.setString("");
    const auto& family = familyDialogsModel().getFamilyInfo();
    const std::string& notice = isPublic ? family.public_notice() : family.private_notice();
    // The limit counts bytes: 30 Chinese characters of three bytes make 90 and pass, 31 make 93
    // and are turned down.
    if (text.size() > MOST_NOTICE_BYTES) {
        showSection(name, notice);
        return ui::showTip("输入超过最大字符限制");
    }
    // Ending with nothing typed counts as no change, so the notice stays and no request is sent.
    if (text.empty()) return showSection(name, notice);
    // Shows the new notice at once, without waiting for the server's answer.
    setHtml(name, HtmlUtil::escape(text));
    if (isPublic) {
        dispatchEvent<EventType::REQUEST_FAMILY_PUB_NOTICE_SET>({text});
    } else {
        dispatchEvent<EventType::REQUEST_FAMILY_PRI_NOTICE_SET>({text});
    }
}

// --- Donation

void FamilyDonateView::build() {
    setTitleTxt("帮派捐献");
    setText("caption", "捐献钻石：");
    place("choice", ui::newTextButton(DONATIONS[0].label, [this] { pick(); }));
    place("arrow", ui::newArrow2Button(270, [this] { pick(); }));
    setText("note", "每捐献5000钻石=10000点贡献度=10万帮派资金");
    place("give", ui::newYellow1Button("捐  献", [this] { donate(); })).kind(ButtonKind::Changes);
}

void FamilyDonateView::pick() {
    std::vector<std::string> labels;
    for (const auto& each : DONATIONS) labels.emplace_back(each.label);
    const Node& box = get<Node>("choice");
    // The menu hangs under the button and counts its entries from 1, the table from 0: entry 2
    // sets choice_ to 1, which is 50000 diamonds.
    ui::showDropDownMenuUnder(box, {.names = labels, .listener = guard([this](int64_t entry) {
                                                         choice_ = static_cast<int>(entry) - 1;
                                                         get<UIButton>("choice").setString(DONATIONS[choice_].label);
                                                     })});
}

// The amount is copied before the question is shown, so the request carries the sum that the
// player was asked about.
void FamilyDonateView::donate() const {
    const int64_t diamonds = DONATIONS[choice_].diamonds;
    ui::confirm(
        HtmlUtil::format("您是否捐献{}钻石获取帮派贡献度？", diamonds),
        [diamonds] {
            dispatchEvent<EventType::REQUEST_FAMILY_DONATE>({1, diamonds});
        },
        "donatemoney");
}

// --- Exchange

FamilyExchangeView::FamilyExchangeView()
    : BasePanel({.style = 2}), contribution_(familyDialogsModel().myMemberContribution()) {}

void FamilyExchangeView::build() {
    setTitleTxt("贡献换元宝");
    setText("caption", "需要兑换贡献值：");
    // Checked when the editing ends: a text that is not made of digits is wiped, so the exchange
    // button then finds an empty box.
    place("amount", ui::newEditBox({.size = {200, 44}, .onEnded = [this](const std::string& typed) {
                                        if (text::isDigits(typed)) return;
                                        get<EditBox>("amount").setString("");
                                        ui::showTip("请输入数字");
                                    }}));
    setText("current", "当前贡献值：" + text::number(contribution_));
    // Fills in the contribution that the constructor read from the model, which is also the figure
    // shown as the current one.
    place("max", ui::newBlue3Button("MAX", [this] { get<EditBox>("amount").setString(text::number(contribution_)); }));
    place("exchange", ui::newYellow1Button("兑  换", [this] { exchange(); })).kind(ButtonKind::Changes);
}

void FamilyExchangeView::exchange() {
    const std::string typed = get<EditBox>("amount").getString();
    if (typed.empty()) return ui::showTip("请输入需要兑换的捐献度！");
    const int64_t value = text::toInt(typed).value_or(0);
    // The question repeats the text as typed, while the request carries the number made from it.
    // The dialog closes only after a yes, so a no leaves the amount in the box.
    ui::confirm(HtmlUtil::format("您是否要兑换{}点贡献度？", typed), guard([this, value] {
                    dispatchEvent<EventType::REQUEST_FAMILY_EXCHANGE>({value});
                    close();
                }),
                "exchangedonate");
}
