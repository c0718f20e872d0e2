/*
 * A kept setting is tested for length first and then by a trial ReadNumber whose value is dropped,
 * so usable text comes back exactly as typed.
 */
#include "Settings.h"

#include "Faults.h"
#include "FormFields.h"
#include "NumericText.h"
#include "Texts.h"
#include "Utf8.h"

namespace kettlewise {

std::string UsableSetting(std::string_view kept, std::string_view fallback) {
    if (FirstCharacters(kept, kMaxFieldLength).size() != kept.size()) {
        return std::string(fallback);
    }
    try {
        ReadNumber(kept);
        return std::string(kept);
    } catch (const Exception&) {
        return std::string(fallback);
    }
}

}  // namespace kettlewise
