// LoadLanguage over the small tables in loaded-language/, generated as the
// page's module has its own: English alone built in, and in the other
// languages the texts this file names loaded.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Language.h"
#include "Texts.h"

namespace kettlewise {
namespace {

class LoadLanguageTest : public testing::Test {
protected:
    void TearDown() override { UseLanguage("en"); }
};

// The German of the texts this file names, in the table's order (the forms'
// first, then the others by id): each US wording, then its metric one.
std::vector<std::string> GermanWordings() {
    return {"Schüttung",        "Schüttung", "Rast bei %1.", "Rast bei %1.", "%1 Gallonen zugeben.",
            "%1 Liter zugeben."};
}

std::vector<std::string_view> ViewsOf(const std::vector<std::string>& wordings) {
    return {wordings.begin(), wordings.end()};
}

TEST_F(LoadLanguageTest, LanguageNotLoadedIsRefusedAndEnglishStays) {
    EXPECT_FALSE(UseLanguage("fr"));
    EXPECT_EQ(ActiveLanguageCode(), "en");
    EXPECT_EQ(texts::kStrikeSentence.In(UnitSystem::Metric), "Add %1 litres.");
}

TEST_F(LoadLanguageTest, LoadedWordingsAreCopiedInTheTablesOrder) {
    {
        const std::vector<std::string> german = GermanWordings();
        ASSERT_TRUE(LoadLanguage("de", ViewsOf(german)));
    }
    ASSERT_TRUE(UseLanguage("de"));
    EXPECT_EQ(texts::kLabel1Caption.Text(), "Schüttung");
    EXPECT_EQ(texts::kNoteRest.Text(), "Rast bei %1.");
    EXPECT_EQ(texts::kStrikeSentence.In(UnitSystem::Us), "%1 Gallonen zugeben.");
    EXPECT_EQ(texts::kStrikeSentence.In(UnitSystem::Metric), "%1 Liter zugeben.");
    ASSERT_TRUE(UseLanguage("en"));
    EXPECT_EQ(texts::kStrikeSentence.In(UnitSystem::Us), "Add %1 gallons.");
}

// Handed the language's own loaded wordings, rotated by one text.
TEST_F(LoadLanguageTest, LoadingAgainReplacesTheWordingsEvenWithTheLoadedOnes) {
    const std::vector<std::string> german = GermanWordings();
    ASSERT_TRUE(LoadLanguage("de", ViewsOf(german)));
    ASSERT_TRUE(UseLanguage("de"));
    const std::vector<std::string_view> rotated = {texts::kNoteRest.Text(),
                                                   texts::kNoteRest.Text(),
                                                   texts::kStrikeSentence.In(UnitSystem::Us),
                                                   texts::kStrikeSentence.In(UnitSystem::Metric),
                                                   texts::kLabel1Caption.Text(),
                                                   texts::kLabel1Caption.Text()};
    ASSERT_TRUE(LoadLanguage("de", rotated));
    EXPECT_EQ(texts::kLabel1Caption.Text(), "Rast bei %1.");
    EXPECT_EQ(texts::kNoteRest.Text(), "%1 Gallonen zugeben.");
    EXPECT_EQ(texts::kStrikeSentence.In(UnitSystem::Us), "Schüttung");
}

TEST_F(LoadLanguageTest, RefusedWordingsChangeNothing) {
    const std::vector<std::string> german = GermanWordings();
    const std::vector<std::string_view> all = ViewsOf(german);
    std::vector<std::string_view> textLonger = all;
    textLonger.insert(textLonger.end(), {"Rast", "Rast"});
    const struct {
        const char* why;
        std::string_view code;
        std::vector<std::string_view> wordings;
    } cases[] = {
        {"a text short", "fr", {all.begin(), all.end() - 2}},
        {"a metric wording short", "fr", {all.begin(), all.end() - 1}},
        {"a text long", "fr", textLonger},
        {"none", "fr", {}},
        {"English, built in", "en", all},
        {"a code without a table", "xx", all},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(LoadLanguage(c.code, c.wordings)) << c.why;
        EXPECT_FALSE(UseLanguage("fr")) << c.why;
    }
    EXPECT_EQ(texts::kStrikeSentence.In(UnitSystem::Us), "Add %1 gallons.");
}

// A text no source names (the decimal separator, here) keeps every language
// built in: the typing rule asks it of languages not loaded.
TEST_F(LoadLanguageTest, TextsNotNamedAreBuiltInEveryLanguage) {
    EXPECT_TRUE(TypedCommaIsDecimalIn("fr", false));
    EXPECT_FALSE(TypedCommaIsDecimalIn("en", false));
}

}  // namespace
}  // namespace kettlewise
