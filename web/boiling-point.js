// The Boiling Point dialog of the page: made from its template when first
// opened, its handlers translated into the dialog's logic (web/Binding.cpp,
// BoilingPointActions), as the window's dialog does. The altitude of each
// unit system stays in the browser's storage, under the name the logic gives it.

// `page` holds what the dialog shares with the calculator's page: its bound
// calculator, focusField(box), bindDialogBoxes (page.js), and
// runCalculator(handler), which runs a handler of the calculator's form and
// shows what it wrote.
export function createBoilingPoint(page) {
  const template = document.getElementById('BoilingPointDialogTemplate');
  document.body.append(template.content.cloneNode(true));
  const dialog = document.getElementById('BoilingPointDialog');
  const boiling = page.calculator.boilingPoint();
  const controls = new Map(boiling.fieldNames.map((name) => [name, document.getElementById(name)]));
  const boxes = [...dialog.querySelectorAll('input')];
  const useButton = document.getElementById('UseBoilingPointButton');
  const storage = window.kettlewiseStorage;
  let units = page.calculator.units();

  // What the logic cannot read it says in its line; a fault is shown all the
  // same, as every form's is. Use can be used while a boiling point is shown.
  const runHandler = page.bindDialogBoxes({
    boxes,
    controls,
    edited: (name, texts) => boiling.recalculate(texts),
    left: () => runHandler(boiling.recalculate),
    // Enter moves from the altitude to the pressure, and from there to the line.
    lastStop: () => controls.get('BoilingPointResultLabel'),
    unitsShown: () => units,
    afterRun: () => {
      useButton.disabled = !boiling.canUse();
    },
  });
  runHandler(() => boiling.startIn(units, (keptUnits, name) => storage.read(keptUnits, name)));
  useButton.addEventListener('click', () => {
    const { used } = runHandler(boiling.use);
    if (used !== '') {
      dialog.close();
      page.runCalculator((texts) => boiling.useBoilingTemp(used, texts));
    }
  });
  document.getElementById('BoilingCloseButton').addEventListener('click', () => dialog.close());

  return {
    // Opens the dialog modally in `openUnits` ('us' or 'metric').
    open(openUnits) {
      units = openUnits;
      runHandler((texts) => boiling.open(texts, units));
      dialog.showModal();
      page.focusField(controls.get('AltitudeEditBox'));
    },
  };
}
