/*
 * Builds the two tabs of the mail panel from the request that opened it, and refreshes their
 * badges when the letters change.
 */
#include "features/mail/MailView.h"

#include "features/mail/MailModel.h"
#include "features/mail/MailPages.h"
#include "game/social/SocialEvents.h"
#include "ui/tabs/TabHost.h"

void MailView::build() {
    setTitleTxt("邮件");
    const MailTo to = optionsOf<EventType::OPEN_CLOSE_MAIL_VIEW>(request_);
    // The channel constants serve as tab indexes, so the order of the tabs must match them; an
    // index in the request wins over the channel.
    auto& tabs =
        ui::placeTabs(*this,
                      {{.label = "收件箱",
                        .page = ui::pageOf<MailInboxPage>(to.id),
                        .badge = [] { return MailModel::getInstance().waiting() > 0; }},
                       {.label = "写邮件", .page = ui::pageOf<MailWritePage>(to.name)}},
                      {.index = request_.index.value_or(to.defaultchannel == MAIL_CHANNEL_WRITE ? MAIL_CHANNEL_WRITE
                                                                                                : MAIL_CHANNEL_INBOX)});
    watch(MailModel::getInstance().letters, [&tabs] { tabs.refreshBadges(); });
}
