  // The brewer's language, before anything is painted: the one they chose on
  // the page before, else the first of the browser's languages with a table
  // ("pt-PT" finds pt_BR), else English. Its texts are loaded at once and put
  // in when the body is there.
  // A first visit in a language other than English, from a country that
  // measures in metric (all but the US, Liberia and Myanmar), opens in metric
  // units, as the window's first run does.
  window.kettlewiseLanguage = (() => {
    const codes = {{page.codes}};
    const key = 'kettlewise.language';
    const partsOf = (tag) => {
      const [language, country = ''] = tag.toLowerCase().replaceAll('_', '-').split('-');
      return { language, country };
    };
    // The code of the first tag with a table, and the tag.
    const wished = (tags) => {
      for (const tag of tags) {
        const { language, country } = partsOf(tag);
        const same = codes.filter((code) => partsOf(code).language === language);
        if (same.length > 0) {
          return { code: same.find((code) => partsOf(code).country === country) ?? same[0], tag };
        }
      }
      return { code: 'en', tag: 'en' };
    };
    const customaryCountries = {{page.customaryCountries}};
    const measuresInMetric = ({ code, tag }) =>
      code !== 'en' && !customaryCountries.includes(partsOf(tag).country || partsOf(code).country);
    let chosen = null;
    try {
      chosen = localStorage.getItem(key);
    } catch {
      // Storage refused: the browser's languages decide.
    }
    const wish = codes.includes(chosen) ? { code: chosen, tag: chosen }
      : wished(navigator.languages ?? [navigator.language]);
    const keptUnits = window.kettlewiseStorage.units();
    // Painted in the system the page was left in (US units where what was kept
    // names no system), as the calculator starts.
    // The page's scripts set and read such attributes by name: the first use
    // of `dataset`, or of a regular expression, costs the page some tenths of
    // a millisecond before its first paint.
    document.documentElement.setAttribute('data-units', keptUnits !== null
      ? (keptUnits === 'metric' ? 'metric' : 'us') : measuresInMetric(wish) ? 'metric' : 'us');
    // The texts of each language loaded: id -> text. Their scripts
    // (texts/<code>.js) hand them in as the texts of `ids`, in that order,
    // with the digest of the build's texts they belong to; after them come
    // those the calculator is handed to speak the language.
    const ids = {{page.ids}};
    const textsDigest = {{page.digest}};
    const loaded = new Map();
    const calculatorTexts = new Map();
    const loading = new Map();
    // Resolves to the texts of a language, or to null where they cannot be had
    // (no network, and not kept by the service worker).
    const textsOf = (code) => {
      if (!loading.has(code)) {
        loading.set(code, new Promise((resolve) => {
          const script = document.createElement('script');
          script.src = `texts/${code}.js`;
          script.onload = () => resolve(loaded.get(code) ?? null);
          script.onerror = () => {
            loading.delete(code);
            resolve(null);
          };
          document.head.append(script);
        }));
      }
      return loading.get(code);
    };
    // Every marked place: [element, attribute ('' for its text), id]; found
    // anew each time, as the Measure Tun dialog's template, and the dialog
    // once made from it, speak the language too.
    const marked = {{page.markedSelector}};
    const places = () => [document, ...[...document.querySelectorAll('template')]
      .map((template) => template.content)]
      .flatMap((root) => [...root.querySelectorAll(marked)])
      .flatMap((element) => [...element.attributes]
        .filter(({ name }) => name === 'data-text' || name.startsWith('data-text-'))
        .map(({ name, value }) => [element, name.slice('data-text-'.length), value]));
    const language = {
      code: 'en',
      // The units of a page with none kept.
      units: measuresInMetric(wish) ? 'metric' : 'us',
      remember(code) {
        try {
          localStorage.setItem(key, code);
        } catch {
          // Not remembered; this visit still speaks it.
        }
      },
      // Texts written for other ids (another build's, as during a deploy,
      // even the same ids in another order) would not fit this page: refused.
      arrived(code, digest, texts) {
        if (digest === textsDigest) {
          loaded.set(code, new Map(ids.map((id, index) => [id, texts[index]])));
          calculatorTexts.set(code, texts.slice(ids.length));
        }
      },
      // The texts the calculator is handed to speak a language it has not
      // built in, once loaded (none for English, which it has).
      calculatorTexts: (code) => calculatorTexts.get(code) ?? [],
      // Resolves to a text in the language spoken, or null where its texts cannot be had.
      text: (id) => textsOf(language.code).then((texts) => texts?.get(id) ?? null),
      // Puts every marked text in the language of `code`; resolves to whether
      // its texts could be had (else the page speaks on as it did).
      async show(code) {
        const texts = await textsOf(code);
        if (texts !== null) {
          showTexts(code, texts);
        }
        return texts !== null;
      },
      // The codes of the languages whose texts were asked for, loaded or on their way.
      requested: () => [...loading.keys()],
      // Whether the page speaks the language it was to start in.
      startedAsWished: true,
    };
    const showTexts = (code, texts) => {
      for (const [element, attribute, id] of places()) {
        if (attribute) {
          element.setAttribute(attribute, texts.get(id));
        } else {
          element.textContent = texts.get(id);
        }
      }
      language.code = code;
      document.documentElement.lang = code.replace('_', '-');
      document.documentElement.setAttribute('data-language', code);
      document.getElementById('LanguageSelect').value = code;
    };
    // The texts of the language the page starts in come before the body, so
    // that its first layout and paint are in that language: the parser waits
    // for them, as it waits for no other file. Once the body is there they
    // are put in, or, where they could not be had, the page speaks English.
    if (wish.code !== 'en') {
      document.write(`<script src="texts/${wish.code}.js"><\/script>`);
      language.parsed = () => {
        const texts = loaded.get(wish.code) ?? null;
        if (texts !== null) {
          loading.set(wish.code, Promise.resolve(texts));
          showTexts(wish.code, texts);
        }
        language.startedAsWished = texts !== null;
      };
    }
    return language;
  })();
