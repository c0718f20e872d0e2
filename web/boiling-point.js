// The Boiling Point dialog of the page: made from its template when first
// opened, its handlers translated into the dialog's logic (web/Binding.cpp,
// BoilingPointActions), as the window's dialog does. The altitude of each
// unit system stays in the browser's storage, under the name the logic gives it.

// `page` holds what the dialog shares with the calculator's page: its bound
// calculator, show(control, text), focusField(box), showFault(text), the key
// filters filterTyping, filterSettingTyping and filterChords, the guards
// refuseDragging(box) and holdWhatIsRead(box), and runCalculator(handler),
// which runs a handler of the calculator's form and shows what it wrote.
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

  // Hands the boxes' texts in, runs one handler and shows what it wrote and
  // whether Use can be used. What the logic cannot read it says in its line;
  // a fault is shown all the same, as every form's is.
  function runHandler(handler) {
    const texts = Object.fromEntries(boxes.map((box) => [box.id, box.value]));
    const outcome = handler(texts);
    for (const [name, text] of Object.entries(outcome.written)) {
      page.show(controls.get(name), text);
    }
    if (outcome.fault !== null) {
      page.showFault(outcome.fault);
    }
    useButton.disabled = !boiling.canUse();
    return outcome;
  }

  // Enter moves from the altitude to the pressure, and from there to the line.
  function moveOnWithEnter(event) {
    if (event.key !== 'Enter' || event.isComposing || event.ctrlKey || event.altKey ||
        event.metaKey || event.shiftKey) {
      return;
    }
    event.preventDefault();
    const next = boxes[boxes.indexOf(event.target) + 1];
    if (next === undefined) {
      controls.get('BoilingPointResultLabel').focus();
    } else {
      page.focusField(next);
    }
  }

  runHandler(() => boiling.startIn(units, (keptUnits, name) => storage.read(keptUnits, name)));
  for (const box of boxes) {
    const setting = box.getAttribute('data-role') === 'setting';
    page.refuseDragging(box);
    page.holdWhatIsRead(box);
    box.addEventListener('keydown', page.filterChords);
    box.addEventListener('keydown', moveOnWithEnter);
    box.addEventListener('beforeinput', setting ? page.filterSettingTyping : page.filterTyping);
    box.addEventListener('input', () => {
      runHandler(boiling.recalculate);
      if (setting) {
        storage.writeSetting(units, box, box.value);
      }
    });
    box.addEventListener('focusout', () => {
      if (document.hasFocus()) {
        runHandler(boiling.recalculate);
      }
    });
  }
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
