#pragma once

#include <string_view>

#include "TunMeasurement.h"
#include "Units.h"

namespace kettlewise {

// A brew day as the brewer reads it and what the Measure Tun dialog shows for it.
struct TunExample {
    UnitSystem units;
    // W, Tg, Tt, g, Ts, Tm in keyboard order; the tun temperature left empty.
    TunReadingTexts readings;
    std::string_view thermalMass;  // as Thermal Mass of Tun holds it
    std::string_view shown;        // the result label
};

// The worked example's own answer read back: 3.13 gal at 172.83 F on 10 lb at
// 68 F gave a first rest of 152 F with a tun of 0.30 gal.
inline const TunExample kUsTunExample = {
    UnitSystem::Us,
    {"10", "68", "", "3.13", "172.83", "152"},
    "0.30",
    "Thermal mass of the tun: 0.30 gallons of water. 0.26 to 0.35 gallons if the mash "
    "reading is 1 degree F off; for this brew that moves the strike temperature by up to "
    "1.26 degrees F.",
};

// 5 kg at 18 C, 15 L at 75.99 C, the mash read at 66 C: a fresh metric profile's 1.14 L.
inline const TunExample kMetricTunExample = {
    UnitSystem::Metric,
    {"5", "18", "", "15", "75.99", "66"},
    "1.14",
    "Thermal mass of the tun: 1.14 litres of water. 0.95 to 1.33 litres if the mash "
    "reading is 0.5 degrees C off; for this brew that moves the strike temperature by up "
    "to 0.61 degrees C.",
};

}  // namespace kettlewise
