// The calculator for the page: the window's calculator actions over plain
// text slots, called from JavaScript through these C functions. The page
// hands in the field texts, runs one handler and copies back what it wrote.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "CalculatorActions.h"
#include "FaultCatch.h"
#include "Language.h"
#include "Utf8.h"

using kettlewise::CalculatorActions;
using kettlewise::Field;
using kettlewise::FieldIndex;
using kettlewise::kFieldCountOf;
using kettlewise::kMaxFieldLength;
using kettlewise::Latin1Byte;
using kettlewise::TextSlotsOf;
using kettlewise::Utf16FromUtf8;
using kettlewise::Utf8FromUtf16;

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

    // The form's fault boundary, as the window's RunHandler is for Qt: a fault
    // abandons the rest of the handler and its error box text waits for the
    // page to show. Returns 0 after a fault.
    template <typename Handler>
    int RunPageHandler(Handler handler) {
        slots_.ForgetChanges();
        faultText_.clear();
        const bool ranThrough = kettlewise::RunCatchingFaults(
            [&] { handler(actions_); },
            [&](const std::exception& fault) {
                faultText_ = Utf16FromUtf8(kettlewise::ErrorBoxText(fault));
            });
        return ranThrough ? 1 : 0;
    }

private:
    // A number out of range reaches a table's at() and ends the module.
    static FieldEnum FieldAt(int field) { return static_cast<FieldEnum>(field); }

    PageSlots<FieldEnum> slots_;
    Actions actions_{slots_};
    std::u16string faultText_;
};

// The page's forms by number; the calculator is form 0. Another form of the
// page is one more member here, one more entry in FormAt and its handlers.
constexpr int kCalculatorForm = 0;

struct Page {
    FormPage<Field, CalculatorActions> calculator;
    // Texts cross with their lengths, never up to a NUL, which is a character
    // like any other. The page writes a field's text here before handing it in;
    // one unit more than a field holds, for the terminator its copy adds.
    std::array<char16_t, kMaxFieldLength + 1> textIn{};
    // The text the last kw_field_text or kw_fault_text handed back.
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

// Sets a field to the first `units` UTF-16 units the page left in kw_text_in().
EMSCRIPTEN_KEEPALIVE void kw_set_field(int form, int field, int units) {
    const std::u16string_view text(ThePage().textIn.data(),
                                   std::min(static_cast<std::size_t>(units), kMaxFieldLength));
    FormAt(form).SetField(field, Utf8FromUtf16(text));
}

EMSCRIPTEN_KEEPALIVE const char16_t* kw_text_out() {
    return ThePage().textOut.data();
}

// Hands back a field's text at kw_text_out(); returns its length in UTF-16 units.
EMSCRIPTEN_KEEPALIVE int kw_field_text(int form, int field) {
    Page& page = ThePage();
    page.textOut = Utf16FromUtf8(FormAt(form).FieldText(field));
    return static_cast<int>(page.textOut.size());
}

EMSCRIPTEN_KEEPALIVE int kw_field_written(int form, int field) {
    return FormAt(form).Written(field) ? 1 : 0;
}

// The field the form's last handler focused, or -1.
EMSCRIPTEN_KEEPALIVE int kw_focus_request(int form) {
    return FormAt(form).FocusRequest();
}

// Hands back the form's last fault message at kw_text_out(); returns its length
// in UTF-16 units.
EMSCRIPTEN_KEEPALIVE int kw_fault_text(int form) {
    Page& page = ThePage();
    page.textOut = FormAt(form).FaultText();
    return static_cast<int>(page.textOut.size());
}

// Speaks the language whose code is the first `units` UTF-16 units the page
// left in kw_text_in(), as the page it serves does; 1 if there is a table of
// it, else 0 and the language stays.
EMSCRIPTEN_KEEPALIVE int kw_use_language(int units) {
    const std::u16string_view code(ThePage().textIn.data(),
                                   std::min(static_cast<std::size_t>(units), kMaxFieldLength));
    return kettlewise::UseLanguage(Utf8FromUtf16(code)) ? 1 : 0;
}

// What a UTF-16 unit typed into a filtered field enters: a unit, or 0 for nothing.
EMSCRIPTEN_KEEPALIVE int kw_entered_key(int unit) {
    const char entered = CalculatorActions::EnteredKey(Latin1Byte(static_cast<char16_t>(unit)));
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
