/*
 * Builds the report form and sends it once it is complete. Title and contact stay in their boxes
 * and are read when send runs, whereas the content moves into content_ on return and is shown in a
 * separate text. send checks the fields first and the cool-down of ContactGMModel last, so a
 * player hears of a missing field before the waiting time.
 */
#include "features/welfare/contactGM/ContactGMView.h"

#include "base/Text.h"
#include "features/welfare/contactGM/ContactGMModel.h"
#include "game/vip/VipModel.h"
#include "proto/collect_bug.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr char URGENT[] = "游戏进程遇到的紧急问题还是联系客服";

/// Empties the box, with a tip, when what it holds is longer than it may be; blanks at the ends do not count.
void limit(EditBox& box, const std::string& typed, size_t mostBytes, const Markup& tip) {
    // The size is in bytes, so a limit of 60 holds 20 Chinese characters of three bytes each.
    // Trimming serves the measurement only; a text that fits stays in the box with its blanks.
    if (text::trim(typed).size() <= mostBytes) return;
    box.setString("");
    ui::showTip(tip);
}

/// A server that names no number (none, or 0, as the main screen's contact line takes it) gets the note without its
/// "QQ：", which would end in nothing.
Markup serviceNote() {
    const auto& contacts = VipModel::getInstance().getFrechangeInfo();
    // The contacts can be empty before the server has sent them, so they are tested before qq is
    // read.
    const bool hasNumber = contacts && !contacts->qq.empty() && contacts->qq != "0";
    // On the UC platform the number is left out even when there is one, in line with the contact
    // hint, which asks for a mail address alone there.
    if (dataGlobal().isAndroidUCPlatform() || !hasNumber) return URGENT;
    return Markup(URGENT) + "QQ：" + HtmlUtil::colored(contacts->qq, ui::color::def);
}

const char* contactHint() {
    if (dataGlobal().isAppstore()) return "";
    return dataGlobal().isAndroidUCPlatform() ? "请留下您的Email" : "请留下您的Email或QQ";
}

}  // namespace

void ContactGMView::build() {
    setTitleTxt("意见反馈");
    setHtml("note",
            "对游戏有什么吐槽和建议可以发送给策划哦！好建议更有" + HtmlUtil::colored("礼包", ui::color::def) + "奖励!");
    if (!dataGlobal().isAppstore()) setHtml("service", serviceNote());
    place("titleBox", ui::newEditBox({.size = {460, 40},
                                      .placeholder = "请简单描述一下本次反馈主题",
                                      .onReturn = [this](const std::string& typed) {
                                          limit(get<EditBox>("titleBox"), typed, ContactGMModel::MOST_TITLE_BYTES,
                                                "标题不能超过20个中文字符");
                                      }}));
    place("types", ui::newButtonGroup(
                       {.labels = {"游戏建议", "提交BUG", "吐槽"}, .onSelect = [this](int type) { type_ = type; }}));
    place("contactBox", ui::newEditBox({.size = {260, 40}, .onReturn = [this](const std::string& typed) {
                                            limit(get<EditBox>("contactBox"), typed, ContactGMModel::MOST_CONTACT_BYTES,
                                                  "联系方式不能超过20个字符");
                                        }}));
    setText("contactHint", contactHint(), ui::color::dim);
    // On return the words go to content_ and the box empties, so send must read content_ and not
    // the box. The display takes HTML, hence the escaping: a typed "<b>" shows as typed, while
    // content_ keeps the raw text for the server.
    place("contentBox",
          ui::newEditBox({.size = {460, 100}, .wraps = true, .onReturn = [this](const std::string& typed) {
                              content_ = typed;
                              setHtml("contentText", HtmlUtil::escape(content_));
                              get<EditBox>("contentBox").setString("");
                          }}));
    place("send", ui::newGreen1Button("发  送", [this] { send(); })).kind(ButtonKind::Changes);
}

void ContactGMView::send() {
    const std::string title = get<EditBox>("titleBox").getString(), contact = get<EditBox>("contactBox").getString();
    if (contact.empty()) return ui::showTip("选项不能为空！");
    // Only the UC platform insists on a mail address; elsewhere any contact that is not empty will
    // do.
    if (dataGlobal().isAndroidUCPlatform() && !ContactGMModel::isMailAddress(contact))
        return ui::showTip("请填写Email格式的联系方式！");
    if (title.empty() || content_.empty()) return ui::showTip("选项不能为空！");
    // A cool-down of 0 counts as false and lets the report go; any other value is shown as the
    // time still to wait.
    if (const int64_t left = ContactGMModel::getInstance().getCD())
        return ui::showTip(HtmlUtil::format("{}后才能反馈", GameUtil::getBuffTimeFormat2(left)));
    send::m_collect_bug_content_tos(title, type_, content_, contact);
}
