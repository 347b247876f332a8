#pragma once

#include <cstddef>

/// The longest chat line, in bytes of its words or markup, that the server carries and a client takes in. A typed line
/// is at most 90 bytes; a shown item's link and a few faces add their markup.
inline constexpr size_t MAX_CHAT_LINE_BYTES = 1024;
