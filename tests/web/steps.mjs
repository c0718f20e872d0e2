// Steps the page's tests take, and what they read back.
import assert from 'node:assert/strict';

export const labels = (page) => page.evaluate(() =>
  ['StrikeResultsLabel', 'BoostResultsLabel'].map((id) => document.getElementById(id).innerText));
export const values = (page, ids) => page.evaluate((list) =>
  list.map((id) => document.getElementById(id).value), ids);
export const focusedId = (page) => page.evaluate(() => document.activeElement?.id);
export const openDialogs = (page) => page.evaluate(() =>
  [...document.querySelectorAll('dialog:modal')].map((dialog) => dialog.id));

// Clicks into a box and replaces its text, typing key by key. The text is
// selected as a mouse would select it: Ctrl+A selects nothing in the
// calculation fields.
export async function replaceText(page, id, text) {
  await page.click(`#${id}`);
  await page.$eval(`#${id}`, (box) => box.select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// The same, then leaves the box with Tab.
export async function typeInto(page, id, text) {
  await replaceText(page, id, text);
  await page.keyboard.press('Tab');
}

// Closes a page after checking that no script on it failed.
export async function finish(page) {
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
}

// The error box once it has opened (it opens when the focus change is over).
export async function errorBoxText(page) {
  await page.waitForSelector('#ErrorBox:modal');
  return page.$eval('#ErrorBoxText', (text) => text.textContent);
}
