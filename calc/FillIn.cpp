#include "FillIn.h"

#include <iterator>

namespace kettlewise {

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::size_t position = 0; position < pattern.size(); ++position) {
        const char next = position + 1 < pattern.size() ? pattern[position + 1] : '\0';
        const bool placeholder = pattern[position] == '%' && next >= '1' && next <= '9';
        const std::size_t index = placeholder ? static_cast<std::size_t>(next - '1') : 0;
        if (placeholder && index < values.size()) {
            text.append(std::data(values)[index]);
            ++position;
        } else {
            text.push_back(pattern[position]);
        }
    }
    return text;
}

}  // namespace kettlewise
