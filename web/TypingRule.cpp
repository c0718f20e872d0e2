// Writes the calculator's typing rule as a JavaScript module for the page, at
// build time: what each UTF-16 unit typed into a filtered field enters, where
// the browser's language writes decimals with a point and with a comma, and
// how many units of a field the calculator reads. With it the page filters
// every key from the first, before the calculator's module has loaded, and by
// the window's rule, which stays written once (CalculatorActions::EnteredKey).

#include <cstdint>
#include <iostream>
#include <string_view>

#include "CalculatorActions.h"
#include "FormFields.h"
#include "Utf8.h"

namespace {

using kettlewise::CalculatorActions;

// `new Map([[typed, entered], ...])` of every unit that enters anything.
void WriteEnteredUnits(std::string_view name, bool localeWritesDecimalComma) {
    std::cout << "export const " << name << " = new Map([";
    std::string_view separator;
    for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const char entered = CalculatorActions::EnteredKey(
            kettlewise::Latin1Byte(static_cast<char16_t>(unit)), localeWritesDecimalComma);
        if (entered != '\0') {
            std::cout << separator << '[' << unit << ", "
                      << static_cast<int>(static_cast<unsigned char>(entered)) << ']';
            separator = ", ";
        }
    }
    std::cout << "]);\n";
}

}  // namespace

int main() {
    std::cout << "// Written by the build from the calculator's typing rule: what each UTF-16\n"
                 "// unit typed into a filtered field enters (units not listed enter nothing),\n"
                 "// and how many units of a field the calculator reads.\n";
    WriteEnteredUnits("kEnteredWithPoint", false);
    WriteEnteredUnits("kEnteredWithComma", true);
    std::cout << "export const kMaxFieldLength = " << kettlewise::kMaxFieldLength << ";\n";
    return std::cout.good() ? 0 : 1;
}
