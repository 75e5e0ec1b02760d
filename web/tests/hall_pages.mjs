// SPDX-License-Identifier: MIT
// What the hall's browser tests do on its pages: find an element of the practice screen, read
// the record, open the trainer's page and take a trainee's seat, type the trainer's start price, and note what a page must
// not do.

import { waitFor } from './session.mjs';

export const board = (page, name) => page.locator(`[data-window="Form1"] [data-name="${name}"]`);
export const recordOf = (page) => board(page, 'ousatu').inputValue();

// Console errors, uncaught exceptions, and requests to anywhere but `origin` (the hall's server,
// or the proxy in front of it), as the page makes them.
export function watchPage(page, origin) {
  const faults = [];
  page.on('console', (m) => {
    if (m.type() === 'error') faults.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => faults.push(`uncaught: ${e.message}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(`${origin}/`) && !r.url().startsWith('blob:')) faults.push(`request outside ${origin}: ${r.url()}`);
  });
  return faults;
}

// The trainer's page in `context` at the trainer's address `address`, its screen and panel drawn.
export async function openTrainer(context, address) {
  const page = await context.newPage();
  const faults = watchPage(page, new URL(address).origin);
  await page.goto(address);
  await waitFor(page, () => document.querySelector('[data-window="Form1"] [data-name="ousatu"]') && document.querySelector('[data-window="hall"] svg.qr'), "the trainer's screen and the hall panel");
  return { page, faults };
}

// A trainee's page in `context` at the join address `join`, seated under `name`.
export async function openTrainee(context, join, name) {
  const page = await context.newPage();
  const faults = watchPage(page, new URL(join).origin);
  await page.goto(join);
  await page.getByLabel('お名前').fill(name);
  await page.getByRole('button', { name: '入場' }).click();
  await waitFor(page, () => document.querySelector('[data-window="Form1"] [data-name="Command12"]'), `${name}'s seat in the hall`);
  return { page, faults, name };
}

// Forced stop opens the start price, which the hall's first screen had locked: the box becomes an
// entry the trainer types into, its keys going to the hall.
export async function typeStartPrice(trainer, price) {
  await board(trainer, 'Command23').click();
  await waitFor(trainer, () => document.activeElement?.matches('input[data-name="Text6"]'), 'the start price open for typing, with the focus');
  await trainer.keyboard.press('Control+A');
  await trainer.keyboard.type(price, { delay: 120 });
  await waitFor(trainer, (p) => document.querySelector('[data-window="Form1"] [data-name="Text6"]').value === p, 'the start price typed', price);
}
