/*
 * Sorts the command line into the program's own options, arguments for Qt, and mistakes, and
 * builds the help and version replies. ReadCommandLine runs a Reader once over the arguments: each
 * is split at its equals sign, looked up first among the program's options and then among Qt's,
 * and either recorded, passed on or refused. A set exit code ends the loop, whether it came from a
 * reply or a mistake. The result holds pointers and views into the caller's arguments, which must
 * outlive it.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "FillIn.h"
#include "Texts.h"

namespace kettlewise {

namespace {

constexpr std::string_view kProgramName = "kettlewise";

// Declared ahead because the option table names it as a reply, while its body takes the table as a
// parameter.
std::string HelpText(OptionTable options);

std::string VersionText(OptionTable) {
    return std::string(kProgramName) + " " KETTLEWISE_VERSION "\n";
}

constexpr ProgramOption kProgramOptions[] = {
    {"--help", "-h", "", texts::kHelpHelpOption, HelpText},
    {"--version", "-v", "", texts::kHelpVersionOption, VersionText},
    {"--units", "", "us|metric", texts::kHelpUnitsOption, nullptr},
    {"--language", "", kLanguageChoices, texts::kHelpLanguageOption, nullptr, "CODE"},
};

// The value kind decides whether the following argument is consumed too, so a wrong entry would
// make the reader take an option's value for an argument of its own, or swallow the next option.
constexpr QtOption kQtOptions[] = {
    {"platform", QtValue::Next},
    {"platformpluginpath", QtValue::Next},
    {"platformtheme", QtValue::Next},
    {"plugin", QtValue::Next},
    {"qwindowgeometry", QtValue::Next},
    {"qwindowicon", QtValue::Next},
    {"qwindowtitle", QtValue::Next},
    {"reverse", QtValue::None},
    {"session", QtValue::Next},
    {"style", QtValue::NextOrJoined},
    {"stylesheet", QtValue::NextOrJoined},
    {"widgetcount", QtValue::None},
    {"qmljsdebugger", QtValue::Joined},
    {"testability", QtValue::None},
    // X11
    {"display", QtValue::Next},
    {"geometry", QtValue::Next},
    {"title", QtValue::Next},
    {"icon", QtValue::Next},
    {"name", QtValue::Next},
    {"visual", QtValue::Next},
    {"nograb", QtValue::None},
    {"dograb", QtValue::None},
};

// "--help" as it stands in the help text: "-h, --help", "    --units=us|metric",
// "    --language=CODE".
std::string OptionColumn(const ProgramOption& option) {
    // Four blanks are as wide as "-h, ", so the long names line up.
    std::string column = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
    column += option.name;
    if (!option.choices.empty()) {
        column += "=";
        column += option.valueName.empty() ? option.choices : option.valueName;
    }
    return column;
}

std::string HelpText(OptionTable options) {
    // The widest column is measured first, so that the summaries start at the same position in a
    // second pass.
    std::size_t width = 0;
    for (const ProgramOption& option : options) {
        width = std::max(width, OptionColumn(option).size());
    }
    std::string text = FillIn(texts::kHelpUsage.Text(), {kProgramName});
    text.append("\n").append(texts::kHelpPurpose.Text()).append("\n\n");
    for (const ProgramOption& option : options) {
        std::string column = OptionColumn(option);
        column.resize(width, ' ');
        const std::string summary = FillIn(option.summary.Text(), {option.valueName});
        text += "  " + column + "   " + summary + "\n";
    }
    // An option whose column names its value says what the value can be.
    for (const ProgramOption& option : options) {
        if (!option.valueName.empty()) {
            std::string choices(option.choices);
            std::replace(choices.begin(), choices.end(), '|', ' ');
            text.append("\n").append(
                FillIn(texts::kHelpValues.Text(), {option.valueName, choices}));
            text.append("\n");
        }
    }
    text.append("\n").append(texts::kHelpQtOptions.Text()).append("\n");
    text.append("\n").append(texts::kHelpExitStatus.Text()).append("\n");
    return text;
}

bool IsChoice(std::string_view choices, std::string_view value) {
    while (!choices.empty()) {
        // Without a further bar, find gives npos and min turns it into the rest's length. For
        // "us|metric" and "metric", the first round compares "us" and drops three characters, the
        // second compares "metric" and matches. An empty value matches neither.
        const std::size_t bar = std::min(choices.find('|'), choices.size());
        if (choices.substr(0, bar) == value) {
            return true;
        }
        choices.remove_prefix(std::min(bar + 1, choices.size()));
    }
    return false;
}

// An argument split at its first '=': "--units=metric" -> "--units", "metric".
struct Argument {
    std::string_view name;
    std::optional<std::string_view> value;

    // The name starts as the whole text and is shortened only at an equals sign. "--units="
    // therefore has an empty value, which differs from having none.
    explicit Argument(std::string_view text) : name(text) {
        if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
            name = text.substr(0, equals);
            value = text.substr(equals + 1);
        }
    }
};

const ProgramOption* FindProgramOption(OptionTable options, const Argument& argument) {
    const auto found = std::find_if(options.begin(), options.end(), [&](const ProgramOption& o) {
        // An empty short name is skipped, or an empty argument would match the first option
        // without one.
        return argument.name == o.name || (!o.shortName.empty() && argument.name == o.shortName);
    });
    return found == options.end() ? nullptr : &*found;
}

const QtOption* FindQtOption(const Argument& argument) {
    std::string_view name = argument.name;
    // Dropping one dash makes "--platform" and "-platform" the same; the check below then asks for
    // the remaining dash, so a bare "platform" is no option.
    if (name.starts_with("--")) {
        name.remove_prefix(1);
    }
    if (!name.starts_with('-')) {
        return nullptr;
    }
    name.remove_prefix(1);
    const auto found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                    [&](const QtOption& option) { return option.name == name; });
    if (found == std::end(kQtOptions)) {
        return nullptr;
    }
    const bool joins = found->value == QtValue::NextOrJoined || found->value == QtValue::Joined;
    const bool standsAlone = found->value != QtValue::Joined;
    // The form must fit the option: "-style=fusion" passes because style can be joined,
    // "-platform=xcb" does not, and "-qmljsdebugger" without a value does not either. A misfit
    // gives null and is reported as an unknown option.
    return (argument.value ? joins : standsAlone) ? found : nullptr;
}

// Reads the arguments one by one; each step leaves a mistake or a reply in the
// command line, which ends the reading.
class Reader {
public:
    Reader(std::span<char* const> arguments, OptionTable options)
        : arguments_(arguments), options_(options) {
        // The program's path goes first, where Qt expects it. With an empty span nothing is added,
        // and Read's loop does not start.
        if (!arguments_.empty()) {
            read_.qtArguments.push_back(arguments_[0]);
        }
    }

    CommandLine Read() {
        // PassToQt may advance next_ as well, when it takes an option's value along.
        for (next_ = 1; next_ < arguments_.size() && !read_.exitCode; ++next_) {
            ReadArgument(Argument(arguments_[next_]));
        }
        // This empties the member, so a Reader serves for one reading.
        return std::move(read_);
    }

private:
    void ReadArgument(const Argument& argument) {
        if (const ProgramOption* option = FindProgramOption(options_, argument)) {
            ReadProgramOption(*option, argument);
        } else if (const QtOption* option = FindQtOption(argument)) {
            PassToQt(*option, argument);
        } else if (argument.name.starts_with('-')) {
            // The message quotes the argument as given, with its value, rather than the split
            // name.
            Mistake(FillIn(texts::kCommandLineUnknownOption.Text(), {arguments_[next_]}));
        } else {
            Mistake(FillIn(texts::kCommandLineUnexpectedArgument.Text(), {arguments_[next_]}));
        }
    }

    // The order of the checks matters: after the first two, a value is present exactly when the
    // option has choices, and after the third it is one of them. An option with neither choices
    // nor a reply must not be in the table, since it would reach the last branch without a value
    // to store.
    void ReadProgramOption(const ProgramOption& option, const Argument& argument) {
        const std::string_view name = option.name;
        if (option.choices.empty() && argument.value) {
            Mistake(FillIn(texts::kCommandLineTakesNoValue.Text(), {name}));
        } else if (!option.choices.empty() && !argument.value) {
            Mistake(FillIn(texts::kCommandLineNeedsChoice.Text(), {name, option.choices}));
        } else if (argument.value && !IsChoice(option.choices, *argument.value)) {
            Mistake(FillIn(texts::kCommandLineNotAChoice.Text(),
                           {name, option.choices, *argument.value}));
        } else if (option.reply != nullptr) {
            read_.exitCode = 0;
            read_.output = option.reply(options_);
        } else if (!read_.Value(option.name).empty()) {
            // Neither the first nor the last would be sure to be what was meant.
            Mistake(FillIn(texts::kCommandLineGivenTwice.Text(), {name}));
        } else {
            read_.values.emplace_back(option.name, *argument.value);
        }
    }

    void PassToQt(const QtOption& option, const Argument& argument) {
        read_.qtArguments.push_back(arguments_[next_]);
        if (argument.value || option.value == QtValue::None) {
            return;
        }
        if (next_ + 1 == arguments_.size()) {
            Mistake(FillIn(texts::kCommandLineNeedsValue.Text(), {argument.name}));
            return;
        }
        // The next argument is taken as the value whatever it looks like, even with a leading
        // dash. For "-platform xcb -reverse", next_ goes from 1 to 2 here and the loop moves it on
        // to 3.
        read_.qtArguments.push_back(arguments_[++next_]);
    }

    // Setting the exit code also stops Read's loop, so the first mistake is the one reported.
    void Mistake(const std::string& what) {
        read_.exitCode = 2;
        read_.errors = std::string(kProgramName) + ": " + what + "\n" +
                       FillIn(texts::kCommandLineTryHelp.Text(), {kProgramName}) + "\n";
    }

    std::span<char* const> arguments_;
    OptionTable options_;
    std::size_t next_ = 1;
    CommandLine read_;
};

}  // namespace

OptionTable ProgramOptions() {
    return kProgramOptions;
}

std::span<const QtOption> QtOptions() {
    return kQtOptions;
}

std::string_view CommandLine::Value(std::string_view name) const {
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&](const auto& given) { return given.first == name; });
    return found == values.end() ? std::string_view() : found->second;
}

CommandLine ReadCommandLine(std::span<char* const> arguments, OptionTable options) {
    return Reader(arguments, options).Read();
}

}  // namespace kettlewise
