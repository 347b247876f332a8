/*
 * Links the server's mail messages with MailModel, the mail panel and the main screen. Requests go
 * out through read, take, remove and write, and success is shown only when the matching reply
 * reaches a handler that init registered. Changes to the model's letters run showWaiting, which
 * keeps the button's notice and the push in step with them.
 */
#include "features/mail/MailController.h"

#include "features/mail/MailEvents.h"
#include "features/mail/MailModel.h"
#include "features/mail/MailView.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/social/SocialEvents.h"
#include "proto/letter.send.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(MailController)

namespace {

/// The key of the main screen's mail button in `funcIcons`.
constexpr char MAIL_BUTTON[] = "mail";

// The letter counts as read from this reply on, not from the request that read sends.
void m_letter_read_toc(const moxproto::m_letter_read_toc& reply) {
    MailModel::getInstance().markRead(reply.id());
}

void m_letter_accept_goods_toc(const moxproto::m_letter_accept_goods_toc&) {
    ui::showTip("领取成功");
}

void m_letter_delete_toc(const moxproto::m_letter_delete_toc&) {
    ui::showTip("邮件已删除");
}

void m_letter_send_toc(const moxproto::m_letter_send_toc&) {
    ui::showTip("邮件发送成功");
    dispatchEvent<events::MAIL_SENT>();
}

}  // namespace

void MailController::init() {
    listen<EventType::REQUEST_RECEIVE_MAIL>([] { send::m_letter_list_tos(); });
    onMessage<moxproto::m_letter_list_toc>(&MailModel::setList);
    onMessage(m_letter_read_toc);
    onMessage(m_letter_accept_goods_toc);
    onMessage(m_letter_delete_toc);
    onMessage(m_letter_send_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_MAIL_VIEW,
                   {.atlases = {"allPlist/mail.plist"}, .whenOpen = WhenOpen::Rebuild});
    FuncNotices::add(MAIL_BUTTON, [] { return MailModel::getInstance().waiting(); });
    ui::watch(this, MailModel::getInstance().letters, &MailController::showWaiting);
}

void MailController::showWaiting() {
    FuncNotices::refresh({MAIL_BUTTON});
    auto& mainUI = MainUIModel::getInstance();
    // firstWaiting gives 0 when no letter waits, and the push is then taken away.
    if (MailModel::getInstance().firstWaiting() == 0) return mainUI.removePush(PUSH_TYPE_MAIL);
    // A push stays as it was first added, so the letter that it opens is the one that waits when it is tapped.
    mainUI.addPush({PUSH_TYPE_MAIL, [] {
                        openPanel<EventType::OPEN_CLOSE_MAIL_VIEW>({.id = MailModel::getInstance().firstWaiting()});
                    }});
}

// Unknown ids and letters already read send nothing. Until the reply has marked the letter, a
// second call sends the request again.
void MailController::read(int64_t id) {
    const auto* letter = MailModel::getInstance().find(id);
    if (letter && !letter->is_read()) send::m_letter_read_tos(id);
}

// An empty list gets a tip in place of a request; the success tip waits for the server's reply.
void MailController::take(const std::vector<int64_t>& ids) {
    if (ids.empty()) return ui::showTip("没有可领取的附件");
    send::m_letter_accept_goods_tos(ids);
}

// The message carries a list of ids, so the single one is wrapped.
void MailController::remove(int64_t id) {
    send::m_letter_delete_tos(std::vector<int64_t>{id});
}

void MailController::write(const std::string& receiver, const std::string& title, const std::string& text) {
    send::m_letter_send_tos(receiver, title, text);
}
