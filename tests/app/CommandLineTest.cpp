/*
 * Checks how ReadCommandLine turns the program's arguments into an exit code, output, error text,
 * option values and the arguments meant for Qt. All tests but the last build an Arguments object,
 * pass its span to the reader and compare fields of the CommandLine that comes back; an exitCode
 * without a value means that the reading found nothing to end the program for. The last test hands
 * the accepted arguments to a real QApplication and sees what Qt leaves over, so it needs an X
 * server.
 */
#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "Language.h"
#include "Units.h"

namespace kettlewise {
namespace {

// Arguments as main receives them, with the program's path in front.
class Arguments {
public:
    // Lets a test write its arguments in braces. Empty braces come here too, as the class has no
    // default constructor, and leave only the program's name.
    Arguments(std::initializer_list<std::string> texts) : Arguments(std::vector(texts)) {}

    explicit Arguments(const std::vector<std::string>& texts) {
        texts_.emplace_back("kettlewise");
        texts_.insert(texts_.end(), texts.begin(), texts.end());
        // The pointers are taken once texts_ has its final size. Growing it could move the
        // strings, and a short string may keep its characters inside itself, so an earlier pointer
        // would dangle.
        for (std::string& text : texts_) {
            pointers_.push_back(text.data());
        }
    }

    // The span refers to memory of this object, and so do the pointers a reading passes on in
    // qtArguments; the object must outlive them all.
    std::span<char* const> Span() const { return pointers_; }

private:
    std::vector<std::string> texts_;
    // One pointer for each entry of texts_, in the same order, with no null pointer at the end as
    // argv has.
    std::vector<char*> pointers_;
};

// Copies the characters behind the pointers, because two vectors of char* would compare by address
// and not by text.
std::vector<std::string> Texts(const std::vector<char*>& arguments) {
    return {arguments.begin(), arguments.end()};
}

// Builds the whole error text around the part that differs between cases: the message gets the
// program's name in front, and the hint follows as a second line, also ended by a newline.
std::string Mistake(const std::string& what) {
    return "kettlewise: " + what + "\nTry 'kettlewise --help' for more information.\n";
}

// The arguments leave out the program's name, which Arguments adds, and the message is the bare
// text that Mistake wraps.
struct MistakeCase {
    std::vector<std::string> arguments;
    std::string message;
};

class MistakeTest : public testing::TestWithParam<MistakeCase> {};

// The error text is compared whole, so a second message after the first would fail the test as
// well.
TEST_P(MistakeTest, EndsWithCodeTwoAndOneMessage) {
    const Arguments arguments(GetParam().arguments);
    const CommandLine read = ReadCommandLine(arguments.Span());
    EXPECT_EQ(read.exitCode, 2);
    EXPECT_EQ(read.errors, Mistake(GetParam().message));
    EXPECT_EQ(read.output, "");
}

// An unknown option is quoted as typed, value and all, while the program's own options go by their
// long name: -v=1 is reported as '--version'. A Qt option keeps the dashes it was typed with.
// Giving --units twice is a mistake even when both values are equal and a Qt option stands between
// them.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, MistakeTest,
    testing::Values(
        MistakeCase{{"--colour"}, "unknown option '--colour'"},
        MistakeCase{{"-"}, "unknown option '-'"},
        MistakeCase{{"recipe.txt"}, "unexpected argument 'recipe.txt'"},
        MistakeCase{{"--help=yes"}, "option '--help' takes no value"},
        MistakeCase{{"-v=1"}, "option '--version' takes no value"},
        // Qt reads these forms of its options no more than we do.
        MistakeCase{{"-platform=xcb"}, "unknown option '-platform=xcb'"},
        MistakeCase{{"-reverse=yes"}, "unknown option '-reverse=yes'"},
        MistakeCase{{"-qmljsdebugger"}, "unknown option '-qmljsdebugger'"},
        MistakeCase{{"-style", "fusion", "-platform"}, "option '-platform' needs a value"},
        MistakeCase{{"--display"}, "option '--display' needs a value"},
        MistakeCase{{"--units=us", "--units=metric"}, "option '--units' is given more than once"},
        MistakeCase{{"--units=us", "-style", "fusion", "--units=us"},
                    "option '--units' is given more than once"},
        // The first mistake ends the reading before a later reply.
        MistakeCase{{"--colour", "--help"}, "unknown option '--colour'"}));

TEST(CommandLineTest, HelpListsEveryOptionAndTheExitStatus) {
    const Arguments arguments{"--help"};
    const CommandLine help = ReadCommandLine(arguments.Span());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.errors, "");
    EXPECT_TRUE(help.output.starts_with("Usage: kettlewise [OPTION]...\n")) << help.output;
    // The search text includes both newlines and the padding, so a description that moves to
    // another column fails here.
    EXPECT_NE(help.output.find("\n  -h, --help              show this help and exit\n"),
              std::string::npos)
        << help.output;
    EXPECT_NE(help.output.find("\n  -v, --version           show the version and exit\n"),
              std::string::npos)
        << help.output;
    EXPECT_NE(help.output.find("-platform NAME"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("Exit status: 0"), std::string::npos) << help.output;

    const Arguments shortForm{"-h"};
    EXPECT_EQ(ReadCommandLine(shortForm.Span()).output, help.output);
}

TEST(CommandLineTest, VersionIsTheProjectsVersion) {
    for (const char* spelling : {"--version", "-v"}) {
        const Arguments arguments{spelling};
        const CommandLine version = ReadCommandLine(arguments.Span());
        EXPECT_EQ(version.exitCode, 0) << spelling;
        // KETTLEWISE_VERSION must be a string literal, since the compiler joins it with its
        // neighbours into one text.
        EXPECT_EQ(version.output, "kettlewise " KETTLEWISE_VERSION "\n") << spelling;
        EXPECT_EQ(version.errors, "") << spelling;
    }
}

// Without --version in front, --colour would end with code 2. Here the version has already settled
// the result, so neither the mistake nor the later --help may leave a trace.
TEST(CommandLineTest, FirstReplyEndsTheReading) {
    const Arguments arguments{"--version", "--colour", "--help"};
    const CommandLine read = ReadCommandLine(arguments.Span());
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.output, "kettlewise " KETTLEWISE_VERSION "\n");
    EXPECT_EQ(read.errors, "");
}

