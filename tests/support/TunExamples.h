#pragma once

#include <string_view>

#include "TunFields.h"
#include "TunMeasurement.h"
#include "Units.h"

namespace kettlewise {

// A brew day as the brewer reads it and what the Measure Tun dialog shows for it.
struct TunExample {
    UnitSystem units;
    // W, Tg, Tt, g, Ts, Tm in keyboard order.
    TunReadingTexts readings;
    std::string_view thermalMass;  // as Thermal Mass of Tun holds it
    std::string_view shown;        // the result label
};

// kUsTunExample and kMetricTunExample, from examples.json, which the page's
// tests type too.
#include "TunExamples.inc"

}  // namespace kettlewise
