#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/social/SocialEvents.h"

struct ChatLine;

namespace chat {

/// The arguments of a link "link_label_kind_first_second".
struct LinkArguments {
    std::optional<std::string> first{}, second{};
};

/// Does what a link kind stands for; most open a panel.
void followLinkKind(int64_t kind, const LinkArguments& arguments);

/// Acts on a touched link of a line. One that names a role is handed to `onRole`.
void followChatLink(std::string_view target, const ChatLine& line, const std::function<void(const OtherRole&)>& onRole);

}  // namespace chat