TEST(CommandLineTest, QtOptionsPassOnWithTheirValuesInOrder) {
    const Arguments none{};
    const CommandLine plain = ReadCommandLine(none.Span());
    EXPECT_EQ(plain.exitCode, std::nullopt);
    // The program's name is passed on even when nothing else is, because QApplication expects it
    // as the first argument.
    EXPECT_EQ(Texts(plain.qtArguments), std::vector<std::string>{"kettlewise"});

    // Mixes one and two dashes, a value in the next argument (-platform xcb), a joined value
    // (-style=fusion) and an option without a value (-reverse). Each must come through as typed.
    const Arguments arguments{"-platform",     "xcb",      "--style",
                              "fusion",        "-reverse", "-style=fusion",
                              "-qwindowtitle", "--help",   "--qmljsdebugger=port:3768"};
    const CommandLine read = ReadCommandLine(arguments.Span());
    EXPECT_EQ(read.exitCode, std::nullopt);
    EXPECT_EQ(read.output + read.errors, "");
    // "--help" is the window title here, not the program's option.
    EXPECT_EQ(Texts(read.qtArguments),
              (std::vector<std::string>{"kettlewise", "-platform", "xcb", "--style", "fusion",
                                        "-reverse", "-style=fusion", "-qwindowtitle", "--help",
                                        "--qmljsdebugger=port:3768"}));
}

