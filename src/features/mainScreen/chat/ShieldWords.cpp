/*
 * Sorts the shield table into words and special characters once, at construction, and cuts texts
 * into UTF-8 characters so that both can be compared piece by piece.
 */
#include "features/mainScreen/chat/ShieldWords.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "tables/shield.h"

ShieldWords::ShieldWords() {
    for (const auto row : gameconfig::shield()) {
        if (row.is_add() != 0) {
            specailStr_ += row.word();
            continue;
        }
        shieldWordList_.push_back(row.word());
        if (Walk walk = strSplit(row.word()); walk.hasWideCharacter) {
            shieldWordSplitList_[row.word()] = std::move(walk.pieces);
        }
    }
    // Split only after the loop, when the table's characters have joined those the member starts
    // with.
    specailStrList_ = strSplit(specailStr_).pieces;
}

const ShieldWords::Pieces* ShieldWords::getShieldWordSplitList(const std::string& word) const {
    return findIn(shieldWordSplitList_, word);
}

ShieldWords::Walk ShieldWords::strSplit(std::string_view text) {
    Walk walk;
    walk.pieces = utf8::characters(text);
    for (std::string& piece : walk.pieces) {
        // A blank keeps its place among the pieces but leaves the text: "a b" gives three pieces
        // and the text "ab".
        if (piece == " ") piece.clear();
        walk.hasWideCharacter |= piece.size() > 1;
        walk.text += piece;
    }
    return walk;
}

ShieldWords::Walk ShieldWords::strDeal(std::string_view text, bool counting, std::string_view replacement) const {
    Walk walk = strSplit(text);
    if (!counting) return walk;
    for (std::string& piece : walk.pieces) {
        if (piece.size() <= 1) continue;
        // Must come before the replacement, which overwrites the character being looked up.
        walk.specialCount += contains(specailStrList_, piece);
        piece = replacement;
    }
    walk.text = text::join(walk.pieces, "");
    return walk;
}
