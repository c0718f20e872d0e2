#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kettlewise {

// The text of an INI file, edited line by line: setting a key changes only its
// own line, so comments, unknown keys and lines that are no key at all stay as
// they were. Keys at the top of the file belong to [General]; names are
// case-sensitive; spaces around a key and its value do not count; a line
// starting with ';' or '#' is a comment.
//   "[us]\nThermalMass = 0.5\n"   Value("us", "ThermalMass") -> "0.5"
//   Set("us", "BoilingTemp", "203") -> "[us]\nThermalMass = 0.5\nBoilingTemp=203\n"
//   Set("metric", "BoilingTemp", "95") on "" -> "[metric]\nBoilingTemp=95\n"
class IniText {
public:
    explicit IniText(std::string_view text = {});

    // The value of the key's last line in the section, if it has one.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Gives the key `value` on its first line in the section and drops its other
    // lines; a key the section lacks goes after the section's last key, and a
    // section the text lacks goes at its end.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    struct Line {
        std::string text;     // as in the file, without its '\n'
        std::string section;  // the section it stands in, or heads
        bool header = false;
        std::string key;  // empty for a line that is no key
        std::string value;
    };

    static Line Read(std::string text, std::string_view section);
    std::optional<std::size_t> EndOfSection(std::string_view section) const;

    std::vector<Line> lines_;
};

}  // namespace kettlewise
