// The calculator for the page: the window's calculator actions over plain
// text slots, called from JavaScript through these C functions. The page
// hands in the field texts, runs one action of kPageActions and copies back
// what it wrote. web/calculator.js makes its methods from that table.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BoilingPointActions.h"
#include "BoilingPointFields.h"
#include "CalculatorActions.h"
#include "FaultCatch.h"
#include "Language.h"
#include "MashStepsActions.h"
#include "MashStepsFields.h"
#include "Settings.h"
#include "TunDialogActions.h"
#include "Units.h"
#include "Utf8.h"

using kettlewise::BoilingPointActions;
using kettlewise::BoilingPointField;
using kettlewise::CalculatorActions;
using kettlewise::Field;
using kettlewise::FieldIndex;
using kettlewise::kFieldCountOf;
using kettlewise::kMaxFieldLength;
using kettlewise::kUnitSystems;
using kettlewise::MashStepsActions;
using kettlewise::MashStepsField;
using kettlewise::RememberedSettings;
using kettlewise::TextSlotsOf;
using kettlewise::TunDialogActions;
using kettlewise::TunField;
using kettlewise::UnitSystem;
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

struct Page;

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
    // The form's kept settings by number: each one's field and the name the
    // page's storage keeps it by.
    virtual int SettingCount() const = 0;
    virtual int SettingField(int setting) const = 0;
    virtual std::string_view SettingName(int setting) const = 0;
    // What the error box would show for the last handler's fault; empty when it ran through.
    const std::u16string& FaultText() const { return faultText_; }
    // The control name of the field to focus once the error box is closed; empty for none.
    const std::string& FieldToFix() const { return fieldToFix_; }

    // The form's fault boundary, as the window's RunHandler is for Qt: a fault
    // abandons the rest of the handler and its error box text waits for the
    // page to show. Returns 0 after a fault. One for every form and action,
    // so that no action carries a copy of it.
    int RunPageHandler(void (*handler)(Page&), Page& page) {
        ForgetChanges();
        faultText_.clear();
        fieldToFix_.clear();
        const bool ranThrough = kettlewise::RunCatchingFaults(
            [&] { handler(page); },
            [&](const std::exception& fault) {
                faultText_ = Utf16FromUtf8(kettlewise::ErrorBoxText(fault));
                fieldToFix_ = kettlewise::FieldToFix(fault);
            });
        return ranThrough ? 1 : 0;
    }

private:
    virtual void ForgetChanges() = 0;

    std::u16string faultText_;
    std::string fieldToFix_;
};

// A form of the page: its fields over text slots and the logic behind them.
template <typename FieldEnum, typename Logic>
class FormPage final : public PageForm {
    static_assert(kFieldCountOf<FieldEnum> < 32, "kw_written_fields hands back a bit per field");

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
    int SettingCount() const override { return static_cast<int>(kSettingFields.size()); }
    int SettingField(int setting) const override {
        return static_cast<int>(FieldIndex(SettingAt(setting)));
    }
    std::string_view SettingName(int setting) const override {
        return kettlewise::DeclarationOf(SettingAt(setting)).storedName;
    }
    // The form's logic, for its handlers and for what another form takes from it.
    Logic& Actions() { return actions_; }

private:
    void ForgetChanges() override { slots_.ForgetChanges(); }
    // A number out of range reaches a table's at() and ends the module.
    static FieldEnum FieldAt(int field) { return static_cast<FieldEnum>(field); }
    static FieldEnum SettingAt(int setting) {
        return kSettingFields.at(static_cast<std::size_t>(setting));
    }

    static constexpr auto kSettingFields =
        kettlewise::kFieldsWithRole<FieldEnum, kettlewise::FieldRole::Setting>;

    PageSlots<FieldEnum> slots_;
    Logic actions_{slots_};
};

// The page's forms by number, as kPageActions and the form functions below
// name them. Another form of the page is one more member of Page, one more
// entry in FormAt and in kPageObjects, and its lines in kPageActions.
constexpr int kCalculatorForm = 0;
constexpr int kTunForm = 1;
constexpr int kMashStepsForm = 2;
constexpr int kBoilingPointForm = 3;

// The numbers and texts an action is handed, which the page leaves in
// kw_numbers_in() and kw_argument_in() before kw_run, in the order of its
// argument kinds.
constexpr std::size_t kArgumentSlots = 3;

