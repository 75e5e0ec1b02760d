// SPDX-License-Identifier: MIT
// The sheet window 出品票 of the single-user page and what it adds over the board: it follows the
// lots of a seeded session with the sheets the core draws for it; the drill chooser; the
// appraisal taken only as a price; the limit beside the price, marked once passed; the debrief
// card after a lot, clear of the bid button and gone with the next lot. On a laptop and on a
// phone held upright, in the page's clock run on by the test.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { withBrowser } from './browser.mjs';
import { kSite, serveSite } from './server.mjs';
import { element, open, screenshot, waitFor } from './session.mjs';

let site;
before(async () => {
  if (!fs.existsSync(path.join(kSite, 'index.html'))) throw new Error(`no site in ${kSite}: run scripts/web build`);
  site = await serveSite();
});
after(async () => {
  await site?.close();
});

const kSeed = 7;
const sheetWindow = '[data-window="shuppinhyo"]';

// What the core gives for the seeded session's first lot, on a desk and board of its own.
async function firstLotOfCore(page, seed) {
  return page.evaluate(async (seed) => {
    const core = await (await import('./kobaru.mjs')).default();
    const desk = new core.PracticeDesk(seed);
    const board = new core.Board({ isRegularFile: () => false }, desk, false, 0, seed);
    board.input({ kind: 'load' }, 0);
    const shown = { sheet: desk.sheet(), table: desk.marketTable(), presentation: core.sheetPresentation(), twipsPerPixel: core.kTwipsPerPixel };
    board.delete();
    desk.delete();
    return shown;
  }, seed);
}

// Runs the page's clock on, a second at a time, until `fn` holds in the page (at most `seconds`).
async function runUntil(page, fn, what, seconds = 240) {
  for (let i = 0; i < seconds; i++) {
    if (await page.evaluate(fn)) return;
    await page.clock.runFor(1000);
  }
  throw new Error(`the page's clock ran ${seconds} s without ${what}`);
}

const lotStarted = () => /スタート {2}/.test(document.querySelector('[data-window="Form1"] [data-name="ousatu"]').value);
const lotEnded = () => /落札|流札/.test(document.querySelector('[data-window="Form1"] [data-name="ousatu"]').value);
const cardShown = () => !document.querySelector('[data-mark="debrief"]')?.hidden;

