/*
 * Masks words by comparing syllables instead of characters. `filter` removes spaces, translates
 * the text into "#" and reading for each character, replaces every table pattern with "#*" marks,
 * and rebuilds the text from the marks and the kept characters. This works because Translated
 * holds one mark in `str` for each entry of `restore`, in the same order, and matching preserves
 * that.
 */
#include "runtime/util/WordFilterManager.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "base/Singleton.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "tables/dict2.h"
#include "tables/pinyinfilter.h"

namespace Pinyin {
namespace {

// Maps characters to syllables, filled from the dict2 table when first needed. If a character is
// in several rows, the last row wins.
class Readings : public Singleton<Readings> {
public:
    Readings() {
        for (const auto& row : gameconfig::dict2()) {
            for (auto& character : utf8::characters(row.characters()))
                syllables_[std::move(character)] = row.syllable();
        }
    }

    // May return the argument itself, so the string passed in must outlive the use of the result.
    const std::string& of(const std::string& character) const {
        const auto found = syllables_.find(character);
        return found == syllables_.end() ? character : found->second;
    }

private:
    std::unordered_map<std::string, std::string> syllables_;
};

/// By the first byte; 1 for a stray one.
size_t unitLength(char first) {
    // The leading one bits of the first byte give the length: 0xE5 begins with three, so its
    // character has three bytes. A continuation byte has one leading one bit and is treated as
    // stray.
    const int ones = std::countl_one(static_cast<unsigned char>(first));
    return ones >= 2 && ones <= 6 ? ones : 1;
}

bool isContinuation(char byte) {
    return std::countl_one(static_cast<unsigned char>(byte)) == 1;
}

}  // namespace

Translated translate(std::string_view text) {
    Translated translated;
    while (!text.empty()) {
        const size_t length = unitLength(text.front());
        const std::string_view unit = text.substr(0, length);
        text.remove_prefix(unit.size());
        // The unit has already been taken off the text, so skipping it cannot loop forever.
        // Skipping it before both additions keeps marks and characters in step.
        if (unit.size() < length || !std::ranges::all_of(unit.substr(1), isContinuation)) continue;
        translated.str += '#';
        translated.str += Readings::getInstance().of(translated.restore.emplace_back(unit));
    }
    return translated;
}

std::string get_pattern_replace(std::string_view pattern) {
    std::string mask;
    for (const char letter : pattern) {
        if (letter == '#') mask += "#*";
    }
    return mask;
}

// With "#wei#x", the text "#wei#xin" becomes "#*#*in". The leftover letters do no harm, since
// `restore` looks only at the marks.
void match(Translated& text, std::string_view pattern) {
    if (!pattern.empty()) text.str = text::replaceAll(text.str, pattern, get_pattern_replace(pattern));
}

std::string restore(const Translated& text) {
    std::string restored;
    size_t mark = 0;
    // Walks characters and marks together. "#*#*in" with two characters gives "**": marks are
    // found at 0 and 2, and "in" is passed over.
    for (const std::string& unit : text.restore) {
        mark = text.str.find('#', mark);
        if (mark == std::string::npos) break;
        const std::string_view opening = std::string_view(text.str).substr(mark, 2);
        restored += opening == "#*" ? "*" : unit;
        // A reading has at least one letter, which may itself be a "#".
        mark += 2;
    }
    return restored;
}

}  // namespace Pinyin

WordFilterManager::Filtered WordFilterManager::filter(std::string_view text) {
    // Spaces have to go before the translation, because a space between two characters would get a
    // mark of its own and break up the pattern.
    const std::string cleaned(text::trim(text::replaceAll(text, " ", "")));
    auto translated = Pinyin::translate(cleaned);
    for (const auto& row : gameconfig::pinyinfilter()) Pinyin::match(translated, row.name());
    std::string restored = Pinyin::restore(translated);
    // Compared with the text without spaces, so removing spaces alone is no change. A broken
    // character that was left out does count as one.
    const bool changed = restored != cleaned;
    return {std::move(restored), changed};
}
