// The page's event handlers: they translate events into the calculator's
// handlers and show what those wrote, as the desktop window does.
import { loadCalculator } from './calculator.js';

const form = document.getElementById('Form1');
const errorBox = document.getElementById('ErrorBox');
const aboutBox = document.getElementById('AboutBox');
const inputs = [...form.querySelectorAll('input')];
const filteredBoxes = inputs.filter((box) => box.hasAttribute('data-filtered'));

// Until the calculator has loaded, the fields take typing as it comes; it is
// filtered once the key filter can run, when the calculator has loaded.
let calculator = null;
let controls = null;
// A filtered field left while loading: its run follows once the calculator is there.
let leftWhileLoading = false;

// The error box is modal: from a fault until it is closed no handler runs.
let faultShown = false;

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

function showFault(text) {
  faultShown = true;
  document.getElementById('ErrorBoxText').textContent = text;
  // After the focus change that raised it is over, so that closing the box
  // gives the focus back to where the user had moved it.
  setTimeout(() => errorBox.showModal());
}

function runHandler(handler) {
  if (faultShown) {
    return;
  }
  const texts = Object.fromEntries(inputs.map((box) => [box.id, box.value]));
  const outcome = handler(texts);
  for (const [name, text] of Object.entries(outcome.written)) {
    show(controls.get(name), text);
  }
  if (outcome.focus !== null) {
    focusField(controls.get(outcome.focus));
  }
  if (outcome.fault !== null) {
    showFault(outcome.fault);
  }
}

// What typed text becomes: each unit through the key filter, which refuses
// some and may turn others into what they enter as.
function passedKeys(text) {
  let passed = '';
  for (let unit = 0; unit < text.length; ++unit) {
    const entered = calculator.enteredKey(text.charCodeAt(unit));
    if (entered !== 0) {
      passed += String.fromCharCode(entered);
    }
  }
  return passed;
}

// Each typed character goes through the key filter on its own and enters as
// what it becomes; the ones it refuses never reach the box. Deletions, and
// pasting from a menu, pass untouched, as in the window.
function filterTyping(event) {
  if (calculator === null) {
    keepTypingOnly(event);
    return;
  }
  if (event.inputType !== 'insertText' || event.data === null) {
    return;
  }
  const passed = passedKeys(event.data);
  if (passed === event.data) {
    return;
  }
  event.preventDefault();
  if (passed !== '') {
    const box = event.target;
    box.setRangeText(passed, box.selectionStart, box.selectionEnd, 'end');
  }
}

// While loading, a filtered field takes typed text and deletions, which the
// key filter goes over once it can; text pasted then would be filtered as if
// typed, so it is refused until the calculator is there.
function keepTypingOnly(event) {
  if (!/^(insertText|insertCompositionText|delete)/.test(event.inputType)) {
    event.preventDefault();
  }
}

// A Ctrl chord with a letter types that letter's control character (Ctrl+V is
// 22), as in the window; the browser's own command runs only if the key
// filter lets the character in, which it never does. While the calculator
// loads no chord runs.
function filterChords(event) {
  if (!event.ctrlKey || event.altKey || event.metaKey || !/^[a-z]$/i.test(event.key)) {
    return;
  }
  const controlCharacter = event.key.toUpperCase().charCodeAt(0) - 'A'.charCodeAt(0) + 1;
  if (calculator === null || calculator.enteredKey(controlCharacter) === 0) {
    event.preventDefault();
  }
}

// What the key filter would have let through of the text typed while loading.
function filterTypedWhileLoading(box) {
  const passed = passedKeys(box.value);
  if (passed !== box.value) {
    const caret = passedKeys(box.value.slice(0, box.selectionEnd)).length;
    box.value = passed;
    box.setSelectionRange(caret, caret);
  }
}

function recalculate() {
  if (calculator === null) {
    leftWhileLoading = true;
    return;
  }
  runHandler(calculator.recalculateIfInputsPresent);
}

for (const box of filteredBoxes) {
  box.addEventListener('keydown', filterChords);
  box.addEventListener('beforeinput', filterTyping);
  box.addEventListener('focusout', () => {
    // Focus leaving the page with it is no exit from the field.
    if (document.hasFocus()) {
      recalculate();
    }
  });
}
// No text is dragged out of a field or dropped into one, as on the desktop:
// Chromium deletes dragged text from its field even where the drop is refused.
for (const box of inputs) {
  box.addEventListener('dragstart', (event) => event.preventDefault());
  box.addEventListener('drop', (event) => event.preventDefault());
}
document.getElementById('CalculateButton').addEventListener('click', recalculate);
document.getElementById('ResetButton').addEventListener('click', () =>
  runHandler(calculator.resetFields));
document.getElementById('Button1').addEventListener('click', () => aboutBox.showModal());
// The page calculates in US units; the dialog takes the system as it opens.
const kUnits = 'us';
let tunDialog = null;
document.getElementById('MeasureTunButton').addEventListener('click', async () => {
  if (tunDialog === null) {
    const { createTunDialog } = await import('./tun-dialog.js');
    tunDialog ??= createTunDialog({
      calculator, show, focusField, showFault, filterTyping, filterChords,
      grainTexts: () => ['GrainWeightEditBox', 'GrainTempEditBox'].map((id) => controls.get(id).value),
      useThermalMass(text) {
        show(controls.get('VesselFactorEditBox'), text);
        recalculate();
      },
    });
  }
  tunDialog.open(kUnits);
});
// Escape leaves the About box open, as it leaves the desktop's; OK closes it.
aboutBox.addEventListener('cancel', (event) => event.preventDefault());
errorBox.addEventListener('close', () => {
  faultShown = false;
});
// A click beside a box, on the page it covers, leaves the focus in the box.
for (const box of [errorBox, aboutBox]) {
  box.addEventListener('mousedown', (event) => {
    if (event.target === box) {
      event.preventDefault();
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
focusField(document.getElementById('FirstRestEditBox'));

// The language picked speaks at once and on the next visits. Sentences shown
// are written again in it; what the brewer typed stays.
const languageSelect = document.getElementById('LanguageSelect');
languageSelect.addEventListener('change', () => {
  const language = window.kettlewiseLanguage;
  const strike = document.getElementById('StrikeResultsLabel');
  const sentencesShown = strike.textContent !== language.text('StrikeResultsLabel.start');
  language.remember(languageSelect.value);
  language.show(languageSelect.value);
  if (calculator) {
    calculator.useLanguage(language.code);
    if (sentencesShown) {
      recalculate();
    }
  }
});

calculator = await loadCalculator(window.kettlewiseWasm);
calculator.useLanguage(window.kettlewiseLanguage.code);
controls = new Map(calculator.fieldNames.map((name) => [name, document.getElementById(name)]));
filteredBoxes.forEach(filterTypedWhileLoading);
for (const button of form.querySelectorAll('button[data-needs-calculator]')) {
  button.disabled = false;
}
form.removeAttribute('aria-busy');
if (leftWhileLoading) {
  recalculate();
}
performance.mark('fields-ready');

// A first visit leaves the network to the page's own files until here.
if (serviceWorkers && !serviceWorkers.controller) {
  serviceWorkers.register('sw.js');
}
