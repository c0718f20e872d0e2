// The page's event handlers: they translate events into the calculator's
// handlers and show what those wrote, as the desktop window does.
import {
  kChordCharacters, kEnteredWithComma, kEnteredWithPoint, kMaxFieldLength,
  kSettingEnteredWithComma, kSettingEnteredWithPoint, kTypedCommaIsDecimal,
} from './typing.js';

const form = document.getElementById('Form1');
const errorBox = document.getElementById('ErrorBox');
const aboutBox = document.getElementById('AboutBox');
const unitChoice = document.getElementById('UnitsSelect');
const inputs = [...form.querySelectorAll('input')];
// Each box by its role, as the calculation declares it (the build writes data-role).
const filteredBoxes = inputs.filter((box) => box.getAttribute('data-role') === 'input');
const settingBoxes = inputs.filter((box) => box.getAttribute('data-role') === 'setting');
// The head of the page read the storage before the first paint (index.html).
const storage = window.kettlewiseStorage;

// The calculator loads once the fields are ready for typing, which its typing
// rule filters from the first key (typing.js, written from it by the build).
let calculator = null;
let controls = null;
// A filtered field left while loading: its run follows once the calculator is there.
let leftWhileLoading = false;

// A setting changed while loading keeps what was typed when the calculator
// shows the kept settings.
const settingsTypedWhileLoading = new Set();

// The error box is modal: from a fault until it is closed no handler runs.
let faultShown = false;
// The control the shown fault names, focused once its box is closed.
let fieldToFix = null;
// While the focus moves there no one leaves a field: no run follows.
let movingFocusToFix = false;

// Whether the browser's language writes decimals with a comma, as the
// window asks QLocale::system(). Asked when first needed, or once the page is
// idle: the browser's first number format loads its locale data, which takes
// longer than the rest of the page's start.
let localeWritesDecimalComma = null;
function decimalComma() {
  localeWritesDecimalComma ??= new Intl.NumberFormat(navigator.language).formatToParts(1.5)
    .find((part) => part.type === 'decimal')?.value === ',';
  return localeWritesDecimalComma;
}

// Whether a typed comma is the point: by the browser's language or by the
// page's, as the calculator decides it for each (typing.js); the browser is
// asked only where the page's language leaves it open.
function commaIsPoint() {
  const [withPoint, withComma] = kTypedCommaIsDecimal[window.kettlewiseLanguage.code];
  return withPoint === withComma ? withPoint : decimalComma() ? withComma : withPoint;
}

function show(control, text) {
  if (control instanceof HTMLInputElement) {
    if (control.value !== text) {
      control.value = text;
    }
  } else if (control.textContent !== text) {
    control.textContent = text;
  }
}

function focusField(box) {
  // Entering a box by code selects its text, as entering it by keyboard does.
  box.focus();
  box.select();
}

// `field` names the control to fix; a fault without one (the Measure Tun
// dialog's) leaves the focus where the box gives it back.
function showFault(text, field = null) {
  faultShown = true;
  fieldToFix = controls.get(field) ?? null;
  document.getElementById('ErrorBoxText').textContent = text;
  // After the focus change that raised it is over, so that closing the box
  // gives the focus back to where the user had moved it.
  setTimeout(() => errorBox.showModal());
}

const fieldTexts = () => Object.fromEntries(inputs.map((box) => [box.id, box.value]));

// A setting is kept as it changes, whoever changed it, for the system it
// belongs to, and with it the system: the page is painted with the kept
// settings only where it knows the system before the first paint.
function keepSetting(box) {
  storage.writeSetting(calculator.units(), box, box.value);
  storage.keepUnits(calculator.units());
}

function runHandler(handler) {
  if (faultShown) {
    return;
  }
  const outcome = handler(fieldTexts());
  showOutcome(outcome);
  for (const name of calculator.settingFields) {
    if (Object.hasOwn(outcome.written, name)) {
      keepSetting(controls.get(name));
    }
  }
}

// Shows what a handler wrote, focused and faulted with; `untouched` are fields
// whose text stays as it is.
function showOutcome(outcome, untouched = new Set()) {
  for (const [name, text] of Object.entries(outcome.written)) {
    if (!untouched.has(name)) {
      show(controls.get(name), text);
    }
  }
  if (outcome.focus !== null) {
    focusField(controls.get(outcome.focus));
  }
  if (outcome.fault !== null) {
    showFault(outcome.fault, outcome.fieldToFix);
  }
}

