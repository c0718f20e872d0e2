/*
 * Replaces %1 to %9 in a pattern with the given values in one left-to-right pass, so a percent
 * sign inside an inserted value is not expanded.
 */
#include "FillIn.h"

#include <cstddef>
#include <iterator>

namespace kettlewise {

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size() + 16);
    std::size_t copied = 0;
    for (std::size_t percent = pattern.find('%'); percent != std::string_view::npos;
         percent = pattern.find('%', percent + 1)) {
        const char next = percent + 1 < pattern.size() ? pattern[percent + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // A percent sign without a matching value stays in the text, because `copied` does not
        // move past it.
        if (next < '1' || next > '9' || index >= values.size()) {
            continue;
        }
        text.append(pattern.substr(copied, percent - copied)).append(std::data(values)[index]);
        copied = percent + 2;
        ++percent;
    }
    return text.append(pattern.substr(copied));
}

}  // namespace kettlewise
