// The text table the page's markup is filled from (calc/texts/en.json): the
// page's tests compare what it shows with it, rather than with a copy of their
// own. The window's tests pin the table's texts against the design.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const table = JSON.parse(readFileSync(path.resolve(here, '../../calc/texts/en.json'), 'utf8'));
const entries = [...Object.values(table.forms).flatMap(Object.entries),
  ...Object.entries(table.texts)];

// id -> the US text, which is all the page shows.
export const kTexts = new Map(entries.map(([id, text]) =>
  [id, typeof text === 'string' ? text : text.us]));

// The text of an id; an id the table lacks fails the test that asks.
export function textOf(id) {
  if (!kTexts.has(id)) {
    throw new Error(`the text table has no ${id}`);
  }
  return kTexts.get(id);
}
