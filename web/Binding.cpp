// The calculator for the page: the window's calculator actions over plain
// text slots, called from JavaScript through these C functions. The page
// hands in the field texts, runs one handler and copies back what it wrote.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CalculatorActions.h"
#include "FaultCatch.h"
#include "Language.h"
#include "MashStepsActions.h"
#include "MashStepsFields.h"
#include "Settings.h"
#include "TunDialogActions.h"
#include "Units.h"
#include "Utf8.h"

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
    const std::u16string& FaultText() const override { return faultText_; }
    const std::string& FieldToFix() const override { return fieldToFix_; }
    // What the form's logic says between handlers.
    const Actions& State() const { return actions_; }
    // For what another form's handler takes from this one's logic.
    Actions& State() { return actions_; }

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
                faultText_ = Utf16FromUtf8(kettlewise::ErrorBoxText(fault));
                fieldToFix_ = kettlewise::FieldToFix(fault);
            });
        return ranThrough ? 1 : 0;
    }

    const Actions& Logic() const { return actions_; }

private:
    // A number out of range reaches a table's at() and ends the module.
    static FieldEnum FieldAt(int field) { return static_cast<FieldEnum>(field); }

    PageSlots<FieldEnum> slots_;
    Actions actions_{slots_};
    std::u16string faultText_;
    std::string fieldToFix_;
};

// The page's forms by number; the calculator is form 0, the Measure Tun
// dialog form 1, the Mash Steps dialog form 2. Another form of the page is one
// more member here, one more entry in FormAt and its handlers.
constexpr int kCalculatorForm = 0;
constexpr int kTunForm = 1;
constexpr int kMashStepsForm = 2;

struct Page {
    FormPage<Field, CalculatorActions> calculator;
    // The settings kept in the browser's storage, read back, for kw_start_in.
    RememberedSettings kept = kettlewise::DefaultRememberedSettings();
    FormPage<TunField, TunDialogActions> tun;
    FormPage<MashStepsField, MashStepsActions> steps;
    // The Mash Steps settings kept in the browser's storage, for kw_steps_start_in.
    kettlewise::RememberedMashStepsSettings keptSteps =
        kettlewise::DefaultRememberedMashStepsSettings();
    // Texts for a handler that are no field (kept days, a date), any length,
    // each with room for the terminator the page's copy adds.
    std::array<std::u16string, 3> arguments;
    // What the Measure Tun dialog's Use chose; empty for nothing.
    std::string used;
    // Texts cross with their lengths, never up to a NUL, which is a character
    // like any other. The page writes a text here before handing it in: up to
    // one unit more than a field holds, so that a longer kept text is seen to
    // be longer, and the terminator its copy adds.
    std::array<char16_t, kMaxFieldLength + 2> textIn{};
    // The text the last kw_field_text or kw_fault_text handed back.
    std::u16string textOut;
    std::string nameOut;
};

Page& ThePage() {
    static Page page;
    return page;
}

// The first `units` UTF-16 units the page left in kw_text_in(), as UTF-8.
std::string TextIn(int units) {
    const std::array<char16_t, kMaxFieldLength + 2>& textIn = ThePage().textIn;
    return Utf8FromUtf16(std::u16string_view(
        textIn.data(), std::min(static_cast<std::size_t>(units), textIn.size() - 1)));
}

// The calculator's fields by number, as kw_field_name numbers them, and its settings.
constexpr auto kFields = kettlewise::kFieldsOf<Field>;
constexpr auto kSettings = kettlewise::kFieldsWithRole<Field, kettlewise::FieldRole::Setting>;
constexpr auto kStepsSettings =
    kettlewise::kFieldsWithRole<MashStepsField, kettlewise::FieldRole::Setting>;

// A number out of range reaches at() and ends the module, as a field's does.
UnitSystem UnitSystemAt(int units) {
    return std::to_array(kUnitSystems).at(static_cast<std::size_t>(units));
}

PageForm& FormAt(int form) {
    Page& page = ThePage();
    const std::array<PageForm*, 3> forms = {&page.calculator, &page.tun, &page.steps};
    return *forms.at(static_cast<std::size_t>(form));
}

std::string Argument(int index) {
    const std::u16string& argument = ThePage().arguments.at(static_cast<std::size_t>(index));
    return Utf8FromUtf16(std::u16string_view(argument).substr(0, argument.size() - 1));
}

// The unit system by its place in kUnitSystems: 0 US, 1 metric.
UnitSystem UnitsAt(int units) {
    return kettlewise::kUnitSystems[static_cast<std::size_t>(units) %
                                    std::size(kettlewise::kUnitSystems)];
}

