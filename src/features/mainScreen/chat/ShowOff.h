#pragma once

#include <string>

#include "tables/showOff.h"
#include "ui/text/HtmlUtil.h"

namespace moxproto {
class m_broadcast_show_off_toc;
}

/// The broadcasts of notable deeds, which travel as a template number and parameters.
namespace chat {

struct ShowOffTexts {
    /// Takes the place of `linked` in a broadcast that only announces an activity.
    static constexpr char ACTIVITY_NOTICE[] = "actNotice";

    Markup linked;  ///< for the chat
    Markup banner;  ///< without links
    Markup tip;     ///< without links and prefix
};

struct ShowOffStyle {
    int linkedSize = 0;
    int plainSize = 0;
    bool withPrefix = true;
};

/// Parameters are escaped. All texts are empty when one that the template needs is missing or unusable.
ShowOffTexts renderShowOffTemplate(const moxproto::m_broadcast_show_off_toc& message, const gameconfig::showOffRow& row,
                                   const ShowOffStyle& style);

/// Renders a broadcast and sends it where its row says: to the chat, a banner or a tip.
void onBroadCastShowOff(const moxproto::m_broadcast_show_off_toc& message);

}  // namespace chat
