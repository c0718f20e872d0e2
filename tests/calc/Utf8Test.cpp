/*
 * Checks the conversion between UTF-16 and UTF-8 in both directions, and the cut of a UTF-8 string
 * after a given number of characters. The round-trip cases demand that valid text comes back
 * unchanged, while the malformed ones fix how many replacement characters stand for broken input.
 */
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kettlewise {
namespace {

// UTF-8 written as bytes, whatever the compiler's character set.
const std::string kEuro = "\xe2\x82\xac";
const std::string kReplacement = "\xef\xbf\xbd";

struct Utf8Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// Both views hand the calculator their text through these, and show what it
// writes through them: every character a field holds crosses as itself.
const Utf8Case kRoundTrips[] = {
    {"digits", u"152.5", "152.5"},
    {"top of Latin-1", u"\u00b0\u00ff", "\xc2\xb0\xc3\xbf"},
    {"euro sign", u"12\u20ac", "12" + kEuro},
    {"surrogate pair", u"1\U0001F37A2",
     "1\xf0\x9f\x8d\xba"
     "2"},
    {"control characters and NUL", std::u16string(u"\0\b\x7f", 3), std::string("\0\b\x7f", 3)},
};

TEST(Utf8Test, RoundTrips) {
    for (const Utf8Case& c : kRoundTrips) {
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << c.name;
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.name;
    }
}

TEST(Utf8Test, WhatIsNoCharacterBecomesTheReplacementCharacter) {
    EXPECT_EQ(Utf8FromUtf16(u"1\xd83c"
                            "2"),
              "1" + kReplacement + "2");
    EXPECT_EQ(Utf8FromUtf16(u"\xdf7a"), kReplacement);
    EXPECT_EQ(Utf16FromUtf8("1\xff"), u"1\ufffd");
    EXPECT_EQ(Utf16FromUtf8("1\xe2\x82"), u"1\ufffd\ufffd");
    EXPECT_EQ(Utf16FromUtf8("\xc0\xaf"), u"\ufffd\ufffd");
    // These bytes would decode to the surrogate U+D800, which UTF-8 excludes, so the sequence
    // counts as three bad bytes and not as one character.
    EXPECT_EQ(Utf16FromUtf8("\xed\xa0\x80"), u"\ufffd\ufffd\ufffd");
    EXPECT_EQ(Utf16FromUtf8("\xf4\x90\x80\x80"), u"\ufffd\ufffd\ufffd\ufffd");
}

TEST(Utf8Test, EveryCharacterOfTheBasicPlaneRoundTrips) {
    std::u16string every;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        // Lone surrogates are left out because they would come back as U+FFFD.
        if (unit < 0xD800 || unit > 0xDFFF) {
            every.push_back(static_cast<char16_t>(unit));
        }
    }
    EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(every)), every);
}

TEST(Utf8Test, FirstCharactersCutsBetweenCharacters) {
    EXPECT_EQ(FirstCharacters("a" + kEuro + "b", 2), "a" + kEuro);
    EXPECT_EQ(FirstCharacters("ab", 5), "ab");
    // A byte that is not UTF-8 counts as one character here and is kept as it is, not replaced.
    EXPECT_EQ(FirstCharacters("\xff"
                              "ab",
                              2),
              "\xff"
              "a");
    std::string euros;
    for (int count = 0; count < 300; ++count) {
        euros += kEuro;
    }
    // 255 characters of three bytes are 765 bytes, so a limit counted in bytes would fail.
    EXPECT_EQ(FirstCharacters(euros, 255), euros.substr(0, 255 * kEuro.size()));
}

}  // namespace
}  // namespace kettlewise
