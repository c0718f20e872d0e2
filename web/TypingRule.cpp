// Writes the calculator's typing rule as a JavaScript module for the page, at
// build time: what each UTF-16 unit typed into a calculation field or a
// setting enters, where decimals are written with a point and with a comma,
// what Ctrl with a key types, in which languages a typed comma is the point,
// and how many units of a field the calculator reads. With it the page filters
// every key from the first, before the calculator's module has loaded, and by
// the window's rule, which stays written once (CalculatorActions::EnteredKey,
// EnteredSettingKey and ChordCharacter).

#include <cstdint>
#include <iostream>
#include <string_view>

#include "BoilingPointFields.h"
#include "CalculatorActions.h"
#include "FormFields.h"
#include "Language.h"
#include "MashFields.h"
#include "MashStepsFields.h"
#include "TunFields.h"
#include "Utf8.h"

namespace {

using kettlewise::CalculatorActions;
using kettlewise::Latin1Byte;

using KeyRule = char (*)(char typed, bool localeWritesDecimalComma);

// `new Map([[typed, entered], ...])` of the units `listed(unit, entered)` picks.
template <typename Listed>
void WriteUnits(std::string_view name, KeyRule rule, bool localeWritesDecimalComma, Listed listed) {
    std::cout << "export const " << name << " = new Map([";
    std::string_view separator;
    for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const auto typed = static_cast<char16_t>(unit);
        const char entered = rule(Latin1Byte(typed), localeWritesDecimalComma);
        if (listed(typed, entered)) {
            std::cout << separator << '[' << unit << ", "
                      << static_cast<int>(static_cast<unsigned char>(entered)) << ']';
            separator = ", ";
        }
    }
    std::cout << "]);\n";
}

// Every unit that enters anything into a calculation field.
void WriteEnteredUnits(std::string_view name, bool localeWritesDecimalComma) {
    WriteUnits(name, CalculatorActions::EnteredKey, localeWritesDecimalComma,
               [](char16_t /*typed*/, char entered) { return entered != '\0'; });
}

// Every unit that enters a setting as another; the others enter as typed.
void WriteSettingUnits(std::string_view name, bool localeWritesDecimalComma) {
    WriteUnits(name, CalculatorActions::EnteredSettingKey, localeWritesDecimalComma,
               [](char16_t typed, char entered) { return entered != Latin1Byte(typed); });
}

// `new Map([[key, typed], ...])`: the character code of each key that Ctrl
// with it types a character, and that character's.
void WriteChordCharacters() {
    std::cout << "export const kChordCharacters = new Map([";
    std::string_view separator;
    for (int key = 0; key < 0x80; ++key) {
        const char typed = CalculatorActions::ChordCharacter(static_cast<char>(key));
        if (typed != '\0') {
            std::cout << separator << '[' << key << ", " << static_cast<int>(typed) << ']';
            separator = ", ";
        }
    }
    std::cout << "]);\n";
}

// For each language, by code, whether a typed comma is the point: [where the
// browser writes decimals with a point, where it writes them with a comma].
void WriteCommaLanguages() {
    std::cout << "export const kTypedCommaIsDecimal = {";
    std::string_view separator;
    for (const std::string_view code : kettlewise::LanguageCodes()) {
        std::cout << separator << '"' << code << "\": [" << std::boolalpha
                  << kettlewise::TypedCommaIsDecimalIn(code, false) << ", "
                  << kettlewise::TypedCommaIsDecimalIn(code, true) << ']';
        separator = ", ";
    }
    std::cout << "};\n";
}

// What each edit box of a form is, as "<name>": {"role": ..., "storedName": ...}.
template <typename FieldEnum>
void WriteRolesOf(std::string_view& separator) {
    for (const FieldEnum field : kettlewise::kFieldsOf<FieldEnum>) {
        const kettlewise::FieldDeclaration& declared = kettlewise::DeclarationOf(field);
        if (!kettlewise::IsEditBox(declared)) {
            continue;
        }
        const bool setting = declared.role == kettlewise::FieldRole::Setting;
        std::cout << separator << "\n  \"" << declared.name << "\": {\"role\": \""
                  << (setting ? "setting" : "input") << '"';
        if (setting) {
            std::cout << ", \"storedName\": \"" << declared.storedName << '"';
        }
        std::cout << '}';
        separator = ",";
    }
}

// The edit boxes of every form for the build that writes the page's markup:
// what each is, and where a setting is kept.
int WriteFieldRoles() {
    std::string_view separator;
    std::cout << '{';
    WriteRolesOf<kettlewise::Field>(separator);
    WriteRolesOf<kettlewise::TunField>(separator);
    WriteRolesOf<kettlewise::MashStepsField>(separator);
    WriteRolesOf<kettlewise::BoilingPointField>(separator);
    std::cout << "\n}\n";
    return std::cout.good() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--field-roles") {
        return WriteFieldRoles();
    }
    std::cout << "// Written by the build from the calculator's typing rule: what each UTF-16\n"
                 "// unit typed into a calculation field enters (units not listed enter\n"
                 "// nothing) and into a setting (units not listed enter as typed), what Ctrl\n"
                 "// with a key types, in which languages a typed comma is the point, and how\n"
                 "// many units of a field the calculator reads.\n";
    WriteEnteredUnits("kEnteredWithPoint", false);
    WriteEnteredUnits("kEnteredWithComma", true);
    WriteSettingUnits("kSettingEnteredWithPoint", false);
    WriteSettingUnits("kSettingEnteredWithComma", true);
    WriteChordCharacters();
    WriteCommaLanguages();
    std::cout << "export const kMaxFieldLength = " << kettlewise::kMaxFieldLength << ";\n";
    return std::cout.good() ? 0 : 1;
}