struct Page {
    FormPage<Field, CalculatorActions> calculator;
    // The settings kept in the browser's storage, read back, for the calculator's start.
    RememberedSettings kept = kettlewise::DefaultRememberedSettings();
    FormPage<TunField, TunDialogActions> tun;
    FormPage<MashStepsField, MashStepsActions> steps;
    // The Mash Steps settings kept in the browser's storage, for the dialog's start.
    kettlewise::RememberedMashStepsSettings keptSteps =
        kettlewise::DefaultRememberedMashStepsSettings();
    FormPage<BoilingPointField, BoilingPointActions> boiling;
    // The altitudes kept in the browser's storage, for the Boiling Point dialog's start.
    kettlewise::RememberedAltitudes keptAltitudes =
        kettlewise::DefaultRememberedFormSettings<BoilingPointField>();
    std::array<int, kArgumentSlots> numbers{};
    // Texts for an action that are no field (kept days, a date), any length,
    // each with room for the terminator the page's copy adds.
    std::array<std::u16string, kArgumentSlots> arguments;
    // What the last action handed back besides an outcome: a number kw_run
    // returns, and texts (kw_result_text).
    int answer = 0;
    std::vector<std::string> results;
    // Texts cross with their lengths, never up to a NUL, which is a character
    // like any other. The page writes a text here before handing it in: up to
    // one unit more than a field holds, so that a longer kept text is seen to
    // be longer, and the terminator its copy adds.
    std::array<char16_t, kMaxFieldLength + 2> textIn{};
    // The text the last kw_field_text, kw_fault_text or kw_result_text handed back.
    std::u16string textOut;
    std::string nameOut;
};

Page& ThePage() {
    static Page page;
    return page;
}

// The calculator's fields by number, as kw_field_name numbers them, and its settings.
constexpr auto kFields = kettlewise::kFieldsOf<Field>;
constexpr auto kSettings = kettlewise::kFieldsWithRole<Field, kettlewise::FieldRole::Setting>;
constexpr auto kStepsSettings =
    kettlewise::kFieldsWithRole<MashStepsField, kettlewise::FieldRole::Setting>;
constexpr auto kBoilingSettings =
    kettlewise::kFieldsWithRole<BoilingPointField, kettlewise::FieldRole::Setting>;

// A number out of range reaches at() and ends the module, as a field's does.
UnitSystem UnitSystemAt(int units) {
    return std::to_array(kUnitSystems).at(static_cast<std::size_t>(units));
}

PageForm& FormAt(int form) {
    Page& page = ThePage();
    const std::array<PageForm*, 4> forms = {&page.calculator, &page.tun, &page.steps,
                                            &page.boiling};
    return *forms.at(static_cast<std::size_t>(form));
}

// An action's arguments by kind, each kind numbered on its own.
std::size_t NumberAt(const Page& page, std::size_t index) {
    return static_cast<std::size_t>(page.numbers.at(index));
}

std::string TextAt(const Page& page, std::size_t index) {
    const std::u16string& argument = page.arguments.at(index);
    return Utf8FromUtf16(std::u16string_view(argument).substr(0, argument.size() - 1));
}

// A "stored" argument: the text storage holds now, when the page could read
// its storage (its flag 1); else nothing: the dialog's own days are all there are.
std::optional<std::string> StoredAt(const Page& page, std::size_t text, std::size_t flag) {
    return NumberAt(page, flag) != 0 ? std::optional(TextAt(page, text)) : std::nullopt;
}

// Hands a text back at kw_text_out(); returns its length in UTF-16 units.
int TextOut(std::string_view text) {
    Page& page = ThePage();
    page.textOut = Utf16FromUtf8(text);
    return static_cast<int>(page.textOut.size());
}

// One action of the page, and the method web/calculator.js makes of it.
struct PageAction {
    // The object of calculator.js that has the method: calculator, tunDialog,
    // mashSteps or boilingPoint.
    std::string_view object;
    std::string_view method;
    // Whose fields "texts" sets and whose outcome an "outcome" is.
    int form;
    // The method's parameters in order, separated by spaces:
    //   texts            field texts to set first (control name -> text)
    //   calculatorTexts  the calculator's field texts to set first
    //   field            a control name of the form, as a number
    //   units            a unit system's name, as a number
    //   number           a number
    //   text             a text
    //   stored           a text storage holds now, or null where it cannot be
    //                    read: a text and a number (1 for a text)
    std::string_view arguments;
    // What the method returns:
    //   outcome          what the form's handler wrote, focused and faulted with
    //   outcome NAME     that, with NAME the text the handler left in results
    //   flag             run's result, as a boolean
    //   units            the unit system numbered by run's result
    //   text             the text left in results
    //   lines NAME...    the texts left in results, each NAME's in turn
    //   none             nothing
    std::string_view result;
    // An outcome's handler runs inside the form's fault boundary; any other
    // leaves in Page::answer what kw_run returns.
    void (*run)(Page&);
};

