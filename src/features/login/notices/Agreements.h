#pragma once

#include <optional>

#include "runtime/state/DataGlobal.h"
#include "runtime/util/UserKeys.h"
#include "tables/platAgreementInfo.h"

/// What the table of agreements and the local settings say of the player's consent.
namespace agreements {

inline constexpr char CONSENT_KEY[] = "platAgreePermitStatus";

inline bool hasStoredConsent() {
    return GameUtil::getUserKey(CONSENT_KEY) == "1";
}
inline void storeConsent(bool given) {
    GameUtil::setUserKey(CONSENT_KEY, given ? "1" : "0");
}

inline auto channelRow() {
    return gameconfig::platAgreementInfo().find(dataGlobal().gamePlatForm);
}

/// False for a channel that has opted out: it has no text of its own and does not want the common one.
inline bool hasText(gameconfig::platAgreementInfoRow row) {
    return row.isdefault() || !row.desc().empty();
}

}  // namespace agreements
