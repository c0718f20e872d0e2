#pragma once

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "MashFields.h"
#include "Units.h"

namespace kettlewise {

// The texts of the calculator's settings in one unit system, by their fields:
// Thermal Mass of Tun and Boiling Temp of Water.
class SystemSettings {
public:
    static constexpr std::size_t kCount = kFieldsWithRole<Field, FieldRole::Setting>.size();

    SystemSettings() = default;
    // The texts in the order of the settings' fields: {"0.30", "212"}.
    template <typename... Texts>
    requires(sizeof...(Texts) == kCount) SystemSettings(Texts&&... texts)
        : texts_{std::string(std::forward<Texts>(texts))...} {}

    std::string& operator[](Field setting) { return texts_.at(SettingIndex(setting)); }
    const std::string& operator[](Field setting) const { return texts_.at(SettingIndex(setting)); }

    friend bool operator==(const SystemSettings&, const SystemSettings&) = default;

private:
    std::array<std::string, kCount> texts_;
};

// A fresh profile's settings: "0.30" and "212" in US units, "1.14" and "100" in metric.
SystemSettings DefaultSettings(UnitSystem units);

// The settings of each unit system, indexed by UnitSystem.
using RememberedSettings = std::array<SystemSettings, std::size(kUnitSystems)>;

RememberedSettings DefaultRememberedSettings();

// A setting as kept between visits or runs, once read back: the kept text when
// a field holding it reads without a fault, else `fallback` (the system's
// default). Empty stays empty, which the calculation reads as 0.
//   "0.5" -> "0.5"   "" -> ""   " 1e1" -> " 1e1"
//   "abc", "1.2.3", "0,30", "1e5000" (too large to store), a text longer than
//   a field holds (kMaxFieldLength characters) -> fallback
std::string UsableSetting(std::string_view kept, std::string_view fallback);

}  // namespace kettlewise
