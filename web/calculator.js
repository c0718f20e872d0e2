// The calculator compiled to WebAssembly: the desktop's calculator actions over
// text slots (web/Binding.cpp). The page hands in its field texts, runs one
// handler and gets back what the handler wrote; nothing here reads or formats
// a number.
import KettlewiseModule from './kettlewise.js';

// `compiled` is the compiled kettlewise.wasm, when the caller started compiling it.
// Rejects where the module cannot be had, compiled or instantiated (emscripten
// itself would wait for it for ever).
export async function loadCalculator(
  compiled = WebAssembly.compileStreaming(fetch(new URL('kettlewise.wasm', import.meta.url)))) {
  let instantiated = null;
  const loading = KettlewiseModule({
    instantiateWasm(imports, receiveInstance) {
      instantiated = compiled.then((wasm) => receiveInstance(new WebAssembly.Instance(wasm, imports), wasm));
      return {};
    },
  });
  await instantiated;
  const module = await loading;
  // Texts cross the binding with their lengths, never up to a NUL: a pasted
  // NUL reaches the calculator, which names the text it cannot read.
  const textInAddress = module._kw_text_in();
  const textInBytes = module._kw_text_in_bytes();
  // Leaves a text at kw_text_in() and returns the UTF-16 units it left there.
  const textIn = (text) => module.stringToUTF16(text, textInAddress, textInBytes) / 2;
  // Unit by unit: spreading the units into one call takes longer for texts this short.
  const textOut = (units) => {
    const heap = module.HEAPU16;
    const start = module._kw_text_out() / 2;
    let text = '';
    for (let unit = start; unit < start + units; ++unit) {
      text += String.fromCharCode(heap[unit]);
    }
    return text;
  };

  // One form of the binding by its number: its field names, and a way to run
  // one of its handlers. `run` sets the fields named in `texts` (control name
  // -> text), runs the handler and returns the texts it wrote, the field it
  // focused, its fault and the field to focus once the fault's box is closed.
  function bindForm(form) {
    const fieldNames = Array.from({ length: module._kw_field_count(form) }, (_, field) =>
      module.UTF8ToString(module._kw_field_name(form, field)));
    function run(handler, texts) {
      fieldNames.forEach((name, field) => {
        if (Object.hasOwn(texts, name)) {
          module._kw_set_field(form, field, textIn(texts[name]));
        }
      });
      const ranThrough = handler() === 1;
      const writtenFields = module._kw_written_fields(form);
      const written = {};
      fieldNames.forEach((name, field) => {
        if ((writtenFields >> field) & 1) {
          written[name] = textOut(module._kw_field_text(form, field));
        }
      });
      const focused = module._kw_focus_request(form);
      const fieldToFix = ranThrough ? '' : module.UTF8ToString(module._kw_field_to_fix(form));
      return {
        written,
        focus: focused >= 0 ? fieldNames[focused] : null,
        fault: ranThrough ? null : textOut(module._kw_fault_text(form)),
        fieldToFix: fieldToFix === '' ? null : fieldToFix,
      };
    }
    return { fieldNames, run };
  }

  // Writes a handler's argument that is no field (kept days, a date), with its length.
  function setArgument(index, text) {
    const pointer = module._kw_argument_in(index, text.length);
    module.stringToUTF16(text, pointer, (text.length + 1) * 2);
  }

  // The Measure Tun dialog: its form, its handlers and what its logic says
  // between them. `units` is 'us' or 'metric'.
  function bindTunDialog() {
    const tun = bindForm(module._kw_tun_form());
    return {
      fieldNames: tun.fieldNames,
      open(texts, units, keptDays) {
        setArgument(0, keptDays);
        return tun.run(() => module._kw_tun_open(units === 'metric' ? 1 : 0), texts);
      },
      // What storage holds now, where another tab changed it.
      keptDaysStored(texts, keptDays) {
        setArgument(0, keptDays);
        return tun.run(module._kw_tun_kept_days_stored, texts);
      },
      readingEdited: (texts) => tun.run(module._kw_tun_reading_edited, texts),
      recalculate: (texts) => tun.run(module._kw_tun_recalculate, texts),
      // Enter in the reading of that control name.
      readingEntered: (texts, name) =>
        tun.run(() => module._kw_tun_reading_entered(tun.fieldNames.indexOf(name)), texts),
      // Keep and Remove act on `stored`, what storage holds now, or on the
      // dialog's own days where storage cannot be read (null).
      keep(texts, date, stored) {
        setArgument(0, date);
        setArgument(1, stored ?? '');
        return tun.run(() => module._kw_tun_keep(stored === null ? 0 : 1), texts);
      },
      remove(texts, index, stored) {
        setArgument(0, stored ?? '');
        return tun.run(() => module._kw_tun_remove(index, stored === null ? 0 : 1), texts);
      },
      // The outcome, with `used` what Use chose for Thermal Mass of Tun ('' for nothing).
      use(texts) {
        const outcome = tun.run(module._kw_tun_use, texts);
        return { ...outcome, used: textOut(module._kw_tun_used()) };
      },
      canKeep: () => module._kw_tun_can_keep() === 1,
      canUse: () => module._kw_tun_can_use() === 1,
      keptDayLines: () => Array.from({ length: module._kw_tun_kept_day_count() }, (_, index) => ({
        text: textOut(module._kw_tun_kept_day_text(index)),
        removeName: textOut(module._kw_tun_kept_day_remove_name(index)),
      })),
      keptDaysText: () => textOut(module._kw_tun_kept_days_text()),
    };
  }

  const { fieldNames, run } = bindForm(module._kw_calculator_form());
  const unitSystems = Array.from({ length: module._kw_unit_system_count() }, (_, units) =>
    module.UTF8ToString(module._kw_unit_system_name(units)));

  // The Mash Steps dialog: its form, its kept settings (field and stored
  // name) and its handlers. `units` is 'us' or 'metric'; `calculatorTexts`
  // the calculator's fields, for what the dialog takes from them.
  function bindMashSteps() {
    const steps = bindForm(module._kw_steps_form());
    const settings = Array.from({ length: module._kw_steps_setting_count() }, (_, setting) => ({
      field: steps.fieldNames[module._kw_steps_setting_field(setting)],
      storedName: module.UTF8ToString(module._kw_steps_setting_name(setting)),
    }));
    const system = (units) => unitSystems.indexOf(units);
    return {
      fieldNames: steps.fieldNames,
      settings,
      // Starts in `units`, showing what kept(units, storedName) gives, a kept
      // text or null for none; what a field would not read gives the default.
      startIn(units, kept) {
        unitSystems.forEach((keptUnits, index) => settings.forEach(({ storedName }, setting) => {
          const text = kept(keptUnits, storedName);
          if (text !== null) {
            module._kw_steps_keep_setting(index, setting, textIn(text));
          }
        }));
        return steps.run(() => module._kw_steps_start_in(system(units)), {});
      },
      // `keptDays` is what storage keeps of the Measure Tun dialog's days in `units`.
      open(texts, units, calculatorTexts, keptDays) {
        run(() => 1, calculatorTexts);
        setArgument(0, keptDays);
        return steps.run(() => module._kw_steps_open(system(units)), texts);
      },
      fieldEdited: (name, texts) =>
        steps.run(() => module._kw_steps_field_edited(steps.fieldNames.indexOf(name)), texts),
      recalculate: (texts) => steps.run(module._kw_steps_recalculate, texts),
      // Rest 2 into Desired Second Rest Temp, then a run: the calculator's outcome.
      useSecondRest: (text, calculatorTexts) =>
        run(() => module._kw_steps_use_second_rest(textIn(text)), calculatorTexts),
    };
  }
  const settingFields = Array.from({ length: module._kw_setting_field_count() }, (_, setting) =>
    fieldNames[module._kw_setting_field(setting)]);
  return {
    fieldNames,
    // Writes every text from now on in the language of this code ("de",
    // "pt_BR"), handed its texts where the module has them not built in: those
    // of its texts/<code>.js, each a text or [US, metric]. Whether it does: not
    // for a language it has no texts of, nor for texts of another build, and
    // the language stays.
    useLanguage(code, texts = []) {
      const handed = texts.flatMap((text) => (typeof text === 'string' ? [text, text] : text))
        .map((wording) => `${wording}\0`).join('');
      const bytes = (handed.length + 1) * 2;
      const address = module._malloc(bytes);
      module.stringToUTF16(handed, address, bytes);
      const spoken = module._kw_use_language(textIn(code), address, handed.length) === 1;
      module._free(address);
      return spoken;
    },
    // The names of the unit systems, as the page keeps them.
    unitSystems,
    // The fields that show a unit system's settings.
    settingFields,
    // The system the calculator calculates in.
    units: () => unitSystems[module._kw_units()],
    // Starts in the system named `keptUnits` (US units for null or any other
    // text), showing the settings kept(units, field) gives for each system and
    // setting field: a kept text, or null for none. What a field would not read
    // gives the default.
    // With nothing kept the calculator is left as it starts, in US units
    // with the defaults: a first visit pays no run for it.
    startIn: (keptUnits, kept, texts) => {
      let anyKept = keptUnits !== null;
      unitSystems.forEach((units, system) => settingFields.forEach((field, setting) => {
        const text = kept(units, field);
        if (text !== null) {
          module._kw_keep_setting(system, setting, textIn(text));
          anyKept = true;
        }
      }));
      return anyKept ? run(() => module._kw_start_in(textIn(keptUnits ?? '')), texts) :
        { written: {}, focus: null, fault: null };
    },
    // Switching to the system of that name, as the window does.
    switchUnits: (units, texts) => run(() => module._kw_switch_units(unitSystems.indexOf(units)), texts),
    // Leaving a calculation field.
    recalculateIfInputsPresent: (texts) => run(module._kw_recalculate_if_inputs_present, texts),
    // Calculate: a run, or a note naming the strike input that is empty.
    calculate: (texts) => run(module._kw_calculate, texts),
    // A field's text changed, as typed or pasted: what came from it goes to rest.
    fieldEdited: (name, texts) => run(() => module._kw_field_edited(fieldNames.indexOf(name)), texts),
    // The Measure Tun dialog's Use: the text into Thermal Mass of Tun, then a run.
    useThermalMass: (text, texts) => run(() => module._kw_use_thermal_mass(textIn(text)), texts),
    resetFields: (texts) => run(module._kw_reset_fields, texts),
    tunDialog: bindTunDialog,
    mashSteps: bindMashSteps,
  };
}
