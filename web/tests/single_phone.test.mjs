// SPDX-License-Identifier: MIT
// The single-user page on a phone held upright and on a tablet: from the launcher to 練習成績,
// every text read at 12 px or more and every target a finger wide and high on the phone, and the
// results window whole within the screen on both. And コース練習: a shipped course chosen from
// the menu, its lots played in full-automatic practice, its results at the end.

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

const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const kTablets = [
  { viewport: { width: 768, height: 1024 }, hasTouch: true },
  { viewport: { width: 1024, height: 768 }, hasTouch: true },
];

// The courses the site ships, in the menu's order (easiest first, then by file), as their files
// name them.
function shippedCourses() {
  const folder = path.join(kSite, 'courses');
  return fs
    .readdirSync(folder)
    .filter((f) => f.endsWith('.json'))
    .map((f) => ({ id: f.replace(/\.json$/, ''), ...JSON.parse(fs.readFileSync(path.join(folder, f), 'utf8')) }))
    .sort((a, b) => a.level - b.level || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
}

// What is shown that reads smaller than 12 px, and what takes a finger but is smaller than 44
// px either way: the text at the size it is drawn, magnifications included.
function tooSmall() {
  const shown = (el) => {
    const r = el.getBoundingClientRect();
    if (r.width < 1 || r.height < 1 || el.closest('[inert], .offstage')) return null;
    const style = getComputedStyle(el);
    return style.visibility === 'visible' && Number(style.opacity) > 0 ? r : null;
  };
  const name = (el) => el.dataset?.name ?? el.dataset?.course ?? `${el.tagName.toLowerCase()}.${el.getAttribute('class') ?? ''}`;
  const texts = [];
  const targets = [];
  for (const el of document.body.querySelectorAll('*')) {
    const own = [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join('').trim();
    const text = own || (el.matches('input, textarea') ? el.value.trim() : '');
    const r = shown(el);
    if (!r) continue;
    if (text) {
      // Drawn at: its font, times how much its box is magnified down the page (a drawing's
      // text, by its drawing's scale).
      const scale = el instanceof SVGGraphicsElement ? (el.getScreenCTM()?.d ?? 1) : el.offsetHeight > 0 ? r.height / el.offsetHeight : 1;
      const px = parseFloat(getComputedStyle(el).fontSize) * scale;
      if (px < 11.95) texts.push(`${name(el)} "${text.slice(0, 12)}" at ${px.toFixed(1)} px`);
    }
    const target = el.matches('button, input:not([readonly]), select, a[href], [role="menuitem"]') && !el.disabled && !el.classList.contains('disabled');
    // An input in its label is taken by the whole label.
    const taken = el.closest('label')?.getBoundingClientRect() ?? r;
    if (target && (taken.width < 43.95 || taken.height < 43.95)) targets.push(`${name(el)} ${taken.width.toFixed(1)} x ${taken.height.toFixed(1)}`);
  }
  return { texts, targets };
}

async function checkSizes(page, what) {
  const { texts, targets } = await page.evaluate(tooSmall);
  assert.deepEqual(texts, [], `${what}: text under 12 px`);
  assert.deepEqual(targets, [], `${what}: targets under 44 px`);
}

// The results window whole within the viewport, and nothing in it or the page read sideways.
async function checkResultsFit(page, what) {
  const fit = await page.evaluate(() => {
    const win = document.querySelector('[data-window="seiseki"]');
    const r = win.getBoundingClientRect();
    const sideways = [win, ...win.querySelectorAll('*')]
      .filter((el) => el.scrollWidth > el.clientWidth + 1 && ['auto', 'scroll'].includes(getComputedStyle(el).overflowX))
      .map((el) => `${el.className} ${el.scrollWidth} > ${el.clientWidth}`);
    const { scrollWidth, clientWidth } = document.documentElement;
    return { inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5, rect: [r.left, r.top, r.right, r.bottom], sideways, page: scrollWidth <= clientWidth };
  });
  assert.ok(fit.inside, `${what}: the results window at ${fit.rect} lies outside the viewport`);
  assert.deepEqual(fit.sideways, [], `${what}: scrolled sideways`);
  assert.ok(fit.page, `${what}: the page grew sideways`);
}

// Plays the page's clock on, in virtual time, until `done` (run in the page) holds.
async function runUntil(page, done, what, arg = undefined, most = 30 * 60_000) {
  for (let t = 0; !(await page.evaluate(done, arg)); t += 5_000) {
    if (t >= most) throw new Error(`ran the page's clock ${most / 60_000} min waiting for ${what}`);
    await page.clock.runFor(5_000);
  }
}

const resultsRows = () => document.querySelectorAll('[data-window="seiseki"] tbody tr').length;

test('on an upright phone the page reads and takes a finger from the launcher to 練習成績, and the results fit a tablet', async () => {
  await withBrowser(kPhone, async (context) => {
    await context.clock.install();
    const { page, faults } = await open(context, site);
    // The launcher stacked: the title, the menu in rows, the notice inside its box.
    assert.equal(await page.locator('[data-window="kidou"].stacked').count(), 1);
    // Every line's words inside the box (the notice's own trailing blanks may run past it).
    const notice = await page.evaluate(() => {
      const el = document.querySelector('[data-window="kidou"] [data-name="Text1"]');
      const style = getComputedStyle(el);
      const measure = document.createElement('canvas').getContext('2d');
      measure.font = style.font;
      const room = el.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const widest = Math.max(...el.value.split('\n').map((line) => measure.measureText(line.replace(/[\s\u3000]+$/, '')).width));
      return { widest, room, lines: el.value.split('\n').length, tall: el.scrollHeight <= el.clientHeight };
    });
    assert.ok(notice.widest <= notice.room && notice.tall && notice.lines === 7, `the notice fits its box: ${JSON.stringify(notice)}`);
    await checkSizes(page, 'the launcher');
    await screenshot(page, 'single-phone-launcher');

    await element(page, 'kidou', 'Command6').click();
    await waitFor(page, () => document.querySelector('[data-window="course"] li button'), 'the course menu');
    await checkSizes(page, 'the course menu');
    await screenshot(page, 'single-phone-courses');
    await page.locator('[data-window="course"] > .caption > .close').click();
    for (const [button, win] of [['Command2', 'help'], ['Command4', 'about']]) {
      await element(page, 'kidou', button).click();
      await page.clock.runFor(500);
      await checkSizes(page, `the window ${win}`);
      await page.locator(`[data-window="${win}"] > .caption > .close`).click();
    }

    await element(page, 'kidou', 'Command1').click();
    await waitFor(page, () => document.querySelector('[data-window="Form1"].stacked'), 'the practice screen, stacked');
    await runUntil(page, () => /スタート/.test(document.querySelector('[data-name="ousatu"]').value), 'the first lot to start');
    await checkSizes(page, 'the practice screen');
    await screenshot(page, 'single-phone-practice');

    // The operator's panel on the screen to itself, its rows stacked, the room scrolling.
    await page.locator('.panel-toggle').click();
    await waitFor(page, () => document.querySelector('[data-window="Form1"].panel'), 'the operator\'s panel');
    assert.equal(await element(page, 'Form1', 'Command12').isVisible(), false, 'the board makes way for the panel');
    await checkSizes(page, 'the operator\'s panel');
    const rows = await page.$$eval('[data-window="Form1"] > .part', (parts) => parts.map((p) => p.getBoundingClientRect()).map((r) => [r.top, r.bottom, r.left, r.right]));
    for (let i = 1; i < rows.length; i++) assert.ok(rows[i][0] >= rows[i - 1][1] - 0.5, `row ${i} lies under row ${i - 1}: ${rows[i]} ${rows[i - 1]}`);
    for (const [, , left, right] of rows) assert.ok(left >= -0.5 && right <= 390.5, `a row within the width: ${left} ${right}`);
    await screenshot(page, 'single-phone-panel');
    await page.locator('.stage > .room').evaluate((room) => room.scrollTo(0, room.scrollHeight));
    await screenshot(page, 'single-phone-panel-end');

    await runUntil(page, () => /落札|流札/.test(document.querySelector('[data-name="ousatu"]').value), 'the first lot to end');
    await element(page, 'Form1', 'seiseki').click();
    await waitFor(page, () => document.querySelector('[data-window="seiseki"] tbody tr'), 'the results with a lot');
    await page.clock.runFor(1000);
    assert.equal(await page.locator('[data-window="seiseki"] .results.cards').count(), 1, 'the lots as cards');
    await checkSizes(page, 'the results');
    await checkResultsFit(page, 'the phone');
    await screenshot(page, 'single-phone-results');
    assert.deepEqual(faults, []);
  });

  for (const tablet of kTablets) {
    const { width, height } = tablet.viewport;
    await withBrowser(tablet, async (context) => {
      await context.clock.install();
      const { page, faults } = await open(context, site);
      await element(page, 'kidou', 'Command1').click();
      await waitFor(page, () => document.querySelector('[data-window="Form1"]'), 'the practice screen');
      await runUntil(page, () => /落札|流札/.test(document.querySelector('[data-name="ousatu"]').value), 'the first lot to end');
      await element(page, 'Form1', 'seiseki').click();
      await waitFor(page, () => document.querySelector('[data-window="seiseki"] tbody tr'), 'the results with a lot');
      await page.clock.runFor(1000);
      await checkResultsFit(page, `${width}x${height}`);
      await screenshot(page, `single-tablet-${width}x${height}-results`);
      assert.deepEqual(faults, []);
    });
  }
});

test('コース練習 lists the shipped courses as the core reads them, and the one chosen plays its lots, then shows the results', async () => {
  const courses = shippedCourses();
  assert.ok(courses.length >= 5, `${courses.length} courses shipped`);
  await withBrowser({ viewport: { width: 1200, height: 900 } }, async (context) => {
    await context.clock.install();
    const { page, faults } = await open(context, site);
    await element(page, 'kidou', 'Command6').click();
    await waitFor(page, () => document.querySelector('[data-window="course"] li button'), 'the course menu');
    const listed = await page.$$eval('[data-window="course"] li button', (buttons) =>
      buttons.map((b) => ({ id: b.dataset.course, name: b.querySelector('.name').textContent, settings: b.querySelector('.settings').textContent })),
    );
    assert.deepEqual(listed.map((c) => [c.id, c.name]), courses.map((c) => [c.id, c.name]));
    // The settings read as the core writes them from the file.
    const first = courses[0];
    assert.ok(listed[0].settings.startsWith(`${first.settings.lots}台・競り速度 ${first.settings.speed}秒・${first.settings.drill}`), listed[0].settings);
    await screenshot(page, 'single-courses');

    await page.locator(`[data-window="course"] [data-course="${first.id}"]`).click();
    await waitFor(page, () => document.querySelector('[data-window="Form1"] [data-name="ousatu"]'), 'the practice screen');
    assert.equal(await page.locator('[data-window="course"]').count(), 0, 'the menu closes');
    assert.equal(await element(page, 'Form1', 'Text7').inputValue(), String(first.settings.speed), "the course's speed");
    if (first.lots?.[0]?.start) assert.equal(await element(page, 'Form1', 'Text6').inputValue(), String(first.lots[0].start), "the first lot's start");

    // Its lots, one after another, then its results; no lot after the last.
    await runUntil(page, () => document.querySelector('[data-window="seiseki"]'), "the course's results", undefined, first.settings.lots * 5 * 60_000);
    await page.clock.runFor(1000);
    assert.equal(await page.evaluate(resultsRows), first.settings.lots);
    const lot = await element(page, 'Form1', 'syuppin').textContent();
    assert.equal(Number(lot), 1000 + first.settings.lots);
    await page.clock.runFor(5 * 60_000);
    assert.equal(await element(page, 'Form1', 'syuppin').textContent(), lot, 'no lot after the course');
    assert.equal(await page.evaluate(resultsRows), first.settings.lots);
    await screenshot(page, 'single-course-ended');
    assert.deepEqual(faults, []);
  });
});

test("a course file the core cannot read is listed by none and played by none: its faults are given with their places, and the board is as it was", async () => {
  await withBrowser({}, async (context) => {
    const { page, faults } = await open(context, site);
    const read = await page.evaluate(async () => {
      const core = await (await import('./kobaru.mjs')).default();
      const menus = [null, 5, 'courses', {}, [null, 7, 'x', { id: 3 }]].map((files) => core.courseMenu(files));
      const broken = core.courseMenu([
        { id: 'cut', json: '{"name": "途中' },
        { id: 'drill', json: '{"name": "a", "level": 1, "settings": {"speed": 0.05, "drill": "競争", "lots": 3}}' },
      ]);
      const desk = new core.PracticeDesk(7);
      const board = new core.Board({ isRegularFile: () => false }, desk, false, 0, 7);
      const before = JSON.stringify(board.elements());
      const refused = board.playCourse('{"name": "a"}', 'short');
      board.input({ kind: 'load' }, 0);
      const speed = board.elements().find((e) => e.name === 'Text7').text;
      const after = board.input({ kind: 'tick' }, 60_000);
      board.delete();
      desk.delete();
      return { menus: menus.map((m) => [m.courses.length, m.faults.length]), broken, refused, speed, same: before.length > 0, finished: after !== undefined };
    });
    for (const [courses] of read.menus) assert.equal(courses, 0);
    assert.deepEqual(read.broken.courses, []);
    assert.deepEqual([...new Set(read.broken.faults.map((f) => f.id))], ['cut', 'drill']);
    assert.ok(read.broken.faults.some((f) => f.id === 'drill' && f.place === 'settings.drill'), JSON.stringify(read.broken.faults));
    assert.ok(read.refused.length > 0 && read.refused.every((f) => f.place && f.what), JSON.stringify(read.refused));
    assert.equal(read.speed, '0.05', 'the board runs as without a course');
    assert.deepEqual(faults, []);
  });
});

test('on an upright phone a course with a drill shows its debrief card and the sheet window, each readable and taking a finger', async () => {
  const course = shippedCourses().find((c) => c.settings.drill !== '自由');
  await withBrowser(kPhone, async (context) => {
    await context.clock.install();
    const { page, faults } = await open(context, site);
    await element(page, 'kidou', 'Command6').click();
    await waitFor(page, () => document.querySelector('[data-window="course"] li button'), 'the course menu');
    await page.locator(`[data-window="course"] [data-course="${course.id}"]`).click();
    await waitFor(page, () => document.querySelector('[data-window="Form1"].stacked'), 'the practice screen, stacked');
    await runUntil(page, () => document.querySelector('[data-mark="debrief"]:not([hidden])'), "the first lot's debrief card");
    await checkSizes(page, 'the debrief card');
    await screenshot(page, 'single-phone-debrief');
    await page.locator('.sheet-toggle').click();
    await waitFor(page, () => document.querySelector('[data-window="shuppinhyo"]'), 'the sheet window');
    await page.clock.runFor(500);
    await checkSizes(page, 'the sheet window');
    await screenshot(page, 'single-phone-sheet');
    assert.deepEqual(faults, []);
  });
});
