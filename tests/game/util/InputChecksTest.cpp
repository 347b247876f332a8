/*
 * Feeds raw player input to the InputCheck functions and compares what they return and which
 * toasts they raise. The functions are tried from tables of typed text, and SetUp boots the client
 * before each test. checkName and wholeNumberOrTip differ from their quiet counterparts in that a
 * failure also raises a toast, which the tests read back with toasts().
 */
#include "game/util/InputChecks.h"
#include "support/ClientTest.h"

namespace inputChecksTest {

namespace {

using namespace InputCheck;
class InputChecks : public ClientTest {
protected:
    void SetUp() override { boot(); }
};

TEST_F(InputChecks, ANameIsToldEachThingWrongWithItOnceTrimmed) {
    const struct {
        const char* typed;
        Texts problems;
    } cases[] = {
        {"  霜原剑客  ", {}},
        {"五个中文字", {}},
        {"六个中文字呀", {"名字长度超过显示，请重新输入"}},
        {"abcdef", {}},
        {"a<b", {"角色名字包含特殊字符"}},
        {"五个中文字>", {"角色名字包含特殊字符", "名字长度超过显示，请重新输入"}},
        {"say\"hi\"", {"角色名字包含特殊字符"}},
        {"剑😀客", {}},
        {"剑\U000F0000客", {"角色名字包含特殊字符"}},
        {"   ", {}},
    };
    // The default limit falls after 15 UTF-8 bytes: five three-byte characters pass, while a
    // further '>' makes 16 and earns both problems, the forbidden character first.
    for (const auto& [typed, problems] : cases) EXPECT_EQ(nameProblems(typed), problems) << typed;

    // A mostBytes of 0 lifts the upper limit, so 60 letters pass.
    const NameRules guild{.mostBytes = 0,
                          .leastBytes = 2,
                          .specialTip = "帮派名称不能包含特殊字符'<'或'>'或'\"'",
                          .shortTip = "帮派名称至少为2个字符"};
    EXPECT_EQ(nameProblems("x", guild), Texts{"帮派名称至少为2个字符"});
    EXPECT_EQ(nameProblems(std::string(60, 'x'), guild), Texts{});

    EXPECT_FALSE(checkName("<b>"));
    EXPECT_TRUE(checkName("寒江雪"));
    EXPECT_EQ(toasts(), Texts{"角色名字包含特殊字符"});
}

TEST_F(InputChecks, AWholeNumberHasNoFraction) {
    const struct {
        const char* typed;
        std::optional<int64_t> number;
    } cases[] = {{"12", 12},
                 {" -3 ", -3},
                 {"12.0", 12},
                 {"12.5", std::nullopt},
                 {"", std::nullopt},
                 {"abc", std::nullopt},
                 {"1e400", std::nullopt},
                 {"1e19", std::nullopt}};
    // 1e400 overflows a double and 1e19 exceeds the int64_t maximum of about 9.2e18; both give
    // nullopt instead of a clipped number.
    for (const auto& [typed, number] : cases) EXPECT_EQ(wholeNumber(typed), number) << typed;

    EXPECT_FALSE(wholeNumberOrTip("五"));
    EXPECT_EQ(toasts(), Texts{"请输入整数"});
}

TEST_F(InputChecks, PhonesAndCodesKeepOnlyWhatTheServerReads) {
    EXPECT_TRUE(isPhoneNumber("13800138000"));
    for (const char* wrong : {"1380013800", "138001380001", "1380013800a", "１３８００１３８０００", ""})
        EXPECT_FALSE(isPhoneNumber(wrong)) << wrong;
    EXPECT_TRUE(isDigitCode("0042"));
    EXPECT_FALSE(isDigitCode("42 "));

    EXPECT_EQ(cleanCode("  ab-12 CD  "), "ab12CD");
    EXPECT_EQ(cleanCode("激活码：ＡＢ，!"), "");
}

}  // namespace

}  // namespace inputChecksTest
