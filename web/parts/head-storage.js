  // What the page keeps in the browser's storage: the unit system, per unit
  // system texts such as its settings, by name, and the Measure Tun dialog's
  // kept days. Storage that cannot be read or written (switched off, full)
  // keeps nothing and gives nothing back; whoever set onFailure hears of it
  // once, and `failed` says so after.
  window.kettlewiseStorage = (() => {
    const kUnitsKey = 'kettlewise.units';
    const keyOf = (units, name) => `kettlewise.${units}.${name}`;
    const keptDaysKey = (units) => `kettlewise.keptDays.${units}`;
    // Kept days in UTF-16 units: some 1,600 days of brewing, more than a
    // brewer keeps. A longer entry is none the page wrote (some 3 MB would
    // not even fit the calculator's memory): it is refused, and left as it stands.
    const kMaxKeptDaysLength = 65536;
    const tooLong = new Set();
    let failed = false;
    let onFailure = () => {};
    function attempt(step) {
      try {
        return step();
      } catch {
        if (!failed) {
          failed = true;
          onFailure();
        }
        return null;
      }
    }
    return {
      get failed() { return failed; },
      set onFailure(listener) { onFailure = listener; },
      units: () => attempt(() => localStorage.getItem(kUnitsKey)),
      keepUnits: (units) => attempt(() => localStorage.setItem(kUnitsKey, units)),
      read: (units, name) => attempt(() => localStorage.getItem(keyOf(units, name))),
      write: (units, name, text) => attempt(() => localStorage.setItem(keyOf(units, name), text)),
      // A setting's box, kept under its stored name (data-stored-name, as the
      // calculation declares it), or under the box's id, where earlier
      // versions kept it, until it is written again.
      readSetting: (units, box) => attempt(() =>
        localStorage.getItem(keyOf(units, box.getAttribute('data-stored-name'))) ??
        localStorage.getItem(keyOf(units, box.id))),
      writeSetting: (units, box, text) => attempt(() =>
        localStorage.setItem(keyOf(units, box.getAttribute('data-stored-name')), text)),
      // The kept days of a unit system as the dialog wrote them ('' for none),
      // or null where storage fails or what it holds is too long to read.
      keptDays: (units) => attempt(() => {
        const text = localStorage.getItem(keptDaysKey(units)) ?? '';
        if (text.length > kMaxKeptDaysLength) {
          tooLong.add(units);
          return null;
        }
        return text;
      }),
      // Whether the kept days of a unit system were refused as too long to read.
      keptDaysTooLong: (units) => tooLong.has(units),
      // Stores the kept days of a unit system; returns whether they are stored:
      // not where storage fails, where they are more than the page would read
      // back, or over an entry too long to read.
      keepKeptDays(units, text) {
        if (tooLong.has(units) || text.length > kMaxKeptDaysLength) {
          return false;
        }
        return attempt(() => {
          localStorage.setItem(keptDaysKey(units), text);
          return true;
        }) ?? false;
      },
    };
  })();
