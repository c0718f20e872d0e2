// The Mash Steps dialog of the page: made from its template when first
// opened, its handlers translated into the dialog's logic (web/Binding.cpp,
// MashStepsActions), as the window's dialog does. Its settings of each unit
// system stay in the browser's storage, under the names the logic gives them.

// `page` holds what the dialog shares with the calculator's page: its bound
// calculator, focusField(box), bindDialogBoxes (page.js), calculatorTexts()
// and runCalculator(handler), which runs a handler of the calculator's form
// and shows what it wrote.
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

  const runHandler = page.bindDialogBoxes({
    boxes,
    controls,
    edited: (name, texts) => steps.fieldEdited(name, texts),
    left(box) {
      const outcome = runHandler(steps.recalculate);
      // One value in both places: the calculator's boost follows, and the
      // steps start again from its record.
      if (box.id === 'RestTempEditBox2' && outcome.fault === null) {
        page.runCalculator((texts) => steps.useSecondRest(box.value, texts));
        runHandler((texts) => steps.open(texts, units, page.calculatorTexts(), keptDays()));
      }
    },
    // Enter moves to the next box, the last one's to the Close button.
    lastStop: () => document.getElementById('StepsCloseButton'),
    unitsShown: () => units,
  });
  runHandler(() => steps.startIn(units, (keptUnits, name) => storage.read(keptUnits, name)));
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
