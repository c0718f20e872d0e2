#include "Latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace kettlewise {
namespace {

struct Latin1Case {
    const char* name;
    std::u16string utf16;
    std::string bytes;
};

// Both views hand the calculator their text through these; the window once
// used QString::toLatin1, whose '?' for any unit above 0xFF these keep.
const Latin1Case kCases[] = {
    {"digits", u"152.5", "152.5"},
    {"top of Latin-1", u"\u00b0\u00e9\u00ff", "\xb0\xe9\xff"},
    {"euro sign", u"12\u20ac", "12?"},
    {"surrogate pair, one '?' per unit", u"1\U0001F37A2", "1??2"},
    {"control characters pass", std::u16string(u"\0\b\x7f", 3), std::string("\0\b\x7f", 3)},
};

TEST(Latin1Test, FromUtf16) {
    for (const Latin1Case& c : kCases) {
        EXPECT_EQ(Latin1FromUtf16(c.utf16), c.bytes) << c.name;
    }
}

TEST(Latin1Test, EveryByteRoundTrips) {
    std::string every;
    for (int byte = 0; byte <= 0xFF; ++byte) {
        every.push_back(static_cast<char>(byte));
    }
    const std::u16string units = Utf16FromLatin1(every);
    ASSERT_EQ(units.size(), every.size());
    EXPECT_EQ(units[0xB0], u'\u00b0');
    EXPECT_EQ(Latin1FromUtf16(units), every);
}

}  // namespace
}  // namespace kettlewise
