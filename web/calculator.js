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

  // One form of the binding by its number: its field names, a way to set
  // them, and what its last handler wrote, focused and faulted with.
  function bindForm(form) {
    const fieldNames = Array.from({ length: module._kw_field_count(form) }, (_, field) =>
      module.UTF8ToString(module._kw_field_name(form, field)));
    // Sets the fields named in `texts` (control name -> text).
    function setFields(texts) {
      fieldNames.forEach((name, field) => {
        if (Object.hasOwn(texts, name)) {
          module._kw_set_field(form, field, textIn(texts[name]));
        }
      });
    }
    // The texts the last handler wrote, the field it focused, its fault and
    // the field to focus once the fault's box is closed.
    function outcome(ranThrough) {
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
    return { fieldNames, setFields, outcome };
  }

  const forms = [];
  const formAt = (form) => (forms[form] ??= bindForm(form));
  const calculatorForm = formAt(module._kw_calculator_form());
  const unitSystems = Array.from({ length: module._kw_unit_system_count() }, (_, units) =>
    module.UTF8ToString(module._kw_unit_system_name(units)));

  // Writes an action's text argument, with its length.
  function setArgument(index, text) {
    const pointer = module._kw_argument_in(index, text.length);
    module.stringToUTF16(text, pointer, (text.length + 1) * 2);
  }

  // How each kind of an action's parameter reaches the module (web/Binding.cpp's
  // PageAction): the field texts set at once, numbers and texts collected in order.
  const kArgumentKinds = {
    texts: (value, call) => call.form.setFields(value),
    calculatorTexts: (value) => calculatorForm.setFields(value),
    field: (value, call) => call.numbers.push(call.form.fieldNames.indexOf(value)),
    units: (value, call) => call.numbers.push(unitSystems.indexOf(value)),
    number: (value, call) => call.numbers.push(value),
    text: (value, call) => call.texts.push(value),
    stored: (value, call) => {
      call.texts.push(value ?? '');
      call.numbers.push(value === null ? 0 : 1);
    },
  };
  const results = () => Array.from({ length: module._kw_result_count() }, (_, index) =>
    textOut(module._kw_result_text(index)));
  // How each kind of result comes back from kw_run's return and the results
  // it left; `names` follow the kind's word.
  const kResultKinds = {
    outcome: (returned, form, names) => {
      const named = Object.fromEntries(results().map((text, index) => [names[index], text]));
      return { ...form.outcome(returned === 1), ...named };
    },
    flag: (returned) => returned === 1,
    units: (returned) => unitSystems[returned],
    text: () => results()[0],
    lines: (returned, form, names) => {
      const texts = results();
      return Array.from({ length: texts.length / names.length }, (_, line) =>
        Object.fromEntries(names.map((name, index) => [name, texts[line * names.length + index]])));
    },
    none: () => undefined,
  };
  const words = (text) => text.split(' ').filter((word) => word !== '');
  function kindOf(kinds, name) {
    if (!Object.hasOwn(kinds, name)) {
      throw new Error(`the binding has no kind ${name}`);
    }
    return kinds[name];
  }

  // The module's action `action` as a method taking its declared parameters.
  function bindAction(action) {
    const form = formAt(module._kw_action_form(action));
    const argumentKinds = words(module.UTF8ToString(module._kw_action_arguments(action)))
      .map((kind) => kindOf(kArgumentKinds, kind));
    const [resultName, ...resultNames] = words(module.UTF8ToString(module._kw_action_result(action)));
    const result = kindOf(kResultKinds, resultName);
    // A method's length is its parameter count, which the page's tests compare.
    const method = (...values) => {
      const call = { form, numbers: [], texts: [] };
      argumentKinds.forEach((pass, index) => pass(values[index], call));
      const numbersAt = module._kw_numbers_in() / 4;
      call.numbers.forEach((number, index) => { module.HEAP32[numbersAt + index] = number; });
      call.texts.forEach((text, index) => setArgument(index, text));
      return result(module._kw_run(action), form, resultNames);
    };
    Object.defineProperty(method, 'length', { value: argumentKinds.length });
    return method;
  }

  // A form's kept settings: each one's field and the name the page's storage
  // keeps it by.
  function settingsOf(form) {
    return Array.from({ length: module._kw_setting_count(form) }, (_, setting) => ({
      field: formAt(form).fieldNames[module._kw_setting_field(form, setting)],
      storedName: module.UTF8ToString(module._kw_setting_name(form, setting)),
    }));
  }

  // The module's objects (calculator, tunDialog, mashSteps, boilingPoint), each with its
  // form's field names and its actions as methods.
  const objects = {};
  for (let object = 0; object < module._kw_object_count(); ++object) {
    const form = module._kw_object_form(object);
    objects[module.UTF8ToString(module._kw_object_name(object))] =
      { fieldNames: formAt(form).fieldNames, settings: settingsOf(form) };
  }
  for (let action = 0; action < module._kw_action_count(); ++action) {
    const object = objects[module.UTF8ToString(module._kw_action_object(action))];
    object[module.UTF8ToString(module._kw_action_method(action))] = bindAction(action);
  }
  const { calculator, tunDialog, mashSteps, boilingPoint } = objects;

  // Hands each setting kept(units, name) gives, a kept text or null for none,
  // to keepSetting(system, setting, text); returns whether any was kept.
  function keepSettings(names, kept, keepSetting) {
    let anyKept = false;
    unitSystems.forEach((units, system) => names.forEach((name, setting) => {
      const text = kept(units, name);
      if (text !== null) {
        keepSetting(system, setting, text);
        anyKept = true;
      }
    }));
    return anyKept;
  }

  // A dialog whose settings each unit system keeps, as `dialog` with startIn.
  function dialogWithSettings(dialog) {
    return {
      ...dialog,
      // Starts in `units`, showing what kept(units, storedName) gives, a kept
      // text or null for none; what a field would not read gives the default.
      startIn(units, kept) {
        keepSettings(dialog.settings.map(({ storedName }) => storedName), kept,
          dialog.keepSetting);
        return dialog.startWithKept(units);
      },
    };
  }
  const mashStepsDialog = dialogWithSettings(mashSteps);
  const boilingPointDialog = dialogWithSettings(boilingPoint);
  const settingFields = calculator.settings.map(({ field }) => field);
  return {
    ...calculator,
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
    // Starts in the system named `keptUnits` (US units for null or any other
    // text), showing the settings kept(units, field) gives for each system and
    // setting field: a kept text, or null for none. What a field would not read
    // gives the default.
    // With nothing kept the calculator is left as it starts, in US units
    // with the defaults: a first visit pays no run for it.
    startIn: (keptUnits, kept, texts) => {
      const anyKept = keepSettings(settingFields, kept, calculator.keepSetting) || keptUnits !== null;
      return anyKept ? calculator.startWithKept(keptUnits ?? '', texts) :
        { written: {}, focus: null, fault: null };
    },
    tunDialog: () => tunDialog,
    mashSteps: () => mashStepsDialog,
    boilingPoint: () => boilingPointDialog,
  };
}
