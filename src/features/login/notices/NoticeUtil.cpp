/*
 * Fetches the notice text, splits it into parts and detects changes by comparing its digest with
 * the one in the user settings. The board uses fetch() directly, while the change check also fills
 * the model and may open the board.
 */
#include "features/login/notices/NoticeUtil.h"

#include "features/login/servers/WebAddresses.h"
#include "platform/formats/Digest.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/AsynchronousPhp.h"
#include "runtime/util/StringUtil.h"
#include "runtime/util/UserKeys.h"
#include "ui/text/Markup.h"

namespace NoticeUtil {
namespace {

constexpr int MAX_RETRIES = 3;
constexpr char DIGEST_KEY[] = "noticeData";

// On failure it calls itself from the answer's callback with one retry fewer, and at 0 it gives up
// silently.
void request(Owner& owner, int retriesLeft, std::function<void(const NoticeAnswer&)> done) {
    const auto onAnswer = [&owner, retriesLeft, done = std::move(done)](const std::string& body) {
        if (!login::isFailure(body)) {
            const std::string notices = markup::restoreReferences(body);
            done({StringUtil::skrip_string_split(notices, "#####"), digest::md5(notices)});
        } else if (retriesLeft > 0) {
            request(owner, retriesLeft - 1, done);
        }
    };
    AsynchronousPhp::startasynchronousphp(owner, login::noticeAddress(), onAnswer);
}

}  // namespace

void fetch(Owner& owner, std::function<void(const NoticeAnswer&)> done) {
    request(owner, MAX_RETRIES, std::move(done));
}

bool getNotice(OpenOnChange open) {
    // The model is the owner here, so the check does not depend on a screen staying open.
    fetch(NoticeModel::getInstance(), [open](const NoticeAnswer& answer) {
        NoticeModel::getInstance().setNoticeDatas(answer.parts);
        // The old digest must be read before the new one is stored below. It is stored even if the
        // board stays shut, so the same notices do not count as changed next time.
        const bool changed = GameUtil::getUserKey(DIGEST_KEY) != answer.digest;
        if (changed && open == OpenOnChange::Yes) openPanel(EventType::OPEN_CLOSE_NOTICE_VIEW);
        GameUtil::setUserKey(DIGEST_KEY, answer.digest);
    });
    return true;
}

void init() {
    NoticeModel::getInstance().hasNewNotice = getNotice(OpenOnChange::Yes);
}

void showNoticeView() {
    getNotice(OpenOnChange::Yes);
}

bool checkedHasNewNotice() {
    return NoticeModel::getInstance().hasNewNotice;
}

}  // namespace NoticeUtil
