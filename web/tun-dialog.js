// The Measure Tun dialog of the page: made from its template when first
// opened, its handlers translated into the dialog's logic (web/Binding.cpp,
// TunDialogActions), as the window's dialog does. The kept days of each unit
// system stay in the browser's storage.

// "YYYY-MM-DD" of the brewer's own day.
function today() {
  const now = new Date();
  const twoDigits = (number) => String(number).padStart(2, '0');
  return `${now.getFullYear()}-${twoDigits(now.getMonth() + 1)}-${twoDigits(now.getDate())}`;
}

// The storage entry of a unit system's kept days, as window.kettlewiseStorage
// keeps them, for the storage events of other tabs.
const keptDaysKey = (units) => `kettlewise.keptDays.${units}`;

// `page` holds what the dialog shares with the calculator's page: its bound
// calculator, show(control, text), focusField(box), showFault(text), the key
// filters filterTyping and filterChords, the guards refuseDragging(box) and
// holdWhatIsRead(box) and useThermalMass(text).
export function createTunDialog(page) {
  const template = document.getElementById('TunDialogTemplate');
  document.body.append(template.content.cloneNode(true));
  const dialog = document.getElementById('TunDialog');
  const tun = page.calculator.tunDialog();
  const controls = new Map(tun.fieldNames.map((name) => [name, document.getElementById(name)]));
  const readings = [...controls.values()].filter((control) => control instanceof HTMLInputElement);
  const keepButton = document.getElementById('KeepButton');
  const useButton = document.getElementById('UseTunButton');
  const list = document.getElementById('KeptDaysList');
  const notice = document.getElementById('KeptDaysNotice');
  let units = 'us';

  // Kept days too long to read are left as they stand, and the days kept
  // now with them.
  const tooLongNotice = document.getElementById('KeptDaysTooLongNotice');
  const storage = window.kettlewiseStorage;

  function storeKeptDays() {
    notice.hidden = storage.keepKeptDays(units, tun.keptDaysText()) || storage.keptDaysTooLong(units);
  }

  // What storage holds now: '' for nothing, null where it cannot be read or
  // holds more than can be read.
  function storedKeptDays() {
    const text = storage.keptDays(units);
    tooLongNotice.hidden = !storage.keptDaysTooLong(units);
    notice.hidden = text !== null || storage.keptDaysTooLong(units);
    return text;
  }

  // The rows are made again only when the days change: a row made again
  // under a finger would lose its tap.
  let shownLines = null;
  function showKeptDays() {
    const lines = tun.keptDayLines();
    const linesText = JSON.stringify(lines);
    if (linesText === shownLines) {
      return;
    }
    shownLines = linesText;
    const rows = lines.map((line, index) => {
      const row = document.createElement('li');
      const day = document.createElement('span');
      day.id = `KeptDayLabel${index}`;
      day.textContent = line.text;
      const remove = document.createElement('button');
      remove.id = `RemoveDayButton${index}`;
      remove.type = 'button';
      remove.textContent = template.dataset.removeCaption;
      remove.setAttribute('aria-label', line.removeName);
      remove.addEventListener('click', () => {
        // From what storage holds now, so that another tab's days stay.
        runHandler((texts) => tun.remove(texts, index, storedKeptDays()));
        storeKeptDays();
        keepButton.focus();
      });
      row.append(day, remove);
      return row;
    });
    list.replaceChildren(...rows);
  }

  // Hands the readings in, runs one handler and shows what it wrote and what
  // can be done next.
  function runHandler(handler) {
    const texts = Object.fromEntries(readings.map((box) => [box.id, box.value]));
    const outcome = handler(texts);
    for (const [name, text] of Object.entries(outcome.written)) {
      page.show(controls.get(name), text);
    }
    showKeptDays();
    keepButton.disabled = !tun.canKeep();
    useButton.disabled = !tun.canUse();
    if (outcome.focus !== null) {
      const control = controls.get(outcome.focus);
      if (control instanceof HTMLInputElement) {
        page.focusField(control);
      } else {
        control.focus();
      }
    }
    if (outcome.fault !== null) {
      page.showFault(outcome.fault);
    }
    return outcome;
  }

  for (const box of readings) {
    page.refuseDragging(box);
    page.holdWhatIsRead(box);
    box.addEventListener('keydown', page.filterChords);
    box.addEventListener('beforeinput', page.filterTyping);
    box.addEventListener('input', () => runHandler(tun.readingEdited));
    // Enter moves on, a phone keyboard's Next; in the last reading it measures, as Go.
    box.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing || event.ctrlKey || event.altKey ||
          event.metaKey || event.shiftKey) {
        return;
      }
      event.preventDefault();
      runHandler((texts) => tun.readingEntered(texts, box.id));
    });
    box.addEventListener('focusout', () => {
      if (document.hasFocus()) {
        runHandler(tun.recalculate);
      }
    });
  }
  keepButton.addEventListener('click', () => {
    // Among what storage holds now, so that another tab's days stay.
    runHandler((texts) => tun.keep(texts, today(), storedKeptDays()));
    storeKeptDays();
  });
  // Another tab kept or removed a day: the list, its mean and Use follow.
  window.addEventListener('storage', (event) => {
    if (!dialog.open || (event.key !== null && event.key !== keptDaysKey(units))) {
      return;
    }
    const stored = storedKeptDays();
    if (stored !== null) {
      runHandler((texts) => tun.keptDaysStored(texts, stored));
    }
  });
  useButton.addEventListener('click', () => {
    const outcome = runHandler(tun.use);
    if (outcome.used !== '') {
      dialog.close();
      page.useThermalMass(outcome.used);
    }
  });
  document.getElementById('CloseButton').addEventListener('click', () => dialog.close());

  return {
    // Opens the dialog modally in `openUnits` ('us' or 'metric').
    open(openUnits) {
      units = openUnits;
      runHandler((texts) => tun.open(texts, units, storedKeptDays() ?? ''));
      dialog.showModal();
      page.focusField(controls.get('TunGrainWeightEditBox'));
    },
  };
}