function apart(a, b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

async function openPractice(page) {
  await element(page, 'kidou', 'Command1').click();
  await waitFor(page, () => document.querySelector('[data-window="Form1"] [data-name="ousatu"]'), 'the practice screen');
}

test('on a laptop: the sheet window follows the lots; 査定 takes a price only, marks the limit passed, and the debrief shows after the lot, clear of the bid button', async () => {
  await withBrowser({ viewport: { width: 1366, height: 768 } }, async (context) => {
    await context.clock.install();
    const { page, faults } = await open(context, site, `?seed=${kSeed}`);
    const expected = await firstLotOfCore(page, kSeed);
    const { texts, look } = expected.presentation;
    await openPractice(page);

    // Nothing of the desk is on the board in 自由 without the sheet window.
    assert.equal(await page.locator('[data-window="Form1"] [data-mark]:not([hidden])').count(), 0);

    // The board's menu, beside its buttons, opens the sheet window beside the board.
    const board = await page.locator('[data-window="Form1"]').boundingBox();
    const record = await element(page, 'Form1', 'ousatu').boundingBox();
    await page.mouse.click(record.x + record.width + 10, board.y + 200, { button: 'right' });
    assert.deepEqual(await page.getByRole('menuitem').allTextContents(), ['練習成績', texts.title]);
    await page.getByRole('menuitem', { name: texts.title }).click();
    const win = page.locator(sheetWindow);
    await win.locator('.sheet-title').waitFor();
    assert.equal(await win.getAttribute('aria-label'), texts.title);
    assert.ok(apart(await win.boundingBox(), await element(page, 'Form1', 'Command12').boundingBox()), 'the window leaves the bid button free');

    // The seeded session's first sheet, as the core draws it for that seed; its body's table with
    // the lot's model and year marked.
    assert.equal(await win.locator('.sheet-title').textContent(), expected.sheet.title);
    assert.deepEqual(await win.locator('.sheet-lines tr').evaluateAll((rows) => rows.map((r) => [r.cells[0].textContent, r.cells[1].textContent])),
      expected.sheet.lines.map((l) => [l.label, l.value]));
    assert.deepEqual(await win.locator('.damage-map .mark').evaluateAll((marks) => marks.map((m) => m.textContent)), expected.sheet.marks.map((m) => m.code));
    assert.equal(await win.locator('.market-table .lot-cell').textContent(), expected.table.rows[expected.table.row][expected.table.column + 1]);
    assert.equal(await win.locator('.market-table .lot-row th').textContent(), expected.table.rows[expected.table.row][0]);

    // The drill chooser: 自由 at first; no appraisal then.
    const drills = win.locator('.drill-chooser input');
    assert.deepEqual(await drills.evaluateAll((inputs) => inputs.map((i) => [i.value, i.checked])), texts.drills.map((d, i) => [d.name, i === 0]));
    assert.ok(await win.locator('.appraisal').isHidden());
    await screenshot(page, 'sheet-free-1366x768');

    // 査定, before the lot starts: the guide is hidden, the appraisal entry is there.
    const [, order, appraisal] = texts.drills.map((d) => d.name);
    await win.getByRole('radio', { name: new RegExp(appraisal) }).check();
    assert.deepEqual(await drills.evaluateAll((inputs) => inputs.filter((i) => i.checked).map((i) => i.value)), [appraisal]);
    await win.locator('.appraisal').waitFor();
    await waitFor(page, () => document.querySelector('[data-window="Form1"] [data-name="meyasugaku"]').textContent.trim() === '', 'the guide hidden in 査定');
    assert.ok(!(await page.evaluate(lotStarted)), 'the lot has not started yet');

    // What is not a price is refused with the core's note, and takes nothing.
    const entry = win.locator('.appraisal input');
    const note = win.locator('.appraisal .note');
    for (const bad of ['abc', '0', '1000', '-5']) {
      await entry.fill(bad);
      await win.getByRole('button', { name: texts.appraisalButton }).click();
      await note.waitFor();
      assert.equal(await note.textContent(), look.appraisalRefused, bad);
      assert.equal(await entry.getAttribute('aria-invalid'), 'true');
    }
    const limit = page.locator('[data-window="Form1"] [data-mark="limit"]');
    assert.equal(await limit.textContent(), '査定：未入力');

    // A price is taken: the limit beside the price says it, not yet passed, in the core's colours
    // and its place over the board, scaled with it.
    const start = Number(await element(page, 'Form1', 'Text9').textContent()); // 万円
    const appraised = (start + 0.5).toFixed(1);
    await entry.fill(appraised.replace(/\d/g, (d) => String.fromCharCode(0xff10 + Number(d)))); // typed full-width
    await win.getByRole('button', { name: texts.appraisalButton }).click();
    await waitFor(page, () => document.querySelector('[data-mark="limit"]')?.textContent.includes('万円'), 'the appraisal beside the price');
    assert.ok(await note.isHidden());
    assert.equal(await limit.textContent(), `査定：${appraised}万円`);
    assert.equal(await limit.evaluate((el) => el.classList.contains('passed')), false);
    const color = (c) => `rgb(${(c >> 16) & 255}, ${(c >> 8) & 255}, ${c & 255})`;
    assert.equal(await limit.evaluate((el) => getComputedStyle(el).backgroundColor), color(look.limitBack));
    const factor = board.width / (await page.locator('[data-window="Form1"]').evaluate((el) => el.offsetWidth));
    const place = (area) => ({
      x: board.x + Math.trunc(area.left / expected.twipsPerPixel) * factor,
      y: board.y + Math.trunc(area.top / expected.twipsPerPixel) * factor,
      width: Math.trunc(area.width / expected.twipsPerPixel) * factor,
      height: Math.trunc(area.height / expected.twipsPerPixel) * factor,
    });
    const near = (a, b) => ['x', 'y', 'width', 'height'].every((k) => Math.abs(a[k] - b[k]) < 1);
    assert.ok(near(await limit.boundingBox(), place(look.limitArea)), JSON.stringify([await limit.boundingBox(), place(look.limitArea)]));
    await screenshot(page, 'sheet-appraisal-1366x768');

    // The lot runs: the price passes the appraisal, and the mark says so.
    await runUntil(page, () => document.querySelector('[data-mark="limit"]').classList.contains('passed'), 'the price passing the appraisal');
    assert.equal(await limit.textContent(), `査定：${appraised}万円${texts.limitPassed}`);
    assert.equal(await limit.evaluate((el) => getComputedStyle(el).backgroundColor), color(look.limitPassedBack));
    // The appraisal is no longer taken once the lot has started.
    assert.ok(await win.locator('.appraisal').isHidden());

    // After the lot, its debrief: in its place, clear of the bid button, with a close button.
    await runUntil(page, lotEnded, 'the first lot to end');
    await waitFor(page, cardShown, 'the debrief card');
    const card = page.locator('[data-window="Form1"] [data-mark="debrief"]');
    assert.equal(await card.getAttribute('data-lot'), '1001');
    assert.ok(near(await card.boundingBox(), place(look.debriefArea)));
    assert.ok(apart(await card.boundingBox(), await element(page, 'Form1', 'Command12').boundingBox()), 'the card is clear of the bid button');
    assert.ok((await card.locator('.debrief-title').textContent()).length > 0);
    assert.ok((await card.locator('.debrief-lines li').count()) > 0);
    await screenshot(page, 'sheet-debrief-1366x768');
    await card.getByRole('button', { name: look.closeName }).click();
    assert.ok(await card.isHidden());

    // 注文 from the next lot: a limit of the trainee's own order; the sheet window follows.
    await win.getByRole('radio', { name: new RegExp(order) }).check();
    await waitFor(page, (n) => document.querySelector('[data-window="shuppinhyo"] .auction-sheet')?.dataset.lot === n, 'the next lot\'s sheet', '1002');
    assert.match(await limit.textContent(), /^ご注文：\d+\.\d万円まで/);
    assert.ok(await win.locator('.appraisal').isHidden());
    await waitFor(page, () => document.querySelector('[data-window="Form1"] [data-name="meyasugaku"]').textContent.trim() !== '', 'the guide shown again');
    await runUntil(page, lotEnded, 'the second lot to end');
    await waitFor(page, cardShown, 'the second lot\'s debrief');
    assert.equal(await card.getAttribute('data-lot'), '1002');
    // Gone as the next lot starts.
    await runUntil(page, () => document.querySelector('[data-mark="debrief"]').hidden, 'the debrief card to go');
    assert.ok((await page.evaluate(lotStarted)) && !(await page.evaluate(lotEnded)), 'it goes as the next lot starts');
    assert.deepEqual(faults, []);
  });
});

test('on a phone held upright: the bar under the board opens the sheet window across the width; the debrief shows in the lower board', async () => {
  await withBrowser({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }, async (context) => {
    await context.clock.install();
    const { page, faults } = await open(context, site, `?seed=${kSeed}`);
    await openPractice(page);
    const { texts, look } = await page.evaluate(async () => (await (await import('./kobaru.mjs')).default()).sheetPresentation());
    await page.locator('.stage > .bar').getByRole('button', { name: texts.title }).tap();
    const win = page.locator(sheetWindow);
    await win.locator('.sheet-title').waitFor();
    const box = await win.boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 390 + 0.5, `the window fits the width: ${JSON.stringify(box)}`);
    assert.ok(box.y >= 0 && box.y + box.height <= 844 + 0.5, `and the height: ${JSON.stringify(box)}`);
    // Nothing of the sheet reaches past the window: what does not fit scrolls inside.
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390);
    await win.getByRole('radio', { name: new RegExp(texts.drills[1].name) }).tap();
    const limit = page.locator('[data-window="Form1"] [data-mark="limit"]');
    await waitFor(page, () => /ご注文/.test(document.querySelector('[data-mark="limit"]')?.textContent ?? ''), 'the order\'s limit');
    // Both marks lie in the stacked lower board, scaled with it; the window leaves the limit seen.
    assert.equal(await limit.evaluate((el) => el.closest('[data-part]')?.dataset.part), 'lowerBoard');
    assert.ok(apart(await limit.boundingBox(), await win.boundingBox()), 'the limit is clear of the sheet window');
    await screenshot(page, 'sheet-order-390x844');

    await runUntil(page, lotEnded, 'the first lot to end');
    await waitFor(page, cardShown, 'the debrief card');
    const card = page.locator('[data-window="Form1"] [data-mark="debrief"]');
    assert.equal(await card.evaluate((el) => el.closest('[data-part]')?.dataset.part), 'lowerBoard');
    assert.ok(apart(await card.boundingBox(), await element(page, 'Form1', 'Command12').boundingBox()), 'the card is clear of the bid button');
    assert.ok(apart(await card.boundingBox(), await win.boundingBox()), 'and of the sheet window');
    await screenshot(page, 'sheet-debrief-390x844');
    // The window closed, the card of a 注文 lot stays; closed by its button, it is gone.
    await win.locator('.caption .close').tap();
    assert.ok(await card.isVisible());
    await card.getByRole('button', { name: look.closeName }).tap();
    assert.ok(await card.isHidden());
    assert.deepEqual(faults, []);
  });
});

