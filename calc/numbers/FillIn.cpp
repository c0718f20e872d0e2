#include "FillIn.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kettlewise {

namespace {

// Hands each part of the filled-in text to `part`, in order: the pattern's
// text between its placeholders, and the values they stand for.
template <typename Part>
void ForEachPart(std::string_view pattern, std::initializer_list<std::string_view> values,
                 Part part) {
    std::size_t copied = 0;
    for (std::size_t percent = pattern.find('%'); percent != std::string_view::npos;
         percent = pattern.find('%', percent + 1)) {
        const char next = percent + 1 < pattern.size() ? pattern[percent + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (next < '1' || next > '9' || index >= values.size()) {
            continue;
        }
        part(pattern.substr(copied, percent - copied));
        part(std::data(values)[index]);
        copied = percent + 2;
        ++percent;
    }
    part(pattern.substr(copied));
}

}  // namespace

// Measured first and written once: one allocation, however many the parts.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::size_t size = 0;
    ForEachPart(pattern, values, [&size](std::string_view part) { size += part.size(); });
    std::string text(size, '\0');
    char* out = text.data();
    ForEachPart(pattern, values,
                [&out](std::string_view part) { out = std::copy(part.begin(), part.end(), out); });
    return text;
}

}  // namespace kettlewise