CalculatorActions& Calculator(Page& page) {
    return page.calculator.Actions();
}

TunDialogActions& Tun(Page& page) {
    return page.tun.Actions();
}

MashStepsActions& Steps(Page& page) {
    return page.steps.Actions();
}

BoilingPointActions& Boiling(Page& page) {
    return page.boiling.Actions();
}

// Each line an action; a new one is a line here and nothing in calculator.js.
const std::array kPageActions = std::to_array<PageAction>({
    // Leaving a filtered field and clicking Calculate: a run once the strike inputs hold text.
    {"calculator", "recalculateIfInputsPresent", kCalculatorForm, "texts", "outcome",
     [](Page& page) { Calculator(page).RecalculateIfInputsPresent(); }},
    // Calculate: a run, or the note naming the strike input that is empty.
    {"calculator", "calculate", kCalculatorForm, "texts", "outcome",
     [](Page& page) { Calculator(page).Calculate(); }},
    // A field's text changed, as typed or pasted: what came from it goes to rest.
    {"calculator", "fieldEdited", kCalculatorForm, "field texts", "outcome",
     [](Page& page) { Calculator(page).FieldEdited(kFields.at(NumberAt(page, 0))); }},
    // The Measure Tun dialog's Use: the text into Thermal Mass of Tun, then a
    // run where the strike inputs hold text.
    {"calculator", "useThermalMass", kCalculatorForm, "text texts", "outcome",
     [](Page& page) { Calculator(page).UseThermalMass(TextAt(page, 0)); }},
    {"calculator", "resetFields", kCalculatorForm, "texts", "outcome",
     [](Page& page) { Calculator(page).ResetFields(); }},
    // Switching units, as the window's unit choice does.
    {"calculator", "switchUnits", kCalculatorForm, "units texts", "outcome",
     [](Page& page) { Calculator(page).SwitchUnits(UnitSystemAt(page.numbers.at(0))); }},
    // For a setting of a unit system, the text the browser kept, as the window
    // reads its settings file: a text a field would not read gives the default.
    {"calculator", "keepSetting", kCalculatorForm, "number number text", "none",
     [](Page& page) {
         const UnitSystem units = UnitSystemAt(page.numbers.at(0));
         const Field field = kSettings.at(NumberAt(page, 1));
         page.kept[kettlewise::UnitSystemIndex(units)][field] = kettlewise::UsableSetting(
             TextAt(page, 0), kettlewise::DefaultSettings(units)[field]);
     }},
    // Starts in the unit system of that name (US units for any other),
    // showing the settings keepSetting took, the defaults for the others.
    {"calculator", "startWithKept", kCalculatorForm, "text texts", "outcome",
     [](Page& page) {
         const UnitSystem units =
             kettlewise::UnitSystemNamed(TextAt(page, 0)).value_or(UnitSystem::Us);
         Calculator(page).StartIn(units, page.kept);
     }},
    // The system the calculator calculates in.
    {"calculator", "units", kCalculatorForm, "", "units",
     [](Page& page) {
         page.answer = static_cast<int>(kettlewise::UnitSystemIndex(Calculator(page).Units()));
     }},

    // Opening with the kept days, and what the calculator offers: its grain
    // fields and the strike liquor it shows.
    {"tunDialog", "open", kTunForm, "texts units text", "outcome",
     [](Page& page) {
         const kettlewise::CalculatorOffer offer = Calculator(page).TunDialogOffer();
         Tun(page).Open(UnitSystemAt(page.numbers.at(0)), TextAt(page, 0), offer);
     }},
    // The kept days as storage holds them now, where another tab changed them.
    {"tunDialog", "keptDaysStored", kTunForm, "texts text", "outcome",
     [](Page& page) { Tun(page).TakeKeptDays(TextAt(page, 0)); }},
    {"tunDialog", "readingEdited", kTunForm, "texts", "outcome",
     [](Page& page) { Tun(page).ReadingEdited(); }},
    {"tunDialog", "recalculate", kTunForm, "texts", "outcome",
     [](Page& page) { Tun(page).Recalculate(); }},
    // Enter in the reading of that control name.
    {"tunDialog", "readingEntered", kTunForm, "texts field", "outcome",
     [](Page& page) {
         const TunField reading = kettlewise::kFieldsOf<TunField>.at(NumberAt(page, 0));
         Tun(page).ReadingEntered(reading);
     }},
    // Keeps the day, "YYYY-MM-DD", among the kept days storage holds now.
    {"tunDialog", "keep", kTunForm, "texts text stored", "outcome",
     [](Page& page) { Tun(page).Keep(TextAt(page, 0), StoredAt(page, 1, 0)); }},
    // Removes the kept day shown at that index from those storage holds now.
    {"tunDialog", "remove", kTunForm, "texts number stored", "outcome",
     [](Page& page) { Tun(page).Remove(NumberAt(page, 0), StoredAt(page, 0, 1)); }},
    // Use, and what it chose for Thermal Mass of Tun ('' for nothing).
    {"tunDialog", "use", kTunForm, "texts", "outcome used",
     [](Page& page) { page.results = {Tun(page).Use().value_or("")}; }},
    {"tunDialog", "canKeep", kTunForm, "", "flag",
     [](Page& page) { page.answer = Tun(page).CanKeep() ? 1 : 0; }},
    {"tunDialog", "canUse", kTunForm, "", "flag",
     [](Page& page) { page.answer = Tun(page).CanUse() ? 1 : 0; }},
    {"tunDialog", "keptDayLines", kTunForm, "", "lines text removeName",
     [](Page& page) {
         for (const TunDialogActions::KeptDayLine& line : Tun(page).KeptDayLines()) {
             page.results.push_back(line.text);
             page.results.push_back(line.removeName);
         }
     }},
    // The kept days as the page's storage keeps them (KeptDays::Serialised).
    {"tunDialog", "keptDaysText", kTunForm, "", "text",
     [](Page& page) { page.results = {Tun(page).KeptDaysText()}; }},

    // As the calculator's keepSetting, for the Mash Steps settings.
    {"mashSteps", "keepSetting", kMashStepsForm, "number number text", "none",
     [](Page& page) {
         const UnitSystem units = UnitSystemAt(page.numbers.at(0));
         const MashStepsField field = kStepsSettings.at(NumberAt(page, 1));
         page.keptSteps[kettlewise::UnitSystemIndex(units)][field] = kettlewise::UsableSetting(
             TextAt(page, 0), kettlewise::DefaultMashStepsSettings(units)[field]);
     }},
    // The dialog as first made, showing the settings keepSetting took.
    {"mashSteps", "startWithKept", kMashStepsForm, "units", "outcome",
     [](Page& page) {
         Steps(page).StartIn(UnitSystemAt(page.numbers.at(0)), page.keptSteps);
     }},
    // Opening from the calculator as it stands, the rests cooling by the mean
    // loss rate of the Measure Tun dialog's days storage keeps in that system.
    {"mashSteps", "open", kMashStepsForm, "texts units calculatorTexts text", "outcome",
     [](Page& page) {
         const UnitSystem units = UnitSystemAt(page.numbers.at(0));
         const kettlewise::CalculatorSide side = Calculator(page).StepsSide();
         Steps(page).TakeLossRate(kettlewise::KeptLossRate(units, TextAt(page, 0)));
         Steps(page).Open(units, side);
     }},
    {"mashSteps", "fieldEdited", kMashStepsForm, "field texts", "outcome",
     [](Page& page) {
         const MashStepsField field = kettlewise::kFieldsOf<MashStepsField>.at(NumberAt(page, 0));
         Steps(page).FieldEdited(field);
     }},
    {"mashSteps", "recalculate", kMashStepsForm, "texts", "outcome",
     [](Page& page) { Steps(page).Recalculate(); }},
    // Rest 2 into Desired Second Rest Temp, then a run where the strike
    // inputs hold text: a handler of the calculator's form.
    {"mashSteps", "useSecondRest", kCalculatorForm, "text calculatorTexts", "outcome",
     [](Page& page) { Calculator(page).UseSecondRest(TextAt(page, 0)); }},

    // As the calculator's keepSetting, for the altitude.
    {"boilingPoint", "keepSetting", kBoilingPointForm, "number number text", "none",
     [](Page& page) {
         const UnitSystem units = UnitSystemAt(page.numbers.at(0));
         const BoilingPointField field = kBoilingSettings.at(NumberAt(page, 1));
         page.keptAltitudes[kettlewise::UnitSystemIndex(units)][field] =
             kettlewise::UsableSetting(TextAt(page, 0),
                                       kettlewise::DefaultFormSettings<BoilingPointField>(units)[field]);
     }},
    // The dialog as first made, calculating in that system with the altitudes
    // keepSetting took.
    {"boilingPoint", "startWithKept", kBoilingPointForm, "units", "outcome",
     [](Page& page) { Boiling(page).StartIn(UnitSystemAt(page.numbers.at(0)), page.keptAltitudes); }},
    {"boilingPoint", "open", kBoilingPointForm, "texts units", "outcome",
     [](Page& page) { Boiling(page).Open(UnitSystemAt(page.numbers.at(0))); }},
    // Typing into or leaving a field.
    {"boilingPoint", "recalculate", kBoilingPointForm, "texts", "outcome",
     [](Page& page) { Boiling(page).Recalculate(); }},
    {"boilingPoint", "canUse", kBoilingPointForm, "", "flag",
     [](Page& page) { page.answer = Boiling(page).CanUse() ? 1 : 0; }},
    // Use, and what it chose for Boiling Temp of Water ('' for nothing).
    {"boilingPoint", "use", kBoilingPointForm, "texts", "outcome used",
     [](Page& page) { page.results = {Boiling(page).Use().value_or("")}; }},
    // The chosen boiling point into Boiling Temp of Water, as if typed: a
    // handler of the calculator's form.
    {"boilingPoint", "useBoilingTemp", kCalculatorForm, "text calculatorTexts", "outcome",
     [](Page& page) { Calculator(page).UseBoilingTemp(TextAt(page, 0)); }},
});

