// The calculator for the page: the window's calculator actions over plain
// text slots, called from JavaScript through these C functions. The page
// hands in the field texts, runs one handler and copies back what it wrote.

#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <string_view>

#include "CalculatorActions.h"
#include "FaultCatch.h"
#include "Latin1.h"

using kettlewise::CalculatorActions;
using kettlewise::Field;
using kettlewise::FieldIndex;
using kettlewise::kFieldCountOf;
using kettlewise::kMaxFieldLength;
using kettlewise::Latin1Byte;
using kettlewise::Latin1FromUtf16;
using kettlewise::TextSlotsOf;
using kettlewise::Utf16FromLatin1;

namespace {

constexpr int kNoField = -1;

// Text slots that note what a handler wrote and focused, so the page changes
// only those controls.
template <typename FieldEnum>
class PageSlots : public TextSlotsOf<FieldEnum> {
public:
    void WriteField(FieldEnum field, std::string_view text) override {
        TextSlotsOf<FieldEnum>::WriteField(field, text);
        written_.at(FieldIndex(field)) = true;
    }

    void FocusField(FieldEnum field) override {
        TextSlotsOf<FieldEnum>::FocusField(field);
        focusRequest_ = static_cast<int>(field);
    }

    void ForgetChanges() {
        written_.fill(false);
        focusRequest_ = kNoField;
    }

    bool Written(FieldEnum field) const { return written_.at(FieldIndex(field)); }
    int FocusRequest() const { return focusRequest_; }

private:
    std::array<bool, kFieldCountOf<FieldEnum>> written_{};
    int focusRequest_ = kNoField;
};

// One form of the page: its fields, the logic behind them and what the error
// box would show for the last handler's fault (empty when it ran through).
template <typename FieldEnum, typename Actions>
struct FormPage {
    PageSlots<FieldEnum> slots;
    Actions actions{slots};
    std::u16string faultText;

    // The form's fault boundary, as the window's RunHandler is for Qt: a fault
    // abandons the rest of the handler and its error box text waits for the
    // page to show. Returns 0 after a fault.
    template <typename Handler>
    int RunPageHandler(Handler handler) {
        slots.ForgetChanges();
        faultText.clear();
        const bool ranThrough = kettlewise::RunCatchingFaults(
            [&] { handler(actions); },
            [&](const std::exception& fault) {
                faultText = Utf16FromLatin1(kettlewise::ErrorBoxText(fault));
            });
        return ranThrough ? 1 : 0;
    }
};

struct Page {
    FormPage<Field, CalculatorActions> calculator;
    // The page writes a field's text here before handing it in; one unit more
    // than a field holds, so a cut text still ends in a terminator.
    std::array<char16_t, kMaxFieldLength + 1> textIn{};
    std::u16string textOut;
};

Page& ThePage() {
    static Page page;
    return page;
}

FormPage<Field, CalculatorActions>& Calculator() {
    return ThePage().calculator;
}

Field FieldAt(int index) {
    return static_cast<Field>(index);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kw_field_count() {
    return static_cast<int>(kFieldCountOf<Field>);
}

// The control name of a field, which is the id of its element on the page.
EMSCRIPTEN_KEEPALIVE const char* kw_field_name(int field) {
    static std::array<std::string, kFieldCountOf<Field>> names;
    std::string& name = names.at(static_cast<std::size_t>(field));
    name = kettlewise::FieldName(FieldAt(field));
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE char16_t* kw_text_in() {
    return ThePage().textIn.data();
}

// Bytes at kw_text_in(), the terminator included.
EMSCRIPTEN_KEEPALIVE int kw_text_in_bytes() {
    return static_cast<int>(sizeof(Page::textIn));
}

// Sets a field to the text the page left in kw_text_in().
EMSCRIPTEN_KEEPALIVE void kw_set_field(int field) {
    Calculator().slots.WriteField(FieldAt(field), Latin1FromUtf16(ThePage().textIn.data()));
}

EMSCRIPTEN_KEEPALIVE const char16_t* kw_field_text(int field) {
    Page& page = ThePage();
    page.textOut = Utf16FromLatin1(page.calculator.slots.Text(FieldAt(field)));
    return page.textOut.c_str();
}

EMSCRIPTEN_KEEPALIVE int kw_field_written(int field) {
    return Calculator().slots.Written(FieldAt(field)) ? 1 : 0;
}

// The field the last handler focused, or -1.
EMSCRIPTEN_KEEPALIVE int kw_focus_request() {
    return Calculator().slots.FocusRequest();
}

EMSCRIPTEN_KEEPALIVE const char16_t* kw_fault_text() {
    return Calculator().faultText.c_str();
}

// What a UTF-16 unit typed into a filtered field enters: a unit, or 0 for nothing.
EMSCRIPTEN_KEEPALIVE int kw_entered_key(int unit) {
    const char entered = CalculatorActions::EnteredKey(Latin1Byte(static_cast<char16_t>(unit)));
    return static_cast<unsigned char>(entered);
}

// Leaving a filtered field and clicking Calculate: a run once the strike inputs hold text.
EMSCRIPTEN_KEEPALIVE int kw_recalculate_if_inputs_present() {
    return Calculator().RunPageHandler(
        [](CalculatorActions& actions) { actions.RecalculateIfInputsPresent(); });
}

EMSCRIPTEN_KEEPALIVE int kw_reset_fields() {
    return Calculator().RunPageHandler([](CalculatorActions& actions) { actions.ResetFields(); });
}

}  // extern "C"
