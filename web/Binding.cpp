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

// What the page's scripts reach of one form, whatever its fields: its fields
// by number, and what its last handler wrote, focused and faulted with.
class PageForm {
public:
    virtual ~PageForm() = default;

    virtual int FieldCount() const = 0;
    virtual std::string_view FieldName(int field) const = 0;
    virtual void SetField(int field, std::string_view text) = 0;
    virtual const std::string& FieldText(int field) const = 0;
    virtual bool Written(int field) const = 0;
    // The field the last handler focused, or kNoField.
    virtual int FocusRequest() const = 0;
    // What the error box would show for the last handler's fault; empty when it ran through.
    virtual const std::u16string& FaultText() const = 0;
    // The control name of the field to focus once the error box is closed; empty for none.
    virtual const std::string& FieldToFix() const = 0;
};

// A form of the page: its fields over text slots and the logic behind them.
template <typename FieldEnum, typename Actions>
class FormPage final : public PageForm {
public:
    int FieldCount() const override { return static_cast<int>(kFieldCountOf<FieldEnum>); }
    std::string_view FieldName(int field) const override {
        return kettlewise::FieldName(FieldAt(field));
    }
    void SetField(int field, std::string_view text) override {
        slots_.WriteField(FieldAt(field), text);
    }
    const std::string& FieldText(int field) const override { return slots_.Text(FieldAt(field)); }
    bool Written(int field) const override { return slots_.Written(FieldAt(field)); }
    int FocusRequest() const override { return slots_.FocusRequest(); }
    const std::u16string& FaultText() const override { return faultText_; }
    const std::string& FieldToFix() const override { return fieldToFix_; }

    // The form's fault boundary, as the window's RunHandler is for Qt: a fault
    // abandons the rest of the handler and its error box text waits for the
    // page to show. Returns 0 after a fault.
    template <typename Handler>
    int RunPageHandler(Handler handler) {
        slots_.ForgetChanges();
        faultText_.clear();
        fieldToFix_.clear();
        const bool ranThrough = kettlewise::RunCatchingFaults(
            [&] { handler(actions_); },
            [&](const std::exception& fault) {
                faultText_ = Utf16FromLatin1(kettlewise::ErrorBoxText(fault));
                fieldToFix_ = kettlewise::FieldToFix(fault);
            });
        return ranThrough ? 1 : 0;
    }

private:
    // A number out of range reaches a table's at() and ends the module.
    static FieldEnum FieldAt(int field) { return static_cast<FieldEnum>(field); }

    PageSlots<FieldEnum> slots_;
    Actions actions_{slots_};
    std::u16string faultText_;
    std::string fieldToFix_;
};

// The page's forms by number; the calculator is form 0. Another form of the
// page is one more member here, one more entry in FormAt and its handlers.
constexpr int kCalculatorForm = 0;

struct Page {
    FormPage<Field, CalculatorActions> calculator;
    // The page writes a field's text here before handing it in; one unit more
    // than a field holds, so a cut text still ends in a terminator.
    std::array<char16_t, kMaxFieldLength + 1> textIn{};
    std::u16string textOut;
    std::string nameOut;
};

Page& ThePage() {
    static Page page;
    return page;
}

PageForm& FormAt(int form) {
    Page& page = ThePage();
    const std::array<PageForm*, 1> forms = {&page.calculator};
    return *forms.at(static_cast<std::size_t>(form));
}

}  // namespace

extern "C" {

// The number of the calculator's form, for the form functions below.
EMSCRIPTEN_KEEPALIVE int kw_calculator_form() {
    return kCalculatorForm;
}

EMSCRIPTEN_KEEPALIVE int kw_field_count(int form) {
    return FormAt(form).FieldCount();
}

// The control name of a field, which is the id of its element on the page.
EMSCRIPTEN_KEEPALIVE const char* kw_field_name(int form, int field) {
    std::string& name = ThePage().nameOut;
    name = FormAt(form).FieldName(field);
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
EMSCRIPTEN_KEEPALIVE void kw_set_field(int form, int field) {
    FormAt(form).SetField(field, Latin1FromUtf16(ThePage().textIn.data()));
}

EMSCRIPTEN_KEEPALIVE const char16_t* kw_field_text(int form, int field) {
    Page& page = ThePage();
    page.textOut = Utf16FromLatin1(FormAt(form).FieldText(field));
    return page.textOut.c_str();
}

EMSCRIPTEN_KEEPALIVE int kw_field_written(int form, int field) {
    return FormAt(form).Written(field) ? 1 : 0;
}

// The field the form's last handler focused, or -1.
EMSCRIPTEN_KEEPALIVE int kw_focus_request(int form) {
    return FormAt(form).FocusRequest();
}

EMSCRIPTEN_KEEPALIVE const char16_t* kw_fault_text(int form) {
    return FormAt(form).FaultText().c_str();
}

// The control name of the field to focus once the last fault's box is closed, or "".
EMSCRIPTEN_KEEPALIVE const char* kw_field_to_fix(int form) {
    return FormAt(form).FieldToFix().c_str();
}

// What a UTF-16 unit typed into a filtered field enters: a unit, or 0 for
// nothing. `decimalComma` is 1 where the browser's language writes decimals
// with a comma.
EMSCRIPTEN_KEEPALIVE int kw_entered_key(int unit, int decimalComma) {
    const char entered = CalculatorActions::EnteredKey(Latin1Byte(static_cast<char16_t>(unit)),
                                                       decimalComma != 0);
    return static_cast<unsigned char>(entered);
}

// The calculator's handlers. Leaving a filtered field and clicking Calculate:
// a run once the strike inputs hold text.
EMSCRIPTEN_KEEPALIVE int kw_recalculate_if_inputs_present() {
    return ThePage().calculator.RunPageHandler(
        [](CalculatorActions& actions) { actions.RecalculateIfInputsPresent(); });
}

EMSCRIPTEN_KEEPALIVE int kw_reset_fields() {
    return ThePage().calculator.RunPageHandler(
        [](CalculatorActions& actions) { actions.ResetFields(); });
}

}  // extern "C"