// A typing rule from its two tables: what a UTF-16 unit enters where a typed
// comma is the point and where it is not, a unit, or 0 for nothing; a unit
// neither lists enters as `unlisted` says. Where a comma is the point is asked
// only for a unit the two tables disagree on.
function typingRule(withPoint, withComma, unlisted) {
  return (unit) => {
    const entered = withPoint.get(unit) ?? unlisted(unit);
    const enteredWithComma = withComma.get(unit) ?? unlisted(unit);
    return entered === enteredWithComma || !commaIsPoint() ? entered : enteredWithComma;
  };
}
// A calculation field's and a setting's.
const enteredKey = typingRule(kEnteredWithPoint, kEnteredWithComma, () => 0);
const enteredSettingKey = typingRule(kSettingEnteredWithPoint, kSettingEnteredWithComma,
  (unit) => unit);

// What typed text becomes: each unit through the key filter, which refuses
// some and may turn others into what they enter as.
function passedKeys(text, entered = enteredKey) {
  let passed = '';
  for (let unit = 0; unit < text.length; ++unit) {
    const enters = entered(text.charCodeAt(unit));
    if (enters !== 0) {
      passed += String.fromCharCode(enters);
    }
  }
  return passed;
}

// Each typed character goes through the key filter on its own and enters as
// what it becomes; the ones it refuses never reach the box. Deletions, and
// pasting from a menu, pass untouched, as in the window.
function typingFilter(entered) {
  return (event) => {
    if (event.inputType !== 'insertText' || event.data === null) {
      return;
    }
    const passed = passedKeys(event.data, entered);
    if (passed === event.data) {
      return;
    }
    event.preventDefault();
    if (passed !== '') {
      const box = event.target;
      box.setRangeText(passed, box.selectionStart, box.selectionEnd, 'end');
      // A change like any typed one, which setRangeText does not announce.
      box.dispatchEvent(new Event('input', { bubbles: true }));
    }
  };
}
const filterTyping = typingFilter(enteredKey);

// A Ctrl chord types what the calculator says (typing.js: a letter's control
// character), as in the window; the browser's own command runs only if the
// key filter lets that character in.
function filterChords(event) {
  if (!event.ctrlKey || event.altKey || event.metaKey || event.key.length !== 1) {
    return;
  }
  const typed = kChordCharacters.get(event.key.charCodeAt(0));
  if (typed !== undefined && enteredKey(typed) === 0) {
    event.preventDefault();
  }
}

// What the key filter would have let through of text typed before this script
// ran: the first rest has the focus from the first paint.
function filterTypedBeforeStart(box, entered = enteredKey) {
  const passed = passedKeys(box.value, entered);
  if (passed !== box.value) {
    const caret = passedKeys(box.value.slice(0, box.selectionEnd), entered).length;
    box.value = passed;
    box.setSelectionRange(caret, caret);
  }
}

// A box holds no more than the calculator reads, so no typed text is ignored
// unseen; text typed before this script ran is cut to that.
function holdWhatIsRead(box) {
  box.maxLength = kMaxFieldLength;
  if (box.value.length > kMaxFieldLength) {
    box.value = box.value.slice(0, kMaxFieldLength);
  }
}

// The tip written under a field in a unit system, read from the markup
// without a layout: the text of that system where the tip has one per system.
function tipIn(units, box) {
  const tip = document.getElementById(box.getAttribute('aria-describedby'));
  return (tip.querySelector(`[data-units-text="${units}"]`) ?? tip).textContent;
}

// The page in a unit system: the texts of that system shown, the choice set to
// it, and each field's tool tip the tip written under it. Each is only set
// where it changes (setting the attribute restyles the whole page), so that
// a first visit, painted as it starts, pays for none.
function showUnits(units) {
  if (document.documentElement.getAttribute('data-units') !== units) {
    document.documentElement.setAttribute('data-units', units);
  }
  if (unitChoice.value !== units) {
    unitChoice.value = units;
  }
  for (const box of inputs) {
    const tip = tipIn(units, box);
    if (box.title !== tip) {
      box.title = tip;
    }
  }
}

function switchUnits() {
  runHandler((texts) => calculator.switchUnits(unitChoice.value, texts));
  showUnits(calculator.units());
  storage.keepUnits(calculator.units());
}

// Enter moves on as Tab does, a phone keyboard's Next, but past the kept
// settings, which the next keys typed would overwrite; in the last field it
// calculates, as Go. (The window discards Enter.)
function moveOnWithEnter(event) {
  if (event.key !== 'Enter' || event.isComposing || event.ctrlKey || event.altKey ||
      event.metaKey || event.shiftKey) {
    return;
  }
  event.preventDefault();
  const next = inputs.slice(inputs.indexOf(event.target) + 1)
    .find((box) => !settingBoxes.includes(box));
  if (next === undefined) {
    calculate();
  } else {
    focusField(next);
  }
}

