// The page's event handlers: they translate events into the calculator's
// handlers and show what those wrote, as the desktop window does.
import { loadCalculator } from './calculator.js';

const form = document.getElementById('Form1');
const errorBox = document.getElementById('ErrorBox');
const aboutBox = document.getElementById('AboutBox');

const calculator = await loadCalculator(window.kettlewiseWasm);
const controls = new Map(calculator.fieldNames.map((name) => [name, document.getElementById(name)]));
const inputs = [...controls.values()].filter((control) => control instanceof HTMLInputElement);

// The error box is modal: from a fault until it is closed no handler runs.
let faultShown = false;
// The field the shown fault names, focused once its box is closed.
let fieldToFix = null;
// While the focus moves there no one leaves a field: no run follows.
let movingFocusToFix = false;

// Whether the browser's language writes decimals with a comma, as the
// window asks QLocale::system(): the typing rule enters a typed comma as the point then.
const decimalComma = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
  .find((part) => part.type === 'decimal')?.value === ',';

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

function showFault(text, field) {
  faultShown = true;
  fieldToFix = field;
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
    showFault(outcome.fault, outcome.fieldToFix);
  }
}

// Each typed character goes through the key filter on its own and enters as
// what it becomes; the ones it refuses never reach the box. Deletions, and
// pasting from a menu, pass untouched, as in the window.
function filterTyping(event) {
  if (event.inputType === 'insertFromDrop') {
    event.preventDefault();
    return;
  }
  if (event.inputType !== 'insertText' || event.data === null) {
    return;
  }
  let passed = '';
  for (let unit = 0; unit < event.data.length; ++unit) {
    const entered = calculator.enteredKey(event.data.charCodeAt(unit), decimalComma);
    if (entered !== 0) {
      passed += String.fromCharCode(entered);
    }
  }
  if (passed === event.data) {
    return;
  }
  event.preventDefault();
  if (passed !== '') {
    const box = event.target;
    box.setRangeText(passed, box.selectionStart, box.selectionEnd, 'end');
  }
}

// A Ctrl chord with a letter types that letter's control character (Ctrl+V is
// 22), as in the window; the browser's own command runs only if the key
// filter lets the character in, which it never does.
function filterChords(event) {
  if (!event.ctrlKey || event.altKey || event.metaKey || !/^[a-z]$/i.test(event.key)) {
    return;
  }
  const controlCharacter = event.key.toUpperCase().charCodeAt(0) - 'A'.charCodeAt(0) + 1;
  if (calculator.enteredKey(controlCharacter, decimalComma) === 0) {
    event.preventDefault();
  }
}

function recalculate() {
  runHandler(calculator.recalculateIfInputsPresent);
}

for (const box of form.querySelectorAll('input[data-filtered]')) {
  box.addEventListener('keydown', filterChords);
  box.addEventListener('beforeinput', filterTyping);
  box.addEventListener('focusout', () => {
    // Focus leaving the page with it is no exit from the field.
    if (document.hasFocus() && !movingFocusToFix) {
      recalculate();
    }
  });
}
document.getElementById('CalculateButton').addEventListener('click', recalculate);
document.getElementById('ResetButton').addEventListener('click', () =>
  runHandler(calculator.resetFields));
document.getElementById('Button1').addEventListener('click', () => aboutBox.showModal());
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
      focusField(controls.get(field));
      movingFocusToFix = false;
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

form.disabled = false;
focusField(controls.get('FirstRestEditBox'));
performance.mark('fields-ready');

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js');
}
