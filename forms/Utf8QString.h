/*
 * Converts between UTF-8 and QString by way of UTF-16, the form QString holds its text in; both
 * functions pass explicit lengths rather than rely on a terminator.
 */
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "Utf8.h"

namespace kettlewise {

// calc/Utf8.h's conversion for QString.
inline QString ToQString(std::string_view utf8) {
    const std::u16string text = Utf16FromUtf8(utf8);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    return Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<std::size_t>(text.size())));
}

}  // namespace kettlewise