// A handler of the calculator's, by name; asked for while it loads, a run
// follows once it is there.
function runWhenLoaded(name) {
  if (calculator === null) {
    leftWhileLoading = true;
    return;
  }
  runHandler(calculator[name]);
}

const recalculate = () => runWhenLoaded('recalculateIfInputsPresent');
// Calculate, and Go in the last field: a run, or a note naming the empty input.
const calculate = () => runWhenLoaded('calculate');

for (const box of filteredBoxes) {
  box.addEventListener('keydown', filterChords);
  box.addEventListener('beforeinput', filterTyping);
  box.addEventListener('focusout', () => {
    // Focus leaving the page with it is no exit from the field.
    if (document.hasFocus() && !movingFocusToFix) {
      recalculate();
    }
  });
}
// No text is dragged out of a field or dropped into one, as on the desktop:
// Chromium deletes dragged text from its field even where the drop is refused.
function refuseDragging(box) {
  box.addEventListener('dragstart', (event) => event.preventDefault());
  box.addEventListener('drop', (event) => event.preventDefault());
}
const filterSettingTyping = typingFilter(enteredSettingKey);
for (const box of settingBoxes) {
  box.addEventListener('beforeinput', filterSettingTyping);
}
// A dialog's boxes bound to its logic as the calculator's are: what is typed
// filtered by each box's role, every box's text handed in on each change
// (`edited`, a handler of the dialog's form) and the box handed to `left`
// when the focus leaves it for another part of the page, a setting's text
// kept for the unit system `unitsShown()` gives, and Enter moving on to the
// next box, from the last to `lastStop`. Returns the dialog's runHandler: it
// runs one handler of the form, shows what it wrote and its fault, then
// calls `afterRun`.
function bindDialogBoxes({ boxes, controls, edited, left, lastStop, unitsShown,
  afterRun = () => {} }) {
  const storage = window.kettlewiseStorage;
  function runDialogHandler(handler) {
    const texts = Object.fromEntries(boxes.map((box) => [box.id, box.value]));
    const outcome = handler(texts);
    for (const [name, text] of Object.entries(outcome.written)) {
      show(controls.get(name), text);
    }
    if (outcome.fault !== null) {
      showFault(outcome.fault);
    }
    afterRun();
    return outcome;
  }
  function moveOnWithEnter(event) {
    if (event.key !== 'Enter' || event.isComposing || event.ctrlKey || event.altKey ||
        event.metaKey || event.shiftKey) {
      return;
    }
    event.preventDefault();
    const next = boxes[boxes.indexOf(event.target) + 1];
    if (next === undefined) {
      lastStop().focus();
    } else {
      focusField(next);
    }
  }
  for (const box of boxes) {
    const setting = box.getAttribute('data-role') === 'setting';
    refuseDragging(box);
    holdWhatIsRead(box);
    box.addEventListener('keydown', filterChords);
    box.addEventListener('keydown', moveOnWithEnter);
    box.addEventListener('beforeinput', setting ? filterSettingTyping : filterTyping);
    box.addEventListener('input', () => {
      runDialogHandler((texts) => edited(box.id, texts));
      if (setting) {
        storage.writeSetting(unitsShown(), box, box.value);
      }
    });
    box.addEventListener('focusout', () => {
      if (document.hasFocus()) {
        left(box);
      }
    });
  }
  return runDialogHandler;
}
for (const box of inputs) {
  refuseDragging(box);
  box.addEventListener('keydown', moveOnWithEnter);
  // What came from the field goes to rest as it changes. Before the
  // calculator is there nothing came from any field.
  box.addEventListener('input', () => {
    if (calculator !== null) {
      runHandler((texts) => calculator.fieldEdited(box.id, texts));
    }
  });
}
for (const box of settingBoxes) {
  box.addEventListener('input', () => {
    if (calculator === null) {
      settingsTypedWhileLoading.add(box.id);
    } else {
      keepSetting(box);
    }
  });
}
unitChoice.addEventListener('change', switchUnits);
document.getElementById('CalculateButton').addEventListener('click', calculate);
document.getElementById('ResetButton').addEventListener('click', () =>
  runHandler(calculator.resetFields));
