#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextTypes.h"

// The command line, read before anything touches the window system: the
// program's own options, and Qt's, which are passed on to the application object.

namespace kettlewise {

struct ProgramOption;
using OptionTable = std::span<const ProgramOption>;

// One option of the program. The table of them defines the options: how they are
// read and what the help text lists.
struct ProgramOption {
    std::string_view name;       // "--help"
    std::string_view shortName;  // "-h", or empty; only for options without a value
    // The values the option takes as "--name=VALUE", separated by '|' ("us|metric");
    // empty for an option without a value.
    std::string_view choices;
    TranslatedText summary;  // its line in the help text
    // What the option prints before the program ends with exit code 0; null for an
    // option that only records its value for the run.
    std::string (*reply)(OptionTable options);
    // What the help text shows for the value, when not the choices: "CODE".
    std::string_view valueName = {};
};

// --help, --version, --units=us|metric and --language=CODE, CODE one of
// LanguageCodes().
OptionTable ProgramOptions();

// How one of Qt's options takes its value: "-reverse", "-platform xcb",
// "-style fusion" or "-style=fusion", "-qmljsdebugger=port:3768".
enum class QtValue { None, Next, NextOrJoined, Joined };

struct QtOption {
    std::string_view name;  // without its dash: Qt takes "-platform" and "--platform"
    QtValue value;
};

// The options Qt's application object and its X11 platform take out of the command line.
std::span<const QtOption> QtOptions();

struct CommandLine {
    // Set when the program ends before its window opens: 0 after an option's
    // reply, 2 after a mistake.
    std::optional<int> exitCode;
    std::string output;  // for standard output
    std::string errors;  // for standard error
    // The program's path followed by Qt's options and their values, in their order.
    std::vector<char*> qtArguments;
    // The value of each option with choices that was given.
    std::vector<std::pair<std::string_view, std::string_view>> values;

    // The value given to an option with choices; empty if it was not given.
    std::string_view Value(std::string_view name) const;
};

// Reads main's arguments, the program's path first, in order; the first option with
// a reply, or the first mistake, ends the reading.
//   kettlewise                       -> runs; qtArguments {kettlewise}
//   kettlewise --help                -> exit 0, the help text on output
//   kettlewise -platform xcb -reverse -> runs; qtArguments {kettlewise, -platform, xcb, -reverse}
// Mistakes, each with exit code 2 and a message on errors naming the argument:
//   an unknown option ("--colour", "-platform=xcb"), an argument that is not an
//   option ("recipe.txt"), a value the option does not take ("--help=yes", a value
//   outside its choices), a missing value (an option with choices given none,
//   "-platform" at the end), an option with choices given twice ("--units=us
//   --units=metric").
CommandLine ReadCommandLine(std::span<char* const> arguments,
                            OptionTable options = ProgramOptions());

}  // namespace kettlewise
