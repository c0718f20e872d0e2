// The calculator for the page: the window's calculator actions over plain
// text slots, called from JavaScript through these C functions. The page
// hands in the field texts, runs one handler and copies back what it wrote.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "CalculatorActions.h"

using kettlewise::CalculatorActions;
using kettlewise::Field;
using kettlewise::FieldIndex;
using kettlewise::kFieldCount;
using kettlewise::kMaxFieldLength;
using kettlewise::TextSlots;

namespace {

constexpr int kNoField = -1;

// Texts cross to the page as UTF-8 bytes with their lengths. A typed key is
// filtered as the window filters it: a UTF-16 unit above 0xFF becomes '?', as
// QString::toLatin1 makes it.
char Latin1Byte(char16_t unit) {
    return unit <= 0xFF ? static_cast<char>(unit) : '?';
}

// Text slots that note what a handler wrote and focused, so the page changes
// only those controls.
class PageSlots : public TextSlots {
public:
    void WriteField(Field field, std::string_view text) override {
        TextSlots::WriteField(field, text);
        written_.at(FieldIndex(field)) = true;
    }

    void FocusField(Field field) override {
        TextSlots::FocusField(field);
        focusRequest_ = static_cast<int>(field);
    }

    void ForgetChanges() {
        written_.fill(false);
        focusRequest_ = kNoField;
    }

    bool Written(Field field) const { return written_.at(FieldIndex(field)); }
    int FocusRequest() const { return focusRequest_; }

private:
    std::array<bool, kFieldCount> written_{};
    int focusRequest_ = kNoField;
};

struct Page {
    PageSlots slots;
    CalculatorActions actions{slots};
    // What the error box would show for the last handler's fault; empty when it ran through.
    std::string faultText;
    // The page writes a field's text here, as UTF-8, before handing it in with
    // its length: a NUL is a character like any other. Room for the field's
    // kMaxFieldLength UTF-16 units, each at most three bytes.
    std::array<char, 3 * kMaxFieldLength> textIn{};
    // A text handed back to the page, read by the length handed with it.
    std::string textOut;
};

Page& ThePage() {
    static Page page;
    return page;
}

Field FieldAt(int index) {
    return static_cast<Field>(index);
}

// The page's one fault boundary, as the window's RunHandler is for Qt: a fault
// abandons the rest of the handler and its message, with the error box's
// closing point, waits for the page to show. Returns 0 after a fault.
template <typename Handler>
int RunHandler(Handler handler) {
    Page& page = ThePage();
    page.slots.ForgetChanges();
    page.faultText.clear();
    try {
        handler(page.actions);
        return 1;
    } catch (const std::exception& fault) {
        page.faultText = std::string(fault.what()) + '.';
        return 0;
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kw_field_count() {
    return static_cast<int>(kFieldCount);
}

// The control name of a field, which is the id of its element on the page.
EMSCRIPTEN_KEEPALIVE const char* kw_field_name(int field) {
    static std::array<std::string, kFieldCount> names;
    std::string& name = names.at(static_cast<std::size_t>(field));
    name = kettlewise::FieldName(FieldAt(field));
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE char* kw_text_in() {
    return ThePage().textIn.data();
}

EMSCRIPTEN_KEEPALIVE int kw_text_in_bytes() {
    return static_cast<int>(sizeof(Page::textIn));
}

// Sets a field to the `bytes` bytes of UTF-8 the page left in kw_text_in().
EMSCRIPTEN_KEEPALIVE void kw_set_field(int field, int bytes) {
    Page& page = ThePage();
    const std::size_t length = std::min(static_cast<std::size_t>(bytes), page.textIn.size());
    page.slots.WriteField(FieldAt(field), std::string_view(page.textIn.data(), length));
}

// Where the page reads the text the last kw_field_text or kw_fault_text handed back.
EMSCRIPTEN_KEEPALIVE const char* kw_text_out() {
    return ThePage().textOut.data();
}

// Hands back a field's text as UTF-8; returns its length in bytes.
EMSCRIPTEN_KEEPALIVE int kw_field_text(int field) {
    Page& page = ThePage();
    page.textOut = page.slots.Text(FieldAt(field));
    return static_cast<int>(page.textOut.size());
}

EMSCRIPTEN_KEEPALIVE int kw_field_written(int field) {
    return ThePage().slots.Written(FieldAt(field)) ? 1 : 0;
}

// The field the last handler focused, or -1.
EMSCRIPTEN_KEEPALIVE int kw_focus_request() {
    return ThePage().slots.FocusRequest();
}

// Hands back the last handler's fault message as UTF-8; returns its length in bytes.
EMSCRIPTEN_KEEPALIVE int kw_fault_text() {
    Page& page = ThePage();
    page.textOut = page.faultText;
    return static_cast<int>(page.textOut.size());
}

// Whether a typed UTF-16 unit reaches a filtered field.
EMSCRIPTEN_KEEPALIVE int kw_is_allowed_key(int unit) {
    return CalculatorActions::IsAllowedKey(Latin1Byte(static_cast<char16_t>(unit))) ? 1 : 0;
}

// Leaving a filtered field and clicking Calculate: a run once the strike inputs hold text.
EMSCRIPTEN_KEEPALIVE int kw_recalculate_if_inputs_present() {
    return RunHandler([](CalculatorActions& actions) {
        if (actions.RequiredInputsPresent()) {
            actions.RunCalculation();
        }
    });
}

EMSCRIPTEN_KEEPALIVE int kw_reset_fields() {
    return RunHandler([](CalculatorActions& actions) { actions.ResetFields(); });
}

}  // extern "C"
