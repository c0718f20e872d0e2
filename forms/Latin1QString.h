/*
 * Converts between Latin-1 bytes and QString by way of UTF-16, each direction returning its own
 * copy.
 */
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "Latin1.h"

namespace kettlewise {

// calc/Latin1.h's conversion for QString.
inline QString ToQString(std::string_view latin1) {
    const std::u16string text = Utf16FromLatin1(latin1);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToLatin1(const QString& text) {
    // The view borrows the string's buffer, so it is used only within this call.
    return Latin1FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                               static_cast<std::size_t>(text.size())));
}

}  // namespace kettlewise