TEST(CommandLineTest, OptionWithChoicesRecordsItsValue) {
    const Arguments arguments{"--units=metric", "-style", "fusion"};
    const CommandLine read = ReadCommandLine(arguments.Span());
    EXPECT_EQ(read.exitCode, std::nullopt);
    EXPECT_EQ(read.errors, "");
    EXPECT_EQ(read.Value("--units"), "metric");
    // Asking for the value of an option that was not given yields empty text.
    EXPECT_EQ(read.Value("--help"), "");
    EXPECT_EQ(Texts(read.qtArguments),
              (std::vector<std::string>{"kettlewise", "-style", "fusion"}));
}

// The text after the equals sign must match one choice in full: 'us|metric' is the list and not a
// choice, and 'de_DE' is not shortened to 'de'. A missing value (--units) and an empty one
// (--units=) get different messages.
TEST(CommandLineTest, OptionWithChoicesRejectsOthers) {
    const std::map<std::string, std::string> cases = {
        {"--units", "option '--units' needs a value: us|metric"},
        {"--units=", "option '--units' takes us|metric, not ''"},
        {"--units=imperial", "option '--units' takes us|metric, not 'imperial'"},
        {"--units=us|metric", "option '--units' takes us|metric, not 'us|metric'"},
        {"--language=xx",
         "option '--language' takes en|cs|da|de|es|fr|it|nl|pl|pt_BR|sv, not 'xx'"},
        {"--language=de_DE",
         "option '--language' takes en|cs|da|de|es|fr|it|nl|pl|pt_BR|sv, "
         "not 'de_DE'"},
    };
    for (const auto& [argument, message] : cases) {
        const Arguments arguments{argument};
        const CommandLine read = ReadCommandLine(arguments.Span());
        EXPECT_EQ(read.exitCode, 2) << argument;
        EXPECT_EQ(read.errors, Mistake(message)) << argument;
    }
}

TEST(CommandLineTest, HelpListsAnOptionWithChoicesInTheSameColumns) {
    const Arguments arguments{"--help"};
    const CommandLine help = ReadCommandLine(arguments.Span());
    // Matches the block from blank line to blank line, which fixes the order and leaves no room
    // for a further option. Each description starts after 26 characters: for --units, 6 spaces, 17
    // characters and 3 spaces.
    EXPECT_NE(help.output.find(
                  "\n\n"
                  "  -h, --help              show this help and exit\n"
                  "  -v, --version           show the version and exit\n"
                  "      --units=us|metric   start in US or metric units, and remember them\n"
                  "      --language=CODE     start in the language CODE, and remember it\n"
                  "\n"),
              std::string::npos)
        << help.output;
}

// A terminal is 80 columns wide; --help in any language keeps to them.
TEST(CommandLineTest, HelpFitsEightyColumnsInEveryLanguage) {
    const Arguments arguments{"--help"};
    for (const std::string_view code : LanguageCodes()) {
        // The language has to be set before the reading, which is when the help text is made.
        UseLanguage(code);
        const CommandLine help = ReadCommandLine(arguments.Span());
        std::size_t start = 0;
        // The variable end is the newline that closes the line beginning at start, and the next
        // line begins one past it.
        for (std::size_t end = help.output.find('\n'); end != std::string::npos;
             start = end + 1, end = help.output.find('\n', start)) {
            // The newline is left out of the count. As an example, "für" is the four bytes 66 C3
            // BC 72; BC & C0 gives 80, so that byte is skipped and three columns are counted.
            const std::string line = help.output.substr(start, end - start);
            // UTF-8: every byte but a continuation byte begins a character.
            const auto columns = std::count_if(line.begin(), line.end(),
                                               [](char byte) { return (byte & 0xC0) != 0x80; });
            EXPECT_LE(columns, 80) << code << ": " << line;
        }
    }
    // Other tests in this process compare English text. EXPECT_LE lets the test go on after a
    // failure, so this line is reached even then.
    UseLanguage("en");
}