// The kept days storage holds now as argument `index`, when the page could
// read its storage (`stored` 1); else nothing: the dialog's own days are all there are.
std::optional<std::string> StoredArgument(int index, int stored) {
    return stored != 0 ? std::optional(Argument(index)) : std::nullopt;
}

const TunDialogActions& TunState() {
    return ThePage().tun.State();
}

// The dialog's kept-day lines as of the last kw_tun_kept_day_count: made once
// for the page's pass over them, not once a line.
std::vector<TunDialogActions::KeptDayLine>& KeptDayLines() {
    static std::vector<TunDialogActions::KeptDayLine> lines;
    return lines;
}

const TunDialogActions::KeptDayLine& KeptDayLineAt(int index) {
    return KeptDayLines().at(static_cast<std::size_t>(index));
}

// Hands a text back at kw_text_out(); returns its length in UTF-16 units.
int TextOut(std::string_view text) {
    Page& page = ThePage();
    page.textOut = Utf16FromUtf8(text);
    return static_cast<int>(page.textOut.size());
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
    return TextOut(FormAt(form).FieldText(field));
}

// Room for `units` UTF-16 units, where the page writes a handler's argument
// `index` (0 to 2) before running it.
EMSCRIPTEN_KEEPALIVE char16_t* kw_argument_in(int index, int units) {
    std::u16string& argument = ThePage().arguments.at(static_cast<std::size_t>(index));
    argument.assign(static_cast<std::size_t>(units) + 1, u'\0');
    return argument.data();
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

// The calculator's handlers. Leaving a filtered field and clicking Calculate:
// a run once the strike inputs hold text.
EMSCRIPTEN_KEEPALIVE int kw_recalculate_if_inputs_present() {
    return ThePage().calculator.RunPageHandler(
        [](CalculatorActions& actions) { actions.RecalculateIfInputsPresent(); });
}

// Calculate: a run, or the note naming the strike input that is empty.
EMSCRIPTEN_KEEPALIVE int kw_calculate() {
    return ThePage().calculator.RunPageHandler(
        [](CalculatorActions& actions) { actions.Calculate(); });
}

// A field's text changed, as typed or pasted: what came from it goes to rest.
EMSCRIPTEN_KEEPALIVE int kw_field_edited(int field) {
    return ThePage().calculator.RunPageHandler([field](CalculatorActions& actions) {
        actions.FieldEdited(kFields.at(static_cast<std::size_t>(field)));
    });
}

// The Measure Tun dialog's Use: the first `units` UTF-16 units at kw_text_in()
// into Thermal Mass of Tun, then a run where the strike inputs hold text.
EMSCRIPTEN_KEEPALIVE int kw_use_thermal_mass(int units) {
    const std::string text = TextIn(units);
    return ThePage().calculator.RunPageHandler(
        [&text](CalculatorActions& actions) { actions.UseThermalMass(text); });
}

EMSCRIPTEN_KEEPALIVE int kw_reset_fields() {
    return ThePage().calculator.RunPageHandler(
        [](CalculatorActions& actions) { actions.ResetFields(); });
}

// The unit systems by number, with the names the page keeps them by.
EMSCRIPTEN_KEEPALIVE int kw_unit_system_count() {
    return static_cast<int>(std::size(kUnitSystems));
}

EMSCRIPTEN_KEEPALIVE const char* kw_unit_system_name(int units) {
    std::string& name = ThePage().nameOut;
    name = kettlewise::UnitSystemName(UnitSystemAt(units));
    return name.c_str();
}

// The system the calculator calculates in.
EMSCRIPTEN_KEEPALIVE int kw_units() {
    return static_cast<int>(kettlewise::UnitSystemIndex(ThePage().calculator.Logic().Units()));
}

// The calculator's fields that show a unit system's settings, by number.
EMSCRIPTEN_KEEPALIVE int kw_setting_field_count() {
    return static_cast<int>(kSettings.size());
}

// The calculator field that shows the setting.
EMSCRIPTEN_KEEPALIVE int kw_setting_field(int setting) {
    return static_cast<int>(FieldIndex(kSettings.at(static_cast<std::size_t>(setting))));
}

// Takes the first `units` UTF-16 units at kw_text_in(), as the browser kept
// them, for a setting of a unit system when the calculator starts: as the
// window reads its settings file, a text a field would not read gives the
// system's default.
EMSCRIPTEN_KEEPALIVE void kw_keep_setting(int system, int setting, int units) {
    const UnitSystem keptUnits = UnitSystemAt(system);
    const Field field = kSettings.at(static_cast<std::size_t>(setting));
    ThePage().kept[kettlewise::UnitSystemIndex(keptUnits)][field] =
        kettlewise::UsableSetting(TextIn(units), kettlewise::DefaultSettings(keptUnits)[field]);
}

// Starts the calculator in the unit system named by the first `units` UTF-16
// units at kw_text_in() (in US units for any other name), showing the settings
// taken by kw_keep_setting, the defaults for the others.
EMSCRIPTEN_KEEPALIVE int kw_start_in(int units) {
    Page& page = ThePage();
    const UnitSystem system = kettlewise::UnitSystemNamed(TextIn(units)).value_or(UnitSystem::Us);
    return page.calculator.RunPageHandler(
        [&](CalculatorActions& actions) { actions.StartIn(system, page.kept); });
}

// Switching units, as the window's unit choice does.
EMSCRIPTEN_KEEPALIVE int kw_switch_units(int system) {
    const UnitSystem units = UnitSystemAt(system);
    return ThePage().calculator.RunPageHandler(
        [units](CalculatorActions& actions) { actions.SwitchUnits(units); });
}

// The Measure Tun dialog's handlers and what it says between them.
EMSCRIPTEN_KEEPALIVE int kw_tun_form() {
    return kTunForm;
}

// Opening in `units` (0 US, 1 metric) with argument 0 the kept days, and what
// the calculator offers: its grain fields and the strike liquor it shows.
EMSCRIPTEN_KEEPALIVE int kw_tun_open(int units) {
    Page& page = ThePage();
    const std::string kept = Argument(0);
    const kettlewise::CalculatorOffer offer = page.calculator.Logic().TunDialogOffer();
    return page.tun.RunPageHandler(
        [&](TunDialogActions& actions) { actions.Open(UnitsAt(units), kept, offer); });
}

// The kept days as argument 0, as storage holds them now.
EMSCRIPTEN_KEEPALIVE int kw_tun_kept_days_stored() {
    const std::string kept = Argument(0);
    return ThePage().tun.RunPageHandler(
        [&](TunDialogActions& actions) { actions.TakeKeptDays(kept); });
}

EMSCRIPTEN_KEEPALIVE int kw_tun_reading_edited() {
    return ThePage().tun.RunPageHandler([](TunDialogActions& actions) { actions.ReadingEdited(); });
}

EMSCRIPTEN_KEEPALIVE int kw_tun_recalculate() {
    return ThePage().tun.RunPageHandler([](TunDialogActions& actions) { actions.Recalculate(); });
}

// Enter in the reading that is field `field` of the dialog's form.
EMSCRIPTEN_KEEPALIVE int kw_tun_reading_entered(int field) {
    const TunField reading = kettlewise::kFieldsOf<TunField>.at(static_cast<std::size_t>(field));
    return ThePage().tun.RunPageHandler(
        [reading](TunDialogActions& actions) { actions.ReadingEntered(reading); });
}

// Keeps the day as of argument 0, "YYYY-MM-DD", among the kept days storage
// holds now, argument 1 (see StoredArgument).
EMSCRIPTEN_KEEPALIVE int kw_tun_keep(int stored) {
    const std::string date = Argument(0);
    const std::optional<std::string> storedNow = StoredArgument(1, stored);
    return ThePage().tun.RunPageHandler(
        [&](TunDialogActions& actions) { actions.Keep(date, storedNow); });
}

// Removes the kept day shown at `index` from those storage holds now, argument
// 0 (see StoredArgument).
EMSCRIPTEN_KEEPALIVE int kw_tun_remove(int index, int stored) {
    const std::optional<std::string> storedNow = StoredArgument(0, stored);
    return ThePage().tun.RunPageHandler([&](TunDialogActions& actions) {
        actions.Remove(static_cast<std::size_t>(index), storedNow);
    });
}

// Use; kw_tun_used() then hands back what it chose for Thermal Mass of Tun.
EMSCRIPTEN_KEEPALIVE int kw_tun_use() {
    Page& page = ThePage();
    page.used.clear();
    return page.tun.RunPageHandler(
        [&page](TunDialogActions& actions) { page.used = actions.Use().value_or(""); });
}

EMSCRIPTEN_KEEPALIVE int kw_tun_used() {
    return TextOut(ThePage().used);
}

EMSCRIPTEN_KEEPALIVE int kw_tun_can_keep() {
    return TunState().CanKeep() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int kw_tun_can_use() {
    return TunState().CanUse() ? 1 : 0;
}

// Makes the kept-day lines that kw_tun_kept_day_text and
// kw_tun_kept_day_remove_name hand back; returns how many there are.
EMSCRIPTEN_KEEPALIVE int kw_tun_kept_day_count() {
    KeptDayLines() = TunState().KeptDayLines();
    return static_cast<int>(KeptDayLines().size());
}

EMSCRIPTEN_KEEPALIVE int kw_tun_kept_day_text(int index) {
    return TextOut(KeptDayLineAt(index).text);
}

EMSCRIPTEN_KEEPALIVE int kw_tun_kept_day_remove_name(int index) {
    return TextOut(KeptDayLineAt(index).removeName);
}

// Hands back the kept days as the page's storage keeps them (KeptDays::Serialised).
EMSCRIPTEN_KEEPALIVE int kw_tun_kept_days_text() {
    return TextOut(TunState().KeptDaysText());
}

// The Mash Steps dialog's handlers. Its settings by number, with their
// fields and the names the page's storage keeps them by.
EMSCRIPTEN_KEEPALIVE int kw_steps_form() {
    return kMashStepsForm;
}

EMSCRIPTEN_KEEPALIVE int kw_steps_setting_count() {
    return static_cast<int>(kStepsSettings.size());
}

EMSCRIPTEN_KEEPALIVE int kw_steps_setting_field(int setting) {
    return static_cast<int>(FieldIndex(kStepsSettings.at(static_cast<std::size_t>(setting))));
}

EMSCRIPTEN_KEEPALIVE const char* kw_steps_setting_name(int setting) {
    std::string& name = ThePage().nameOut;
    name =
        kettlewise::DeclarationOf(kStepsSettings.at(static_cast<std::size_t>(setting))).storedName;
    return name.c_str();
}

// Takes the first `units` UTF-16 units at kw_text_in(), as the browser kept
// them, for a setting of a unit system before the dialog starts; as the
// window reads its settings file, a text a field would not read gives the
// system's default.
EMSCRIPTEN_KEEPALIVE void kw_steps_keep_setting(int system, int setting, int units) {
    const UnitSystem keptUnits = UnitSystemAt(system);
    const MashStepsField field = kStepsSettings.at(static_cast<std::size_t>(setting));
    ThePage().keptSteps[kettlewise::UnitSystemIndex(keptUnits)][field] = kettlewise::UsableSetting(
        TextIn(units), kettlewise::DefaultMashStepsSettings(keptUnits)[field]);
}

// The dialog as first made: in `units`, showing the settings kw_steps_keep_setting took.
EMSCRIPTEN_KEEPALIVE int kw_steps_start_in(int units) {
    Page& page = ThePage();
    return page.steps.RunPageHandler(
        [&](MashStepsActions& actions) { actions.StartIn(UnitSystemAt(units), page.keptSteps); });
}

// Opening in `units`, from the calculator as it stands, the rests cooling by
// the mean loss rate of the days storage keeps in that system, argument 0.
EMSCRIPTEN_KEEPALIVE int kw_steps_open(int units) {
    Page& page = ThePage();
    const kettlewise::CalculatorSide side = page.calculator.State().StepsSide();
    const std::string kept = Argument(0);
    return page.steps.RunPageHandler([&](MashStepsActions& actions) {
        actions.TakeLossRate(kettlewise::KeptLossRate(UnitSystemAt(units), kept));
        actions.Open(UnitSystemAt(units), side);
    });
}

EMSCRIPTEN_KEEPALIVE int kw_steps_field_edited(int field) {
    return ThePage().steps.RunPageHandler([field](MashStepsActions& actions) {
        actions.FieldEdited(
            kettlewise::kFieldsOf<MashStepsField>.at(static_cast<std::size_t>(field)));
    });
}

EMSCRIPTEN_KEEPALIVE int kw_steps_recalculate() {
    return ThePage().steps.RunPageHandler([](MashStepsActions& actions) { actions.Recalculate(); });
}

// Rest 2, the first `units` UTF-16 units at kw_text_in(), into Desired Second
// Rest Temp, then a run where the strike inputs hold text: a handler of the
// calculator's form.
EMSCRIPTEN_KEEPALIVE int kw_steps_use_second_rest(int units) {
    const std::string text = TextIn(units);
    return ThePage().calculator.RunPageHandler(
        [&text](CalculatorActions& actions) { actions.UseSecondRest(text); });
}

}  // extern "C"
