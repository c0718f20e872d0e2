/*
 * Holds the wording of the tun measurement in one compile-time table and hands out read-only
 * references to it. One accessor gives the texts shared by both unit systems, the other the set
 * for one system, picked by its index. The entries are views of string literals, so they and the
 * references stay valid for the whole run. Position carries the meaning: captions and fieldNouns
 * list the readings in the same order, refusals follows TunRefusalReason, and units follows
 * UnitSystem. Adjacent literals join, so a comma lost between two refusals would merge them, shift
 * the later ones and leave the last one empty, with no compile error.
 */
#include "TunMeasurementTexts.h"

namespace kettlewise {

namespace {

// ---------------------------------------------------------------------------
// The texts of the tun measurement, both unit systems. Nothing else in the
// program spells them.
// ---------------------------------------------------------------------------
constexpr TunMeasurementTexts kTunTexts = {
    .title = "Measure Tun",
    .fieldNouns = {"grain weight", "grain temperature", "tun temperature", "strike water volume",
                   "strike water temperature", "mash temperature"},
    .tunTempTip = "Leave empty if the tun was at the grain's temperature",
    .preheatedTun = "A tun preheated to the mash temperature counts as 0.",
    .howToReadMash =
        "To read the mash temperature, stir the mash, wait about five minutes, then read it at "
        "the centre.",
    .keepCaption = "Keep",
    .useCaption = "Use",
    .closeCaption = "Close",
    .result = "Thermal mass of the tun: %1 %2 of water.",
    .spread =
        "%1 to %2 %3 if the mash reading is %4 %5 off; for this brew that moves the strike "
        "temperature by up to %6 %7.",
    .keptDay = "%1: %2 %3",
    .keptDaysMean = "Mean of the kept days: %1 %2, from %3 to %4.",
    .refusals =
        {
            "Enter the %1.",
            "Check the %1: %2.",
            "Check the %1: it must be more than 0.",
            "These readings contradict each other: the mash temperature must lie between the "
            "grain temperature and the strike water temperature. Check them.",
            "The mash is at the tun's temperature, so this brew cannot measure the tun. %1",
            "The mash is within %1 %2 of the tun's temperature, closer than a thermometer can "
            "tell, so this brew cannot measure the tun. %3",
            "The readings leave nothing for the tun: the strike water gave less heat than the "
            "grain took. If the tun was preheated, enter its temperature before mashing in; if "
            "not, check the strike water and mash readings.",
            "The readings leave nothing for the tun at the temperature entered. Check the tun "
            "temperature (read just before mashing in), then the strike water and mash readings.",
        },
    .units =
        {
            TunUnitTexts{
                .captions = {"Grain Weight (lb):", "Grain Temp (F):", "Tun Temp (F):",
                             "Strike Water (gal):", "Strike Water Temp (F):", "Mash Temp (F):"},
                .volumeUnit = "gallons",
                .temperatureUnit = "degrees F",
                .readingError = "1",
                .readingErrorUnit = "degree F",
                .explanation =
                    "The tun's thermal mass is the water, in gallons, that would take up the "
                    "same heat as the tun.",
            },
            TunUnitTexts{
                .captions = {"Grain Weight (kg):", "Grain Temp (C):", "Tun Temp (C):",
                             "Strike Water (L):", "Strike Water Temp (C):", "Mash Temp (C):"},
                .volumeUnit = "litres",
                .temperatureUnit = "degrees C",
                .readingError = "0.5",
                .readingErrorUnit = "degrees C",
                .explanation =
                    "The tun's thermal mass is the water, in litres, that would take up the "
                    "same heat as the tun.",
            },
        },
};

}  // namespace

// The texts still hold their placeholders, to be filled in the order the header gives. With "0.30"
// for %1 and the US volumeUnit for %2, result reads "Thermal mass of the tun: 0.30 gallons of
// water."
const TunMeasurementTexts& TunTexts() {
    return kTunTexts;
}

const TunUnitTexts& TunTexts(UnitSystem units) {
    // Metric has index 1 and so gets the second entry, with "litres" and a reading error of "0.5".
    // The index is not range-checked, so a new unit system needs its own entry here, at the
    // position of its enumerator.
    return kTunTexts.units[UnitSystemIndex(units)];
}

}  // namespace kettlewise
