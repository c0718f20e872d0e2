/*
 * Holds an INI text as a list of lines, each with its original wording beside the section, key and
 * value read from it. Lookups and edits compare the parsed parts, while Text joins the original
 * wordings, so untouched lines come back unchanged. The section carries over from line to line
 * during reading, which makes each line's meaning independent of its neighbours afterwards.
 */
#include "IniText.h"

#include <algorithm>

namespace kettlewise {

namespace {

constexpr std::string_view kTopSection = "General";

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

IniText::IniText(std::string_view text) {
    std::string section(kTopSection);
    while (!text.empty()) {
        // Without another newline the rest is the last line. A final newline adds no empty line,
        // and Text writes one after each line, even where the last had none.
        const std::size_t end = std::min(text.find('\n'), text.size());
        Line line = Read(std::string(text.substr(0, end)), section);
        section = line.section;
        lines_.push_back(std::move(line));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

IniText::Line IniText::Read(std::string text, std::string_view section) {
    Line line{std::move(text), std::string(section), false, {}, {}};
    // This view points into line.text, which must stay unchanged until the parts are copied out.
    const std::string_view content = Trimmed(line.text);
    // Headers are tested before keys, so "[a=b]" is a section. Whatever follows the first closing
    // bracket is ignored.
    if (content.starts_with('[') && content.find(']') != std::string_view::npos) {
        line.header = true;
        line.section = content.substr(1, content.find(']') - 1);
    } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos &&
                                                             !content.starts_with(';') &&
                                                             !content.starts_with('#')) {
        // A line such as "=5" gets an empty key and so counts as no key.
        line.key = Trimmed(content.substr(0, equals));
        line.value = Trimmed(content.substr(equals + 1));
    }
    return line;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
    // Searching backwards lets the last of several duplicate lines win.
    const auto found = std::find_if(lines_.rbegin(), lines_.rend(), [&](const Line& line) {
        return !line.key.empty() && line.section == section && line.key == key;
    });
    return found == lines_.rend() ? std::nullopt : std::optional(found->value);
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = std::string(key) + "=" + std::string(value);
    const auto isKey = [&](const Line& line) {
        return !line.key.empty() && line.section == section && line.key == key;
    };
    const auto first = std::find_if(lines_.begin(), lines_.end(), isKey);
    if (first != lines_.end()) {
        *first = Read(text, section);
        // A later duplicate left in place would hide the new value, since Value reads the last
        // one.
        lines_.erase(std::remove_if(std::next(first), lines_.end(), isKey), lines_.end());
        return;
    }
    std::optional<std::size_t> end = EndOfSection(section);
    if (!end) {
        // A blank line sets the new section apart, unless the text is empty or already ends in
        // one.
        if (!lines_.empty() && !Trimmed(lines_.back().text).empty()) {
            lines_.push_back(Read("", lines_.back().section));
        }
        lines_.push_back(Read("[" + std::string(section) + "]", section));
        end = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*end), Read(text, section));
}

// Where a new key of the section goes: after its last key, else after its last
// header; nothing when the text has neither.
std::optional<std::size_t> IniText::EndOfSection(std::string_view section) const {
    std::optional<std::size_t> afterHeader;
    std::optional<std::size_t> afterKey;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Line& line = lines_[index];
        if (line.section != section) {
            continue;
        }
        if (line.header) {
            afterHeader = index + 1;
        } else if (!line.key.empty()) {
            afterKey = index + 1;
        }
    }
    // In "[us]", "A=1", "", "[metric]" the key gives 2, so a new us key lands before the blank
    // line rather than after it.
    return afterKey ? afterKey : afterHeader;
}

std::string IniText::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += '\n';
    }
    return text;
}

}  // namespace kettlewise
