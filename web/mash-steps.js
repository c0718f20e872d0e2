// The Mash Steps dialog of the page: made from its template when first
// opened, its handlers translated into the dialog's logic (web/Binding.cpp,
// MashStepsActions), as the window's dialog does. Its settings of each unit
// system stay in the browser's storage, under the names the logic gives them.

// `page` holds what the dialog shares with the calculator's page: its bound
// calculator, show(control, text), focusField(box), showFault(text), the key
// filters filterTyping, filterSettingTyping and filterChords, the guards
// refuseDragging(box) and holdWhatIsRead(box), calculatorTexts() and
// runCalculator(handler), which runs a handler of the calculator's form and
// shows what it wrote.
export function createMashSteps(page) {
  const template = document.getElementById('MashStepsDialogTemplate');
  document.body.append(template.content.cloneNode(true));
  const dialog = document.getElementById('MashStepsDialog');
  const steps = page.calculator.mashSteps();
  const controls = new Map(steps.fieldNames.map((name) => [name, document.getElementById(name)]));
  // In the order the dialog shows them, rest by rest.
  const boxes = [...dialog.querySelectorAll('input')];
  const storage = window.kettlewiseStorage;
  let units = page.calculator.units();
  // The Measure Tun dialog's kept days in the system shown, for their loss rate.
  const keptDays = () => storage.keptDays(units) ?? '';

  // Hands the boxes' texts in, runs one handler and shows what it wrote.
  function runHandler(handler) {
    const texts = Object.fromEntries(boxes.map((box) => [box.id, box.value]));
    const outcome = handler(texts);
    for (const [name, text] of Object.entries(outcome.written)) {
      page.show(controls.get(name), text);
    }
    if (outcome.fault !== null) {
      page.showFault(outcome.fault);
    }
    return outcome;
  }

  // Enter moves to the next box, the last one's to the Close button.
  function moveOnWithEnter(event) {
    if (event.key !== 'Enter' || event.isComposing || event.ctrlKey || event.altKey ||
        event.metaKey || event.shiftKey) {
      return;
    }
    event.preventDefault();
    const next = boxes[boxes.indexOf(event.target) + 1];
    if (next === undefined) {
      document.getElementById('StepsCloseButton').focus();
    } else {
      page.focusField(next);
    }
  }

  runHandler(() => steps.startIn(units, (keptUnits, name) => storage.read(keptUnits, name)));
  for (const box of boxes) {
    const setting = box.getAttribute('data-role') === 'setting';
    page.refuseDragging(box);
    page.holdWhatIsRead(box);
    box.addEventListener('keydown', page.filterChords);
    box.addEventListener('keydown', moveOnWithEnter);
    box.addEventListener('beforeinput',
      setting ? page.filterSettingTyping : page.filterTyping);
    box.addEventListener('input', () => {
      runHandler((texts) => steps.fieldEdited(box.id, texts));
      if (setting) {
        storage.writeSetting(units, box, box.value);
      }
    });
    box.addEventListener('focusout', () => {
      if (!document.hasFocus()) {
        return;
      }
      const outcome = runHandler(steps.recalculate);
      // One value in both places: the calculator's boost follows, and the
      // steps start again from its record.
      if (box.id === 'RestTempEditBox2' && outcome.fault === null) {
        page.runCalculator((texts) => steps.useSecondRest(box.value, texts));
        runHandler((texts) => steps.open(texts, units, page.calculatorTexts(), keptDays()));
      }
    });
  }
  document.getElementById('StepsCloseButton').addEventListener('click', () => dialog.close());

  return {
    // Opens the dialog modally in `openUnits` ('us' or 'metric').
    open(openUnits) {
      units = openUnits;
      runHandler((texts) => steps.open(texts, units, page.calculatorTexts(), keptDays()));
      dialog.showModal();
      page.focusField(controls.get('RestReadingEditBox1'));
    },
  };
}
