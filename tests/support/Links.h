#pragma once

#include <string_view>

/// Touches the topmost visible link of a rich text whose words on one line hold `words`; fails when there is none.
void tapLink(std::string_view words);
