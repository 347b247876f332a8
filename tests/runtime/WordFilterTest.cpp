/*
 * Runs a table of texts through the word filter and compares both the masked text and the reported
 * change.
 */
#include "runtime/util/WordFilterManager.h"
#include "support/ClientTest.h"

TEST(WordFilter, MasksByReading) {
    // Dropping blanks alone does not count as a change, while masking or removing broken bytes
    // does. A three-byte lead takes the two bytes after it along, so "\xe5xyz" leaves "z".
    const struct {
        std::string text, filtered;
        bool changed;
    } cases[] = {
        {"", "", false},
        {" a b\t", "ab", false},
        {"加微信", "加**", true},
        {"加 威 心吧", "加**吧", true},
        {"维修", "**", true},
        {"wx", "**", true},
        {"WX weixin", "WXweixin", false},
        {"微xing", "**ing", true},
        {"#*##微信#", "#*##**#", true},
        {"a\x80z", "a\x80z", false},
        {"\xe5xyz", "z", true},
        {"好\xe5\xbe", "好", true},
    };
    for (const auto& [text, filtered, changed] : cases) {
        const auto result = WordFilterManager::filter(text);
        EXPECT_EQ(result.text, filtered);
        EXPECT_EQ(result.changed, changed) << text;
    }
}
