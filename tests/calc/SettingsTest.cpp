#include "Settings.h"

#include <gtest/gtest.h>

#include <string>

#include "FormFields.h"

namespace kettlewise {
namespace {

struct KeptCase {
    const char* name;
    std::string kept;
    bool usable;
};

// What the window and the page read back of a kept setting: the text as kept,
// or the default where a field holding it would not read.
const KeptCase kKeptCases[] = {
    {"a number", "0.5", true},
    {"empty reads as 0", "", true},
    {"leading space and exponent", " 1e1", true},
    {"a field's length of ones, too large to store", std::string(kMaxFieldLength, '1'), false},
    {"a field's length of zeros", std::string(kMaxFieldLength, '0'), true},
    {"one character longer than a field", std::string(kMaxFieldLength + 1, '0'), false},
    {"letters", "abc", false},
    {"two points", "1.2.3", false},
    {"a comma", "0,30", false},
    {"too large to store", "1e5000", false},
    {"a character beyond ASCII", "0.3\xe2\x82\xac", false},
};

TEST(SettingsTest, AKeptSettingIsUsedWhereAFieldReadsIt) {
    for (const KeptCase& c : kKeptCases) {
        EXPECT_EQ(UsableSetting(c.kept, "default"), c.usable ? c.kept : "default") << c.name;
    }
}

}  // namespace
}  // namespace kettlewise
