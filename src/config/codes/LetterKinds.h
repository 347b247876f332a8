#pragma once

#include <cstdint>

/// Who wrote a letter, as its `type` says. The client and the local server share it.
enum LetterKind : int32_t { LETTER_FROM_GAME = 1, LETTER_FROM_PLAYER = 2 };

/// The bounds of a letter that a player writes, in characters: the writing page holds its boxes to them, and the
/// server refuses what passes them.
inline constexpr int LETTER_TITLE_LIMIT = 15;
inline constexpr int LETTER_TEXT_LIMIT = 200;