// The choices of --units are the names the unit systems go by.
TEST(CommandLineTest, UnitsChoicesNameEveryUnitSystem) {
    // Each name makes a round trip through the command line and UnitSystemNamed and must arrive at
    // the system it came from. A system added to kUnitSystems is covered without a change here.
    for (const kettlewise::UnitSystem units : kettlewise::kUnitSystems) {
        const std::string name(kettlewise::UnitSystemName(units));
        const Arguments arguments{"--units=" + name};
        const CommandLine read = ReadCommandLine(arguments.Span());
        EXPECT_EQ(read.exitCode, std::nullopt) << read.errors;
        EXPECT_EQ(kettlewise::UnitSystemNamed(read.Value("--units")), units) << name;
    }
}

// Sample values for Qt's options; they leave the platform as X11.
std::string SampleValue(std::string_view option) {
    // The application object will connect to the display named here, so the sample must be the one
    // the test itself runs under.
    const char* display = std::getenv("DISPLAY");
    const std::map<std::string_view, std::string> samples = {
        {"platform", "xcb"},
        {"platformpluginpath", "/nonexistent"},
        {"platformtheme", "none"},
        {"plugin", "none"},
        {"qwindowgeometry", "80x60"},
        {"qwindowicon", "none.png"},
        {"qwindowtitle", "Probe"},
        {"session", "probe"},
        {"style", "fusion"},
        {"stylesheet", "/dev/null"},
        {"qmljsdebugger", "port:3768"},
        {"display", display == nullptr ? "" : display},
        {"geometry", "80x60"},
        {"title", "Probe"},
        {"icon", "none.png"},
        {"name", "probe"},
        {"visual", "33"},
    };
    const auto found = samples.find(option);
    // Empty text marks an option without a sample. The test expects that only for options that
    // take no value, so a new entry in Qt's table that needs one fails until a sample is added.
    return found == samples.end() ? std::string() : found->second;
}

// The table of Qt's options is a copy of what Qt reads: whatever the command line
// passes on must be taken out of it by the application object.
TEST(QtOptionsTest, QtTakesEveryOptionPassedOnUnderX11) {
    // Stops before the application object is made, because Qt ends the whole process when it can't
    // reach a display.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X server: run it under with-xvfb";
    std::vector<std::string> texts{"kettlewise"};
    for (const QtOption& option : QtOptions()) {
        std::string dashed = "-";
        dashed += option.name;
        const std::string value = SampleValue(option.name);
        EXPECT_EQ(value.empty(), option.value == QtValue::None) << "sample value of " << dashed;
        // An option of the kind NextOrJoined enters this branch and the next, so both spellings
        // are tried: for the name style that would be "-style", "fusion" and then "-style=fusion".
        if (option.value == QtValue::Next || option.value == QtValue::NextOrJoined) {
            texts.insert(texts.end(), {dashed, value});
        }
        if (option.value == QtValue::Joined || option.value == QtValue::NextOrJoined) {
            texts.push_back(dashed + "=" + value);
        }
        if (option.value == QtValue::None) {
            texts.push_back(dashed);
        }
    }
    std::vector<char*> arguments;
    for (std::string& text : texts) {
        arguments.push_back(text.data());
    }
    CommandLine read = ReadCommandLine(arguments);
    ASSERT_EQ(read.exitCode, std::nullopt) << read.errors;
    // Compares addresses, not text: the very pointers given must come back, complete and in order.
    ASSERT_EQ(read.qtArguments, arguments);

    // The count is taken before the closing null pointer is added, as argc leaves that out.
    // QApplication keeps a reference to count and lowers it as it removes options, so count must
    // be a variable that outlives the application.
    int count = static_cast<int>(read.qtArguments.size());
    read.qtArguments.push_back(nullptr);
    const QApplication application(count, read.qtArguments.data());
    EXPECT_EQ(QGuiApplication::platformName(), "xcb");
    // Only the first count entries are still arguments; what lies behind them is left over from
    // the removal.
    std::vector<std::string> left(read.qtArguments.begin(), read.qtArguments.begin() + count);
    EXPECT_EQ(left, std::vector<std::string>{"kettlewise"});
}

}  // namespace
}  // namespace kettlewise
