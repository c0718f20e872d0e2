/*
 * Pins down how a text is made fit to show: ordinary characters pass through, unseen or
 * direction-changing ones become escapes, broken bytes become replacement characters, and a long
 * result loses its middle. A single parameterised test compares the result with the expected text,
 * and four value lists feed it, one for each of these rules.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "VisibleText.h"

namespace kettlewise {
namespace {

using namespace std::string_literals;

// UTF-8 written as bytes, whatever the compiler's character set.
const std::string kEuro = "\xE2\x82\xAC";
// Stands for the cut middle and counts as one character: 20 before it and 19 after it make 40
// again.
const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kReplacement = "\xEF\xBF\xBD";

// Repeats strings of several bytes, which the count constructor of std::string cannot do.
std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int count = 0; count < times; ++count) {
        repeated += text;
    }
    return repeated;
}

// The name becomes part of the generated test's name, where GoogleTest accepts only letters,
// digits and underscores, and no duplicates within a list.
struct VisibleCase {
    const char* name;
    // May hold NUL bytes; such a literal needs the s suffix, or the string would end at the first
    // NUL.
    std::string text;
    std::string visible;
};

class VisibleTextTest : public testing::TestWithParam<VisibleCase> {};

// Length is measured after escaping, and an escape is never split. A 1 and seven NULs show as 1 +
// 7 * 6 = 43 characters, which is over forty. The first twenty have room for the 1 and three
// escapes (19), the last nineteen for three escapes (18).
TEST_P(VisibleTextTest, ShowsWhatIsInTheText) {
    EXPECT_EQ(VisibleText(GetParam().text), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Ordinary, VisibleTextTest,
    testing::Values(VisibleCase{"DecimalComma", "0,30", "0,30"},
                    VisibleCase{"TrailingSpace", "68 ", "68 "},
                    VisibleCase{"BeyondLatin1", "0.3" + kEuro, "0.3" + kEuro},
                    VisibleCase{"Empty", "", ""},
                    VisibleCase{"FortyCharacters", Repeated(kEuro, 40), Repeated(kEuro, 40)}),
    [](const testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

// Characters that would show nothing, or turn the text around, as an escape.
INSTANTIATE_TEST_SUITE_P(
    Unseen, VisibleTextTest,
    testing::Values(VisibleCase{"Nul",
                                "1\0"s
                                "0",
                                "1\\u00000"},
                    VisibleCase{"Tab", "\t212", "\\u0009212"},
                    VisibleCase{"LineFeedAndDel", "2\n1\x7f", "2\\u000A1\\u007F"},
                    VisibleCase{"C1Control", "1\xC2\x85", "1\\u0085"},
                    VisibleCase{"RightToLeftOverride",
                                "12\xE2\x80\xAE"
                                "3",
                                "12\\u202E3"},
                    VisibleCase{"ZeroWidthSpaceAndMark",
                                "\xE2\x80\x8B"
                                "1\xEF\xBB\xBF",
                                "\\u200B1\\uFEFF"},
                    VisibleCase{"TagBeyondU+FFFF", "1\xF3\xA0\x80\x81", "1\\U000E0001"}),
    [](const testing::TestParamInfo<VisibleCase>& info) {
        // GoogleTest would reject the plus sign in a test name, so TagBeyondU+FFFF runs as
        // TagBeyondUFFFF.
        std::string name = info.param.name;
        std::erase(name, '+');
        return name;
    });

// Bytes that are no UTF-8 character, one replacement character each.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, VisibleTextTest,
    testing::Values(VisibleCase{"StrayByte", "1\xFF", "1" + kReplacement},
                    VisibleCase{"LoneContinuation",
                                "\x80"
                                "1",
                                kReplacement + "1"},
                    VisibleCase{"CutCharacter", "1\xE2\x82", "1" + Repeated(kReplacement, 2)},
                    VisibleCase{"Overlong", "\xC0\xAF", Repeated(kReplacement, 2)},
                    VisibleCase{"Surrogate", "\xED\xA0\x80", Repeated(kReplacement, 3)}),
    [](const testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

// Beyond forty characters as shown: the first twenty and the last nineteen.
INSTANTIATE_TEST_SUITE_P(
    Long, VisibleTextTest,
    testing::Values(VisibleCase{"FortyOne", "a" + std::string(39, '1') + "b",
                                "a" + std::string(19, '1') + kEllipsis + std::string(18, '1') +
                                    "b"},
                    VisibleCase{"FieldFull", std::string(254, '1') + "a",
                                std::string(20, '1') + kEllipsis + std::string(18, '1') + "a"},
                    VisibleCase{"WideCharacters", Repeated(kEuro, 41),
                                Repeated(kEuro, 20) + kEllipsis + Repeated(kEuro, 19)},
                    VisibleCase{"EscapesKeptWhole", std::string(41, '\0'),
                                Repeated("\\u0000", 3) + kEllipsis + Repeated("\\u0000", 3)},
                    VisibleCase{"SevenEscapesMakeFortyTwo", "1"s + std::string(7, '\0'),
                                "1" + Repeated("\\u0000", 3) + kEllipsis + Repeated("\\u0000", 3)}),
    [](const testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kettlewise
