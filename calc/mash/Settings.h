#pragma once

#include <string>
#include <string_view>

#include "FormSettings.h"
#include "MashFields.h"
#include "Units.h"

namespace kettlewise {

// The calculator's settings in one unit system, and in both.
using SystemSettings = FormSettings<Field>;
using RememberedSettings = RememberedFormSettings<Field>;

// A fresh profile's settings: "0.30" and "212" in US units, "1.14" and "100" in metric.
inline SystemSettings DefaultSettings(UnitSystem units) {
    return DefaultFormSettings<Field>(units);
}

inline RememberedSettings DefaultRememberedSettings() {
    return DefaultRememberedFormSettings<Field>();
}

// A setting as kept between visits or runs, once read back: the kept text when
// a field holding it reads without a fault, else `fallback` (the system's
// default). Empty stays empty, which the calculation reads as 0.
//   "0.5" -> "0.5"   "" -> ""   " 1e1" -> " 1e1"
//   "abc", "1.2.3", "0,30", "1e5000" (too large to store), a text longer than
//   a field holds (kMaxFieldLength characters) -> fallback
std::string UsableSetting(std::string_view kept, std::string_view fallback);

}  // namespace kettlewise
