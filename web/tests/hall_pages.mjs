// SPDX-License-Identifier: MIT
// What the hall's browser tests do on its pages: find an element of the practice screen, read
// the record, open the trainer's page and take a trainee's seat, type the trainer's start price,
// note what a page must not do, and wait for the hall's answer rather than for a while.

import { launch } from './browser.mjs';
import { checkToPage } from './protocol_check.mjs';
import { waitFor } from './session.mjs';

export const board = (page, name) => page.locator(`[data-window="Form1"] [data-name="${name}"]`);
export const recordOf = (page) => board(page, 'ousatu').inputValue();

// Runs in every page before its own scripts: what the page hears from the hall, as it takes it.
// `sockets` counts the connections the page opened, `messages` keeps the last texts it took, and
// `answered` is the time (the page's own, as its pings carry it) of the newest ping answered.
// Whatever WebSocket the page has (the browser's, or the stand-in of a route of the test's, put in
// place before or after this) is the one heard.
function hearing() {
  const heard = { sockets: 0, messages: [], answered: -Infinity };
  Object.defineProperty(window, 'kobaruHeard', { value: heard });
  let underlying = window.WebSocket;
  const heardOf = new Map();
  Object.defineProperty(window, 'WebSocket', {
    configurable: true,
    get: () => {
      if (!heardOf.has(underlying)) heardOf.set(underlying, heardSocket(underlying));
      return heardOf.get(underlying);
    },
    set: (socket) => {
      underlying = socket;
    },
  });
  const heardSocket = (Socket) => class extends Socket {
    constructor(...args) {
      super(...args);
      heard.sockets++;
      // Added before the page's own listener: a message counted here is taken by the page next.
      this.addEventListener('message', ({ data }) => {
        heard.messages.push(data);
        if (heard.messages.length > 1000) heard.messages.shift();
        let message;
        try {
          message = JSON.parse(data);
        } catch {
          return;
        }
        if (message?.type === 'pong' && typeof message.t === 'number' && message.t <= performance.now()) heard.answered = Math.max(heard.answered, message.t);
      });
    }
  };
}

// A browser for the hall's pages: launch()'s, with every page hearing as above.
export async function launchHall(options) {
  const browser = await launch(options);
  await browser.context.addInitScript(hearing);
  return browser;
}

// Waits until the hall has answered a ping `page` sends after now. The hall handles a page's
// messages in order and sends in order, so by then it has handled everything the page sent
// before, and the page has taken everything the hall sent it before that answer. The pages ping
// every second.
export async function answered(page, what) {
  const mark = await page.evaluate(() => performance.now());
  await waitFor(page, (m) => window.kobaruHeard.answered > m, `the hall's answer to a ping sent after ${what}`, mark, 10_000);
}

// Waits until `page` has taken the message `text` (and so every message before it on the same
// connection).
export async function taken(page, text, what) {
  await waitFor(page, (t) => window.kobaruHeard.messages.includes(t), what, text, 10_000);
}

// Waits until the record on `page` has a line that matches `line` (a RegExp's source, matched
// per line); a timeout tells the record as it is.
export async function recorded(page, line, what) {
  try {
    await waitFor(page, (l) => new RegExp(l, 'm').test(document.querySelector('[data-window="Form1"] [data-name="ousatu"]').value), what, line);
  } catch (e) {
    throw new Error(`${e.message}\nthe record:\n${await recordOf(page)}`, { cause: e });
  }
}

// Notes in `faults` a message from the hall that its definition does not allow.
export function checkMessage(text, faults) {
  const problem = checkToPage(text);
  if (problem) faults.push(`a message against the protocol's definition (${problem}): ${text.slice(0, 500)}`);
}

// Console errors, uncaught exceptions, requests to anywhere but `origin` (the hall's server, or
// the proxy in front of it), and messages from the hall against its definition, as the page
// takes them; with `messages` false, a route of the test's checks them instead.
export function watchPage(page, origin, { messages = true } = {}) {
  const faults = [];
  if (messages) page.on('websocket', (ws) => ws.on('framereceived', ({ payload }) => checkMessage(String(payload), faults)));
  page.on('console', (m) => {
    if (m.type() === 'error') faults.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => faults.push(`uncaught: ${e.message}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(`${origin}/`) && !r.url().startsWith('blob:')) faults.push(`request outside ${origin}: ${r.url()}`);
  });
  return faults;
}

// The trainer's page in `context` at the trainer's address `address`, its screen and panel drawn;
// with `byHand`, the lobby left for the operator's buttons, as a hall ran before it had courses.
export async function openTrainer(context, address, { byHand = false } = {}) {
  const page = await context.newPage();
  const faults = watchPage(page, new URL(address).origin);
  await page.goto(address);
  await waitFor(page, () => document.querySelector('[data-window="Form1"] [data-name="ousatu"]') && document.querySelector('[data-window="hall"] svg.qr'), "the trainer's screen and the hall panel");
  if (byHand) await startByHand(page);
  return { page, faults };
}

// Where the trainer's hall stands, as its page shows it: lobby, running, paused or finished.
export const phaseOf = (trainer) => trainer.locator('.trainer-hall').getAttribute('data-phase');

// Leaves the lobby for the operator's buttons: 練習を開始 with 「操作員のボタンで1台ずつ進める」.
export async function startByHand(trainer) {
  await waitFor(trainer, () => document.querySelector('.trainer-hall')?.dataset.phase === 'lobby', 'the hall in its lobby');
  await trainer.getByLabel('操作員のボタンで1台ずつ進める').check();
  await trainer.getByRole('button', { name: '練習を開始' }).click();
  await waitFor(trainer, () => document.querySelector('.trainer-hall')?.dataset.phase === 'running' && document.querySelector('.screen-slot [data-window="Form1"]')?.checkVisibility(), "the hall running, the trainer's board shown");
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