document.getElementById('Button1').addEventListener('click', () => aboutBox.showModal());
// The dialog's script loads with the calculator; the dialog is made when
// first opened, and takes the page's unit system as it opens.
let createTunDialog = null;
let tunDialog = null;
document.getElementById('MeasureTunButton').addEventListener('click', () => {
  if (tunDialog === null) {
    tunDialog = createTunDialog({
      calculator, show, focusField, showFault, filterTyping, filterChords, refuseDragging,
      holdWhatIsRead,
      useThermalMass(text) {
        runHandler((texts) => calculator.useThermalMass(text, texts));
      },
    });
  }
  tunDialog.open(calculator.units());
});
let createMashSteps = null;
let mashSteps = null;
document.getElementById('MashStepsButton').addEventListener('click', () => {
  if (mashSteps === null) {
    mashSteps = createMashSteps({
      calculator, focusField, bindDialogBoxes, calculatorTexts: fieldTexts,
      runCalculator: runHandler,
    });
  }
  mashSteps.open(calculator.units());
});
let createBoilingPoint = null;
let boilingPoint = null;
document.getElementById('BoilingPointButton').addEventListener('click', () => {
  boilingPoint ??= createBoilingPoint({
    calculator, focusField, bindDialogBoxes, runCalculator: runHandler,
  });
  boilingPoint.open(calculator.units());
});
// Escape leaves the About box open, as it leaves the desktop's; OK closes it.
aboutBox.addEventListener('cancel', (event) => event.preventDefault());
errorBox.addEventListener('close', () => {
  faultShown = false;
  const field = fieldToFix;
  fieldToFix = null;
  if (field !== null) {
    // After the browser has given the focus back to where it was.
    setTimeout(() => {
      movingFocusToFix = true;
      try {
        focusField(field);
      } finally {
        movingFocusToFix = false;
      }
    });
  }
});
// A click beside a box, on the page it covers, leaves the focus in the box.
for (const box of [errorBox, aboutBox]) {
  box.addEventListener('mousedown', (event) => {
    if (event.target === box) {
      event.preventDefault();
    }
  });
}

// The switch keeps the screen on while it is on and the page is visible: the
// browser lets the lock go whenever the page is hidden, and it is asked for
// again when the page is shown. Where the browser has no wake lock, or
// refuses one, the switch says so.
function keepScreenOnWhenAsked(wakeLockSwitch) {
  const say = (noteId, shown) => {
    document.getElementById(noteId).hidden = !shown;
    if (shown) {
      wakeLockSwitch.setAttribute('aria-describedby', noteId);
    } else if (wakeLockSwitch.getAttribute('aria-describedby') === noteId) {
      wakeLockSwitch.removeAttribute('aria-describedby');
    }
  };
  if (!('wakeLock' in navigator)) {
    wakeLockSwitch.disabled = true;
    say('WakeLockMissing', true);
    return;
  }
  let lock = null;
  async function lockScreen() {
    try {
      const granted = await navigator.wakeLock.request('screen');
      if (wakeLockSwitch.checked) {
        lock = granted;
        say('WakeLockRefused', false);
      } else {
        await granted.release();
      }
    } catch {
      wakeLockSwitch.checked = false;
      say('WakeLockRefused', true);
    }
  }
  wakeLockSwitch.addEventListener('change', () => {
    if (wakeLockSwitch.checked) {
      lockScreen();
    } else {
      lock?.release();
      lock = null;
    }
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && wakeLockSwitch.checked &&
        (lock === null || lock.released)) {
      lockScreen();
    }
  });
}

// A visit the service worker serves asks for a new build at once, so that a
// short visit updates too. A failed update (a deploy under way) leaves the
// build that serves, and the next visit tries again.
const serviceWorkers = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
if (serviceWorkers?.controller) {
  serviceWorkers.register('sw.js').then((registration) => registration.update()).catch(() => {});
}

// The language picked speaks as soon as its texts are there, and on the next
// visits. Sentences shown are written again in it; what the brewer typed
// stays. A language whose texts cannot be had (no network, and not kept yet)
// is not picked, and a note says so.
const languageSelect = document.getElementById('LanguageSelect');
const languageNote = document.getElementById('LanguageNote');
languageNote.hidden = window.kettlewiseLanguage.startedAsWished;
languageSelect.addEventListener('change', async () => {
  const language = window.kettlewiseLanguage;
  const wished = languageSelect.value;
  const strike = document.getElementById('StrikeResultsLabel');
  const sentencesShown = strike.textContent !== await language.text('StrikeResultsLabel.start');
  const shown = await language.show(wished);
  languageNote.hidden = shown;
  if (!shown) {
    languageSelect.value = language.code;
    return;
  }
  language.remember(wished);
  if (calculator) {
    speakInCalculator(language.code);
    // The fields' tool tips are their tips' texts in the page's system.
    showUnits(calculator.units());
    if (sentencesShown) {
      recalculate();
    }
  }
});

