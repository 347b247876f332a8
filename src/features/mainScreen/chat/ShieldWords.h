#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The words that advertisers use, and the look-alike characters behind which they hide numbers and addresses.
class ShieldWords {
public:
    using Pieces = std::vector<std::string>;

    struct Walk {
        std::string text;  ///< the pieces joined
        Pieces pieces;     ///< a character each; a blank is an empty one
        bool hasWideCharacter = false;
        int specialCount = 0;
    };

    /// Reads the table `shield`.
    ShieldWords();

    const std::string& getSpecailStr() const { return specailStr_; }
    /// A character class of those, the ASCII letters and digits, and the at sign.
    std::string getSpecailStr2() const { return "[A-Za-z0-9@" + specailStr_ + "]"; }
    const Pieces& getSpecailStrList() const { return specailStrList_; }
    const std::vector<std::string>& getShieldWordList() const { return shieldWordList_; }
    /// Null for a word that is all ASCII, or no shield word.
    const Pieces* getShieldWordSplitList(const std::string& word) const;

    static Walk strSplit(std::string_view text);
    /// When `counting`, counts the look-alikes and puts `replacement` in the place of every wide character.
    Walk strDeal(std::string_view text, bool counting = true, std::string_view replacement = "") const;

private:
    std::vector<std::string> shieldWordList_;
    std::map<std::string, Pieces> shieldWordSplitList_;
    std::string specailStr_ = "❶❷❸❹❺❻❼❽❾❿";
    Pieces specailStrList_;
};