test('the sheet\'s drawing functions, as the hall\'s pages use them too: no sheet yet, a debrief\'s warnings, a limit gone, a drill kept until taken', async () => {
  await withBrowser({}, async (context) => {
    const { page, faults } = await open(context, site);
    const drawn = await page.evaluate(async () => {
      const core = await (await import('./kobaru.mjs')).default();
      const { texts } = core.sheetPresentation();
      const view = await import('./js/sheet_view.js');
      const box = () => document.body.appendChild(document.createElement('div'));
      const sheet = box();
      view.drawSheet(sheet, null, texts);
      const debrief = box();
      let closed = 0;
      const card = { lot: 1003, kind: 'wonOver', title: 'T', lines: [{ text: 'a', warning: false }, { text: 'b', warning: true }] };
      view.drawDebrief(debrief, card, () => closed++, '閉じる');
      debrief.querySelector('button').click();
      const warnings = [...debrief.querySelectorAll('li')].map((li) => [li.textContent, li.classList.contains('warning')]);
      const limit = box();
      view.drawLimitMark(limit, { drill: '注文', text: 'ご注文：50.0万円まで', passed: true }, texts);
      const passed = [limit.hidden, limit.textContent, limit.classList.contains('passed')];
      view.drawLimitMark(limit, null, texts);
      view.drawDebrief(debrief, null, () => {});
      const chosen = [];
      const chooser = view.makeDrillChooser(texts, (d) => chosen.push(d));
      document.body.append(chooser.element);
      chooser.show(texts.drills[0].name);
      const radios = chooser.element.querySelectorAll('input');
      radios[2].click();
      const checked = [...radios].map((r) => r.checked);
      return { noSheet: sheet.textContent, warnings, closed, passed, limitHidden: limit.hidden, debriefHidden: debrief.hidden, chosen, checked, expectedNoSheet: texts.noSheet, limitPassed: texts.limitPassed };
    });
    assert.equal(drawn.noSheet, drawn.expectedNoSheet);
    assert.deepEqual(drawn.warnings, [['a', false], ['b', true]]);
    assert.equal(drawn.closed, 1);
    assert.deepEqual(drawn.passed, [false, `ご注文：50.0万円まで${drawn.limitPassed}`, true]);
    assert.equal(drawn.limitHidden, true);
    assert.equal(drawn.debriefHidden, true);
    // The choice goes out; the drill in force stays marked until the desk says otherwise.
    assert.equal(drawn.chosen.length, 1);
    assert.deepEqual(drawn.checked, [true, false, false]);
    assert.deepEqual(faults, []);
  });
});