// The calculator speaks the page's language, with the texts that came with
// the page's (texts/<code>.js); a calculator that refuses them is of another build.
function speakInCalculator(code) {
  if (!calculator.useLanguage(code, window.kettlewiseLanguage.calculatorTexts(code))) {
    throw new Error(`the calculator refuses the texts of ${code}`);
  }
}

// The calculator takes the fields over: the system and the settings the page
// was left with, and what was typed while it loaded (run where a field was left).
function startCalculator(loaded, tunDialogScript, mashStepsScript, boilingPointScript) {
  calculator = loaded;
  createTunDialog = tunDialogScript.createTunDialog;
  createMashSteps = mashStepsScript.createMashSteps;
  createBoilingPoint = boilingPointScript.createBoilingPoint;
  speakInCalculator(window.kettlewiseLanguage.code);
  controls = new Map(calculator.fieldNames.map((name) => [name, document.getElementById(name)]));
  // The system and the settings the page was left with, where the field would
  // read them; a setting typed while loading stays, and is kept.
  // With none kept, the system of the page's language (see index.html).
  const startUnits = storage.units() ?? (window.kettlewiseLanguage.units === 'metric' ? 'metric' : null);
  showOutcome(calculator.startIn(startUnits,
    (units, field) => storage.readSetting(units, controls.get(field)), fieldTexts()),
    settingsTypedWhileLoading);
  showUnits(calculator.units());
  for (const name of settingsTypedWhileLoading) {
    keepSetting(controls.get(name));
  }
  for (const control of form.querySelectorAll('[data-needs-calculator]')) {
    control.disabled = false;
  }
  form.removeAttribute('aria-busy');
  if (leftWhileLoading) {
    recalculate();
  }
}

// The switch needs no calculator: it works from the start, as the fields do.
keepScreenOnWhenAsked(document.getElementById('WakeLockSwitch'));

// The fields are ready for typing, by the rule they are filtered with from now on.
filteredBoxes.forEach((box) => filterTypedBeforeStart(box));
settingBoxes.forEach((box) => filterTypedBeforeStart(box, enteredSettingKey));
inputs.forEach(holdWhatIsRead);
performance.mark('fields-ready');

// The calculator, its module compiled while its script loads, and the
// scripts of its Measure Tun, Mash Steps and Boiling Point dialogs. Without
// them nothing can be worked out: the page says so rather than waiting on,
// and its fields take typing as while it loaded. (A module that cannot be
// had is loadCalculator's to report, where the script could be had; a script
// of the page that cannot be had the page's own, in index.html.)
const compiled = WebAssembly.compileStreaming(fetch('kettlewise.wasm'));
compiled.catch(() => {});
const loaded = await Promise.all([
  import('./calculator.js').then(({ loadCalculator }) => loadCalculator(compiled)),
  import('./tun-dialog.js'),
  import('./mash-steps.js'),
  import('./boiling-point.js'),
]).catch((reason) => {
  console.error(reason);
  return null;
});
if (loaded === null) {
  window.kettlewiseCannotCalculate();
} else {
  startCalculator(...loaded);
  performance.mark('calculator-ready');
}

// What neither the fields nor the calculator wait for follows them.
// Storage that fails says so once, whenever it first fails.
const storageNote = document.getElementById('StorageNote');
storage.onFailure = () => {
  storageNote.hidden = false;
};
storageNote.hidden = !storage.failed;

// The focus scrolls no field behind the results bar, however tall it grows.
const resultsBar = document.getElementById('GroupBox4');
new ResizeObserver(() => {
  document.documentElement.style.setProperty('--results-height',
    `${resultsBar.getBoundingClientRect().height + 16}px`);
}).observe(resultsBar);


if ('requestIdleCallback' in window) {
  requestIdleCallback(decimalComma);
}

// A first visit leaves the network to the page's own files until here.
if (serviceWorkers && !serviceWorkers.controller) {
  serviceWorkers.register('sw.js');
  // Texts asked for before the service worker took the page over are asked
  // for again through it, so that they are kept for a visit offline: those
  // still on their way too, as the language picked then is spoken once they arrive.
  serviceWorkers.addEventListener('controllerchange', () => {
    for (const code of window.kettlewiseLanguage.requested()) {
      fetch(`texts/${code}.js`).catch(() => {});
    }
  });
}
