#include "CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kettlewise {

namespace {

constexpr std::string_view kProgramName = "kettlewise";

std::string HelpText(OptionTable options);

std::string VersionText(OptionTable) {
    return std::string(kProgramName) + " " KETTLEWISE_VERSION "\n";
}

constexpr ProgramOption kProgramOptions[] = {
    {"--help", "-h", "", "show this help and exit", HelpText},
    {"--version", "-v", "", "show the version and exit", VersionText},
    {"--units", "", "us|metric", "start in US or metric units, and remember them", nullptr},
};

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

// "--help" as it stands in the help text: "-h, --help", "    --units=us|metric".
std::string OptionColumn(const ProgramOption& option) {
    std::string column = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
    column += option.name;
    if (!option.choices.empty()) {
        column += "=";
        column += option.choices;
    }
    return column;
}

std::string HelpText(OptionTable options) {
    std::size_t width = 0;
    for (const ProgramOption& option : options) {
        width = std::max(width, OptionColumn(option).size());
    }
    std::string text = "Usage: " + std::string(kProgramName) +
                       " [OPTION]...\n"
                       "Opens the calculator of strike and boost infusions for mashing.\n\n";
    for (const ProgramOption& option : options) {
        std::string column = OptionColumn(option);
        column.resize(width, ' ');
        text += "  " + column + "   " + std::string(option.summary) + "\n";
    }
    text +=
        "\nQt's own options work as well, such as -platform NAME, -style NAME and\n"
        "-display DISPLAY.\n"
        "\nExit status: 0 once the calculator window is closed, or after printing this help\n"
        "or the version; 1 if no display can be opened; 2 if the command line has a\n"
        "mistake.\n";
    return text;
}

bool IsChoice(std::string_view choices, std::string_view value) {
    while (!choices.empty()) {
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

    explicit Argument(std::string_view text) : name(text) {
        if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
            name = text.substr(0, equals);
            value = text.substr(equals + 1);
        }
    }
};

const ProgramOption* FindProgramOption(OptionTable options, const Argument& argument) {
    const auto found = std::find_if(options.begin(), options.end(), [&](const ProgramOption& o) {
        return argument.name == o.name || (!o.shortName.empty() && argument.name == o.shortName);
    });
    return found == options.end() ? nullptr : &*found;
}

const QtOption* FindQtOption(const Argument& argument) {
    std::string_view name = argument.name;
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
    return (argument.value ? joins : standsAlone) ? found : nullptr;
}

// Reads the arguments one by one; each step leaves a mistake or a reply in the
// command line, which ends the reading.
class Reader {
public:
    Reader(std::span<char* const> arguments, OptionTable options)
        : arguments_(arguments), options_(options) {
        if (!arguments_.empty()) {
            read_.qtArguments.push_back(arguments_[0]);
        }
    }

    CommandLine Read() {
        for (next_ = 1; next_ < arguments_.size() && !read_.exitCode; ++next_) {
            ReadArgument(Argument(arguments_[next_]));
        }
        return std::move(read_);
    }

private:
    void ReadArgument(const Argument& argument) {
        if (const ProgramOption* option = FindProgramOption(options_, argument)) {
            ReadProgramOption(*option, argument);
        } else if (const QtOption* option = FindQtOption(argument)) {
            PassToQt(*option, argument);
        } else if (argument.name.starts_with('-')) {
            Mistake("unknown option '" + std::string(arguments_[next_]) + "'");
        } else {
            Mistake("unexpected argument '" + std::string(arguments_[next_]) + "'");
        }
    }

    void ReadProgramOption(const ProgramOption& option, const Argument& argument) {
        const std::string name(option.name);
        if (option.choices.empty() && argument.value) {
            Mistake("option '" + name + "' takes no value");
        } else if (!option.choices.empty() && !argument.value) {
            Mistake("option '" + name + "' needs a value: " + std::string(option.choices));
        } else if (argument.value && !IsChoice(option.choices, *argument.value)) {
            Mistake("option '" + name + "' takes " + std::string(option.choices) + ", not '" +
                    std::string(*argument.value) + "'");
        } else if (option.reply != nullptr) {
            read_.exitCode = 0;
            read_.output = option.reply(options_);
        } else if (!read_.Value(option.name).empty()) {
            // Neither the first nor the last would be sure to be what was meant.
            Mistake("option '" + name + "' is given more than once");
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
            Mistake("option '" + std::string(argument.name) + "' needs a value");
            return;
        }
        read_.qtArguments.push_back(arguments_[++next_]);
    }

    void Mistake(const std::string& what) {
        const std::string program(kProgramName);
        read_.exitCode = 2;
        read_.errors =
            program + ": " + what + "\nTry '" + program + " --help' for more information.\n";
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
