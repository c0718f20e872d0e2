/*
 * Checks how a language is picked, which units go with it, and what the program says once it is
 * active. Wishes from a locale, a browser or the environment pass through FirstLanguageWished or
 * SystemLanguage to a LanguageWish, which ChosenLanguage ranks against a given and a remembered
 * code and OpensInMetric turns into a choice of units. The later tests switch the active language,
 * which is state shared across tests, so they run in the LanguageTest fixture. In the case tables
 * nullopt stands for no language found.
 */
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "CalculatorActions.h"
#include "Faults.h"
#include "Language.h"
#include "MashFields.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

// Puts English back, which every other test of the program expects.
class LanguageTest : public testing::Test {
protected:
    // Runs after a failed ASSERT too, which a call at the end of a test body would not.
    void TearDown() override { UseLanguage("en"); }
};

struct WishCase {
    const char* name;
    std::vector<std::string_view> wishes;
    std::optional<std::string_view> code;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case instead
// of its raw bytes.
void PrintTo(const WishCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstLanguageWishedTest : public testing::TestWithParam<WishCase> {};

TEST_P(FirstLanguageWishedTest, FindsTheTableOfTheFirstLanguageThatHasOne) {
    const std::optional<LanguageWish> found = FirstLanguageWished(GetParam().wishes);
    // Stops here on a mismatch, so the dereference of the expected code below happens only when
    // there is one.
    ASSERT_EQ(found.has_value(), GetParam().code.has_value());
    if (found) {
        EXPECT_EQ(found->code, *GetParam().code);
    }
}

// A wish falls back from its country to its language, so pt_PT gets pt_BR. Wishes are tried in
// order: ja_JP has no table, so nl_BE gives nl before de is looked at.
INSTANTIATE_TEST_SUITE_P(
    Wishes, FirstLanguageWishedTest,
    testing::Values(
        WishCase{"LocaleWithCodeset", {"de_DE.UTF-8"}, "de"},
        WishCase{"LocaleWithModifier", {"fr_BE@euro"}, "fr"},
        WishCase{"BrowserTag", {"pt-BR"}, "pt_BR"},
        WishCase{"OtherCountryOfALanguage", {"pt_PT.UTF-8"}, "pt_BR"},
        WishCase{"LanguageAlone", {"sv"}, "sv"}, WishCase{"LettersInAnyCase", {"PT-br"}, "pt_BR"},
        WishCase{"FirstWithATableWins", {"ja_JP", "nl_BE", "de"}, "nl"},
        WishCase{"CLocaleIsEnglish", {"C"}, "en"}, WishCase{"CUtf8IsEnglish", {"C.UTF-8"}, "en"},
        WishCase{"EnglishOfAnyCountry", {"en_GB.UTF-8"}, "en"},
        WishCase{"NoTable", {"ja_JP.UTF-8", "zh"}, std::nullopt},
        WishCase{"EmptyWish", {""}, std::nullopt}, WishCase{"NoWishes", {}, std::nullopt}),
    [](const testing::TestParamInfo<WishCase>& info) { return std::string(info.param.name); });

struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> variables;
    std::optional<std::string_view> code;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out) {
    *out << c.name;
}

// SystemLanguage calls its reader with a variable's name alone, so the map to read reaches
// FromEnvironment through this pointer. It must be set before the call; the map belongs to the
// test's parameter.
const std::map<std::string, std::string>* environment = nullptr;

// Answers as getenv does: null for an unset variable, but an empty string for one set to nothing,
// which lets EmptyCountsAsUnset tell the two apart. The pointer stays good as long as the map is
// unchanged.
const char* FromEnvironment(const char* name) {
    const auto found = environment->find(name);
    return found == environment->end() ? nullptr : found->second.c_str();
}

class SystemLanguageTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(SystemLanguageTest, ReadsTheVariablesInPosixOrder) {
    environment = &GetParam().variables;
    const std::optional<LanguageWish> found = SystemLanguage(FromEnvironment);
    ASSERT_EQ(found.has_value(), GetParam().code.has_value());
    if (found) {
        EXPECT_EQ(found->code, *GetParam().code);
    }
}

// LANGUAGE is a list parted by colons: of ja:pl:de, ja has no table and pl wins. It counts only
// beside a locale, so LANGUAGE=de alone finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Environments, SystemLanguageTest,
    testing::Values(
        EnvironmentCase{"LangAlone", {{"LANG", "de_DE.UTF-8"}}, "de"},
        EnvironmentCase{"LcMessagesBeforeLang",
                        {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
                        "fr"},
        EnvironmentCase{"LcAllBeforeLcMessages",
                        {{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
                        "it"},
        EnvironmentCase{"EmptyCountsAsUnset", {{"LC_ALL", ""}, {"LANG", "nl_NL.UTF-8"}}, "nl"},
        EnvironmentCase{
            "LanguageListFirst", {{"LANGUAGE", "ja:pl:de"}, {"LANG", "de_DE.UTF-8"}}, "pl"},
        EnvironmentCase{
            "LanguageListThenLocale", {{"LANGUAGE", "ja"}, {"LANG", "da_DK.UTF-8"}}, "da"},
        // As gettext does: a C locale means untranslated messages, whatever LANGUAGE says.
        EnvironmentCase{
            "CLocaleIgnoresLanguageList", {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "en"},
        EnvironmentCase{"LanguageListNeedsALocale", {{"LANGUAGE", "de"}}, std::nullopt},
        EnvironmentCase{"NothingSet", {}, std::nullopt},
        EnvironmentCase{"NoTable", {{"LANG", "ja_JP.UTF-8"}}, std::nullopt}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, and no duplicates
        // within a suite.
        return std::string(info.param.name);
    });

TEST(LanguageChoiceTest, GivenBeforeRememberedBeforeSystemBeforeEnglish) {
    const LanguageWish system{"fr_FR.UTF-8", "fr"};
    EXPECT_EQ(ChosenLanguage("de", "it", system).code, "de");
    EXPECT_EQ(ChosenLanguage("", "it", system).code, "it");
    // Compares the wish, not the code, to show that the system's answer comes back whole, country
    // included.
    EXPECT_EQ(ChosenLanguage("", "", system).wish, "fr_FR.UTF-8");
    EXPECT_EQ(ChosenLanguage("", "xx", std::nullopt).code, "en");
}

TEST(LanguageChoiceTest, MetricForALanguageOtherThanEnglishOfAMetricCountry) {
    // The country is read from the wish, since the code has lost it: es_US.UTF-8 and es share a
    // code, but the US locale opens in US units.
    const std::pair<LanguageWish, bool> cases[] = {
        {{"de_DE.UTF-8", "de"}, true},  {{"fr", "fr"}, true},           {{"pt_BR", "pt_BR"}, true},
        {{"es_US.UTF-8", "es"}, false}, {{"en_GB.UTF-8", "en"}, false}, {{"C", "en"}, false},
    };
    for (const auto& [wish, metric] : cases) {
        EXPECT_EQ(OpensInMetric(wish), metric) << wish.wish;
    }
}

// A first visit's language and units, from the table the page's tests run too:
// the page's head decides them before the calculator has loaded.
struct FirstVisitCase {
    // Needs at least one entry, because a failure message takes the front one.
    std::vector<std::string_view> wishes;
    std::string_view code;
    bool metric;
};

TEST(LanguageChoiceTest, FirstVisitsAsThePageDecidesThem) {
    const FirstVisitCase cases[] = {
#include "LanguageWishCases.inc"
    };
    for (const FirstVisitCase& c : cases) {
        // Nothing given and nothing remembered, so the wishes alone decide, with English when none
        // has a table.
        const LanguageWish wish = ChosenLanguage("", "", FirstLanguageWished(c.wishes));
        EXPECT_EQ(wish.code, c.code) << c.wishes.front();
        EXPECT_EQ(OpensInMetric(wish), c.metric) << c.wishes.front();
    }
}

TEST_F(LanguageTest, UnknownCodeChangesNothing) {
    // German must be active first; with English still active the last check could not show that
    // the refused code left the language alone.
    ASSERT_TRUE(UseLanguage("de"));
    EXPECT_FALSE(UseLanguage("xx"));
    EXPECT_EQ(ActiveLanguageCode(), "de");
}

// The numbers of a text, as the brewer reads them: "11.83", "78.24".
std::vector<std::string> NumbersIn(const std::string& text) {
    // Takes a point as the decimal mark and nothing else: "11,83" would come out as "11" and "83"
    // and fail the comparison with English.
    static const std::regex number("[0-9]+(\\.[0-9]+)?");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(it->str());
    }
    return numbers;
}

// Every language says what English says of the worked example: the same
// numbers, with the point, in a sentence of its own.
TEST_F(LanguageTest, WorkedExampleGivesTheSameNumbersInEveryLanguage) {
    for (const BrewingExample& example : {kWorkedExample, kMetricWorkedExample}) {
        for (const std::string_view code : LanguageCodes()) {
            // Switched before the actions are built and run, so what they write is written in this
            // language.
            UseLanguage(code);
            TextSlots slots;
            CalculatorActions actions(slots);
            actions.StartIn(example.units, DefaultRememberedSettings());
            for (const auto& [field, text] : example.inputs) {
                slots.WriteField(field, text);
            }
            actions.RunCalculation();
            const std::string strike = slots.ReadField(Field::StrikeResultsLabel);
            const std::string boost = slots.ReadField(Field::BoostResultsLabel);
            EXPECT_EQ(NumbersIn(strike), NumbersIn(std::string(example.strike))) << code;
            EXPECT_EQ(NumbersIn(boost), NumbersIn(std::string(example.boost))) << code;
            // Equal numbers would also pass if a translation were just the English sentence, so
            // the wording has to differ.
            if (code != "en") {
                EXPECT_NE(strike, example.strike) << code;
                EXPECT_NE(boost, example.boost) << code;
            }
        }
    }
}

// Notes and hints name a field by its label's words, without the unit, the
// colon or the space before it, which French makes a no-break one.
TEST_F(LanguageTest, FieldCaptionsAreTheLabelsWords) {
    const struct {
        const char* code;
        Field field;
        const char* caption;
    } cases[] = {
        {"en", Field::GrainTempEditBox, "Grain Temp"},
        {"en", Field::MashThicknessEditBox, "Mash Thickness"},
        {"fr", Field::FirstRestEditBox, "Température 1er palier"},
        {"fr", Field::MashThicknessEditBox, "Ratio eau/grain"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.code);
        EXPECT_EQ(FieldCaption(c.field), c.caption) << c.code;
    }
}

TEST_F(LanguageTest, FaultMessagesNameTheTextInEveryLanguage) {
    for (const std::string_view code : LanguageCodes()) {
        UseLanguage(code);
        // The fault is built after the switch, and its text is copied into a string because the
        // temporary is gone at the end of the statement.
        const std::string message = EConvertError("1.2.3").what();
        EXPECT_NE(message.find("1.2.3"), std::string::npos) << code << ": " << message;
    }
}

}  // namespace
}  // namespace kettlewise