// The objects of calculator.js that have the actions' methods, with the
// form whose fields each shows.
struct PageObject {
    std::string_view name;
    int form;
};

constexpr std::array kPageObjects = std::to_array<PageObject>({
    {"calculator", kCalculatorForm},
    {"tunDialog", kTunForm},
    {"mashSteps", kMashStepsForm},
    {"boilingPoint", kBoilingPointForm},
});

const PageObject& ObjectAt(int object) {
    return kPageObjects.at(static_cast<std::size_t>(object));
}

const PageAction& ActionAt(int action) {
    return kPageActions.at(static_cast<std::size_t>(action));
}

const char* NameOut(std::string_view name) {
    std::string& out = ThePage().nameOut;
    out = name;
    return out.c_str();
}

}  // namespace

extern "C" {

// The number of the calculator's form, whose fields "calculatorTexts" sets.
EMSCRIPTEN_KEEPALIVE int kw_calculator_form() {
    return kCalculatorForm;
}

// The objects by number (kPageObjects).
EMSCRIPTEN_KEEPALIVE int kw_object_count() {
    return static_cast<int>(kPageObjects.size());
}

EMSCRIPTEN_KEEPALIVE const char* kw_object_name(int object) {
    return NameOut(ObjectAt(object).name);
}

EMSCRIPTEN_KEEPALIVE int kw_object_form(int object) {
    return ObjectAt(object).form;
}

// The page's actions by number (kPageActions), each with what the page makes of it.
EMSCRIPTEN_KEEPALIVE int kw_action_count() {
    return static_cast<int>(kPageActions.size());
}

EMSCRIPTEN_KEEPALIVE const char* kw_action_object(int action) {
    return NameOut(ActionAt(action).object);
}

EMSCRIPTEN_KEEPALIVE const char* kw_action_method(int action) {
    return NameOut(ActionAt(action).method);
}

EMSCRIPTEN_KEEPALIVE int kw_action_form(int action) {
    return ActionAt(action).form;
}

EMSCRIPTEN_KEEPALIVE const char* kw_action_arguments(int action) {
    return NameOut(ActionAt(action).arguments);
}

EMSCRIPTEN_KEEPALIVE const char* kw_action_result(int action) {
    return NameOut(ActionAt(action).result);
}

// Where the page writes an action's numbers before kw_run.
EMSCRIPTEN_KEEPALIVE int* kw_numbers_in() {
    return ThePage().numbers.data();
}

// Room for `units` UTF-16 units, where the page writes an action's text
// argument `index` before kw_run.
EMSCRIPTEN_KEEPALIVE char16_t* kw_argument_in(int index, int units) {
    std::u16string& argument = ThePage().arguments.at(static_cast<std::size_t>(index));
    argument.assign(static_cast<std::size_t>(units) + 1, u'\0');
    return argument.data();
}

// Runs an action on the arguments the page left: an outcome's handler inside
// its form's fault boundary (0 after a fault, else 1), any other for what it returns.
EMSCRIPTEN_KEEPALIVE int kw_run(int action) {
    Page& page = ThePage();
    const PageAction& declared = ActionAt(action);
    page.answer = 0;
    page.results.clear();
    if (!declared.result.starts_with("outcome")) {
        declared.run(page);
        return page.answer;
    }
    return FormAt(declared.form).RunPageHandler(declared.run, page);
}

EMSCRIPTEN_KEEPALIVE int kw_result_count() {
    return static_cast<int>(ThePage().results.size());
}

// Hands back the last action's result `index` at kw_text_out(); returns its
// length in UTF-16 units.
EMSCRIPTEN_KEEPALIVE int kw_result_text(int index) {
    return TextOut(ThePage().results.at(static_cast<std::size_t>(index)));
}

EMSCRIPTEN_KEEPALIVE int kw_field_count(int form) {
    return FormAt(form).FieldCount();
}

// The control name of a field, which is the id of its element on the page.
EMSCRIPTEN_KEEPALIVE const char* kw_field_name(int form, int field) {
    return NameOut(FormAt(form).FieldName(field));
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
    return TextOut(FormAt(form).FieldText(field));
}

// The fields the form's last handler wrote, as one bit each: 1 << field.
// One call where a call per field would cost the page more than the run.
EMSCRIPTEN_KEEPALIVE int kw_written_fields(int form) {
    const PageForm& page = FormAt(form);
    unsigned written = 0;
    for (int field = 0; field < page.FieldCount(); ++field) {
        if (page.Written(field)) {
            written |= 1u << field;
        }
    }
    return static_cast<int>(written);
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
// left in kw_text_in(), as the page it serves does, handed its texts where the
// module has them not built in: `textUnits` UTF-16 units at `texts`, the
// wordings LoadLanguage takes, each ended by a NUL (none for a language built
// in). 1 if it speaks it now, else 0 and the language stays: for a code
// without a table, a language not built in and never handed its texts, or
// texts not of this module.
EMSCRIPTEN_KEEPALIVE int kw_use_language(int units, const char16_t* texts, int textUnits) {
    const std::string code = Utf8FromUtf16(std::u16string_view(
        ThePage().textIn.data(), std::min(static_cast<std::size_t>(units), kMaxFieldLength)));
    const std::string handed =
        Utf8FromUtf16(std::u16string_view(texts, static_cast<std::size_t>(textUnits)));
    std::vector<std::string_view> wordings;
    for (std::size_t start = 0, end = 0; (end = handed.find('\0', start)) != std::string::npos;
         start = end + 1) {
        wordings.push_back(std::string_view(handed).substr(start, end - start));
    }
    const bool loaded = wordings.empty() || kettlewise::LoadLanguage(code, wordings);
    return loaded && kettlewise::UseLanguage(code) ? 1 : 0;
}

// The control name of the field to focus once the last fault's box is closed, or "".
EMSCRIPTEN_KEEPALIVE const char* kw_field_to_fix(int form) {
    return FormAt(form).FieldToFix().c_str();
}

// The unit systems by number, with the names the page keeps them by.
EMSCRIPTEN_KEEPALIVE int kw_unit_system_count() {
    return static_cast<int>(std::size(kUnitSystems));
}

EMSCRIPTEN_KEEPALIVE const char* kw_unit_system_name(int units) {
    return NameOut(kettlewise::UnitSystemName(UnitSystemAt(units)));
}

// A form's kept settings by number (PageForm::SettingCount and the others).
EMSCRIPTEN_KEEPALIVE int kw_setting_count(int form) {
    return FormAt(form).SettingCount();
}

EMSCRIPTEN_KEEPALIVE int kw_setting_field(int form, int setting) {
    return FormAt(form).SettingField(setting);
}

EMSCRIPTEN_KEEPALIVE const char* kw_setting_name(int form, int setting) {
    return NameOut(FormAt(form).SettingName(setting));
}

}  // extern "C"
