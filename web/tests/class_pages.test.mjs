// SPDX-License-Identifier: MIT
// A class in Debian's Chromium, against kobaru-hall (KOBARU_HALL) and its own store: the trainer
// makes a class on its page, adds two trainees and prints their cards, opens a hall for the
// class; a trainee on a phone joins by their personal address, unasked for a name, and plays a
// lot; their progress page (measured as a phone shows it) and the class's table show it; the
// class's CSV has a row a trainee's hall and one of all their halls; a trainee's report prints on
// one page; a trainee deleted is gone from the class and their addresses say so. With no hall
// open, a personal address says so. A guest who joined by name takes a code in their 成績 and is
// on the roster with their lot. The trainer reads, in a band, while the hall cannot save its
// results.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import { board, launchHall, openTrainee, recorded, startByHand, typeStartPrice, watchPage } from './hall_pages.mjs';
import { skipWithoutHall, startHall, stopHalls } from './hall_server.mjs';
import { kScreenshots, waitFor } from './session.mjs';

after(stopHalls);

// The pages print by the browser's print; here it only counts, and the test prints to PDF with
// the print media, as the browser would.
function stubPrint() {
  window.kobaruPrinted = 0;
  window.print = () => window.kobaruPrinted++;
}

// The pages of a PDF Chromium wrote.
const pagesOf = (pdf) => pdf.toString('latin1').match(/\/Type\s*\/Page(?![s\w])/g)?.length ?? 0;

async function save(page, name) {
  if (!process.env.KOBARU_SCREENSHOTS) return null;
  fs.mkdirSync(kScreenshots, { recursive: true });
  const file = path.join(kScreenshots, name);
  await page.screenshot({ path: file });
  return file;
}

// What a phone held upright must give: no text under 12 px as drawn (an SVG's text by the scale
// it is drawn at), every control a finger high, nothing wider than the screen.
function phoneLook() {
  const small = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const el = node.parentElement;
    if (!el || !/\S/.test(node.textContent) || !el.checkVisibility() || el.closest('title')) continue;
    const scale = el instanceof SVGElement ? (el.ownerSVGElement?.getScreenCTM()?.a ?? 1) : 1;
    const px = parseFloat(getComputedStyle(el).fontSize) * scale;
    if (px < 12 - 0.01) small.push(`${node.textContent.trim().slice(0, 20)}: ${px.toFixed(1)} px`);
  }
  const low = [...document.querySelectorAll('button, summary, .join-now, .progress-help a')]
    .filter((el) => el.checkVisibility())
    .map((el) => [el.textContent.trim().slice(0, 20), el.getBoundingClientRect().height])
    .filter(([, h]) => h < 44);
  return { small, low, wide: document.documentElement.scrollWidth - window.innerWidth };
}

test("a class: its roster and cards, a hall of it a trainee joins by their address, their progress, the CSV, a report on one page, a trainee deleted", { skip: skipWithoutHall, timeout: 300_000 }, async () => {
  const hall = await startHall();
  const trainerBrowser = await launchHall({ viewport: { width: 1920, height: 1080 }, acceptDownloads: true });
  const phoneBrowser = await launchHall({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  try {
    await trainerBrowser.context.addInitScript(stubPrint);
    const page = await trainerBrowser.context.newPage();
    const faults = watchPage(page, hall.origin);
    await page.goto(`${hall.origin}/class.html`);

    // A name too long is not sent; the class is made, and its page asks once to keep its address.
    await page.getByLabel('クラスの名前').fill('あ'.repeat(41));
    await page.getByRole('button', { name: 'クラスを作る' }).click();
    assert.match(await page.locator('.class-new .error').textContent(), /1〜40文字/);
    await page.getByLabel('クラスの名前').fill('  新人研修 春組  ');
    await page.getByRole('button', { name: 'クラスを作る' }).click();
    await waitFor(page, () => !document.querySelector('.class-main')?.hidden && document.querySelector('.class-name')?.textContent, "the class's page");
    const address = new URL(page.url());
    assert.match(address.search, /^\?class=[0-9a-f]{32}$/);
    assert.match(address.hash, /^#[0-9a-f]{32}$/);
    assert.equal(await page.locator('.class-name').textContent(), '新人研修 春組');
    assert.equal(await page.locator('.class-keep').isVisible(), true);
    assert.equal(await page.locator('.class-keep .class-address').textContent(), address.href);
    await page.getByRole('button', { name: '保存しました' }).click();
    await page.reload();
    await waitFor(page, () => !document.querySelector('.class-main')?.hidden && document.querySelector('.class-name')?.textContent, "the class's page again");
    assert.equal(await page.locator('.class-keep').isVisible(), false, 'asked once');

    // Two trainees on the roster, each with their personal addresses.
    const names = ['松本 さくら', '<i>木村</i>'];
    for (const name of names) {
      await page.getByLabel('練習者のお名前').fill(name);
      await page.getByRole('button', { name: '名簿に加える' }).click();
      await waitFor(page, (n) => [...document.querySelectorAll('.roster-list .name')].some((e) => e.textContent === n), `${name} on the roster`, name);
    }
    assert.equal(await page.locator('.roster-list i').count(), 0, 'a name is text, never markup');
    const roster = await page.locator('.roster-list li[data-trainee]').evaluateAll((lines) =>
      lines.map((li) => ({ name: li.querySelector('.name').textContent, join: li.querySelector('.personal-join').href, progress: li.querySelector('.personal-progress').href })),
    );
    assert.deepEqual(roster.map((t) => t.name), names);
    for (const t of roster) {
      assert.match(t.join, new RegExp(`^${hall.origin}/join\\.html\\?class=${address.search.slice(7)}#[0-9a-f]{32}$`));
      assert.equal(t.progress, `${hall.origin}/progress.html${new URL(t.join).hash}`);
    }
    // The codes are never shown as text on the page, which may be on the room's screen.
    const code = new URL(roster[0].join).hash.slice(1);
    assert.equal((await page.locator('body').innerText()).includes(code), false);

    // The cards print: a card each, its QR code and address.
    await page.getByRole('button', { name: '参加用カードを印刷' }).click();
    assert.equal(await page.evaluate(() => window.kobaruPrinted), 1);
    await page.emulateMedia({ media: 'print' });
    const cards = await page.locator('.print-sheet .trainee-card').evaluateAll((all) => all.map((c) => [c.querySelector('.card-name').textContent, c.querySelector('.card-address').textContent, !!c.querySelector('svg.qr')]));
    assert.deepEqual(cards, roster.map((t) => [`${t.name} さん`, t.join, true]));
    assert.equal(pagesOf(await page.pdf({ format: 'A4' })), 1, 'two cards on one page');
    await save(page, 'cards.png');
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await page.emulateMedia({ media: 'screen' });

    // With no hall of the class open, a personal address says so and leads to the trainee's record.
    const early = await phoneBrowser.context.newPage();
    await early.goto(roster[1].join);
    await waitFor(early, () => /いま開いている練習会場はありません/.test(document.querySelector('.hall-notice')?.textContent ?? ''), 'the join page to say no hall is open');
    assert.equal(await early.locator('.hall-notice a').getAttribute('href'), `progress.html${new URL(roster[1].join).hash}`);
    await early.close();

    // A hall for the class: the trainer's page in a new tab.
    const [trainer] = await Promise.all([trainerBrowser.context.waitForEvent('page'), page.getByRole('button', { name: 'このクラスの練習会場を開く' }).click()]);
    const trainerFaults = watchPage(trainer, hall.origin);
    await waitFor(trainer, () => document.querySelector('[data-window="Form1"] [data-name="ousatu"]') && document.querySelector('[data-window="hall"] svg.qr'), "the class's hall's trainer page", undefined, 20_000);
    await startByHand(trainer);
    await waitFor(page, () => document.querySelectorAll('.halls-table tbody tr.open').length === 1, "the class's page to list its open hall");

    // The trainee joins on their phone by their address: seated under their roster name, asked
    // for none.
    const phone = await phoneBrowser.context.newPage();
    const phoneFaults = watchPage(phone, hall.origin);
    await phone.goto(roster[0].join);
    await waitFor(phone, () => document.querySelector('[data-window="Form1"] [data-name="Command12"]'), 'the trainee seated by their personal address', undefined, 20_000);
    assert.equal(await phone.locator('[data-window="join"]').isVisible(), false);
    assert.equal(await phone.locator('.bar .who').textContent(), `${names[0]} さん`);
    assert.deepEqual(await phone.evaluate(() => Object.entries(localStorage).filter(([k]) => k.startsWith('kobaru-class-code:'))), [[`kobaru-class-code:${address.search.slice(7)}`, code]]);

    // A guest joins by the hall's own address, by name, as a hall of no class lets them.
    const guest = await openTrainee(trainerBrowser.context, await trainer.locator('[data-window="hall"] .join-address').getAttribute('href'), 'ゲスト');

    // A manual lot: the trainee bids while the price climbs, and again once stopped; it is theirs.
    const press = (name) => board(trainer, name).click();
    await typeStartPrice(trainer, '200');
    await press('Command11');
    await press('Command1');
    await recorded(trainer, '^スタート {2}', 'the lot to start');
    const price = () => Number(document.querySelector('[data-window="Form1"] [data-name="Text9"]').value ?? document.querySelector('[data-window="Form1"] [data-name="Text9"]').textContent);
    await waitFor(trainer, `(${price})() > ${await trainer.evaluate(price)}`, 'the price to climb');
    await board(phone, 'Command12').tap();
    await recorded(trainer, `^${names[0]} {2}`, "the trainee's bid");
    await press('Command2');
    await recorded(trainer, '^停止 CO {2}', 'the clock stopped');
    // A sell-out stands on a bid at the clock's price: the trainee's raise with the clock stopped.
    await board(phone, 'Command12').tap();
    await recorded(trainer, `^ベタ ${names[0]} {2}`, "the trainee's raise with the clock stopped");
    await press('Command8');
    await recorded(trainer, '^うりきり {2}', 'the sell-out');
    await press('Command9');
    await waitFor(phone, () => /自分落札/.test(document.querySelector('[data-name="ousatu"]').value), 'the lot awarded to the trainee', undefined, 20_000);
    await board(phone, 'Command14').tap();

    // Their 成績 has their addresses and the join address's QR code.
    await waitFor(phone, () => !document.querySelector('.show-results')?.disabled, '成績 to open');
    await phone.locator('.show-results').tap();
    const part = phone.locator('.personal-code');
    await waitFor(phone, () => document.querySelector('.personal-code svg.qr'), 'the personal code in 成績');
    assert.deepEqual(await part.locator('a').evaluateAll((links) => links.map((a) => a.href)), [roster[0].join, roster[0].progress]);
    assert.match(await part.textContent(), /このアドレスを保存してください/);
    assert.ok(
      await part.evaluate((el) => {
        const [shown, box] = [el.getBoundingClientRect(), el.parentElement.getBoundingClientRect()];
        return shown.top >= box.top - 1 && shown.top < box.bottom;
      }),
      'the code is what the trainee reads first',
    );

    // Their progress page, as a phone shows it: the hall, its lot, and the class's open hall to join.
    const progress = await phoneBrowser.context.newPage();
    const progressFaults = watchPage(progress, hall.origin);
    await progress.goto(roster[0].progress);
    await waitFor(progress, () => document.querySelectorAll('.progress-figure').length === 5, 'the progress page');
    assert.equal(await progress.locator('.trainee-name').textContent(), `${names[0]} さん`);
    assert.equal(await progress.locator('.class-line').textContent(), 'クラス：新人研修 春組');
    assert.equal(await progress.locator('.hall-lots').count(), 1);
    assert.equal(await progress.locator('.hall-lots .count').textContent(), '1台');
    assert.match(await progress.locator('.join-now').getAttribute('href'), new RegExp(`/join\\.html\\?hall=[^#]+#${code}$`));
    assert.deepEqual(await progress.evaluate(phoneLook), { small: [], low: [], wide: 0 });
    await save(progress, 'progress-phone.png');

    // The class's table: the trainee's hall and lot; sorted by the lots won, they come first.
    await page.reload();
    await waitFor(page, (id) => document.querySelector(`.progress-table tr[data-trainee="${id}"]`), "the class's table", await page.locator('.roster-list li[data-trainee]').first().getAttribute('data-trainee'));
    const row = (name) => page.locator('.progress-table tbody tr', { has: page.locator('th.name', { hasText: name }) });
    assert.deepEqual(await row(names[0]).locator('td.number').evaluateAll((cells) => cells.slice(0, 2).map((c) => c.textContent)), ['1', '1']);
    assert.deepEqual(await row(names[1]).locator('td.number').evaluateAll((cells) => cells.slice(0, 2).map((c) => c.textContent)), ['0', '0']);
    await page.locator('.progress-table th[data-key="won"] button').click();
    assert.equal(await page.locator('.progress-table th[data-key="won"]').getAttribute('aria-sort'), 'descending');
    assert.equal(await page.locator('.progress-table tbody th.name').first().textContent(), names[0]);
    await save(page, 'class-1920.png');

    // The CSV: its byte order mark, a row a trainee's hall and one of all their halls, in the
    // roster's order.
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'CSVで保存' }).click()]);
    assert.match(download.suggestedFilename(), /^kobaru-新人研修_春組-\d{4}-\d{2}-\d{2}\.csv$/);
    const csv = fs.readFileSync(await download.path(), 'utf8');
    assert.ok(csv.startsWith('\uFEFF'), 'a byte order mark');
    const rows = csv.slice(1).split(/\r?\n/).filter(Boolean).slice(1).map((l) => l.split(','));
    assert.deepEqual(rows.map(([name, hall]) => [name, hall === '（全会場）']), [
      [names[0], false],
      [names[0], true],
      [names[1], true],
    ], csv);

    // The trainee's report prints on one page, with the class, their figures and charts.
    await row(names[0]).getByRole('button').click();
    assert.equal(await page.evaluate(() => window.kobaruPrinted), 1, 'printed once since the page was loaded again');
    await page.emulateMedia({ media: 'print' });
    const report = page.locator('.print-sheet .trainee-report');
    assert.match(await report.textContent(), /松本 さくら さん.*クラス：新人研修 春組/s);
    assert.equal(await report.locator('svg.small-chart').count(), 6);
    assert.equal(await report.locator('.report-halls tbody tr').count(), 1);
    // The PDF checked is the one kept: once printed, the page puts its print sheet away.
    const printed = await page.pdf({ format: 'A4', printBackground: true });
    assert.equal(pagesOf(printed), 1, 'the report on one page');
    if (process.env.KOBARU_SCREENSHOTS) {
      fs.mkdirSync(kScreenshots, { recursive: true });
      fs.writeFileSync(path.join(kScreenshots, 'report.pdf'), printed);
    }
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await page.emulateMedia({ media: 'screen' });

    // Deleted, asked first: the trainee leaves the roster and the table, and their addresses lead
    // nowhere.
    const line = page.locator('.roster-list li', { has: page.locator('.name', { hasText: names[0] }) });
    await line.getByRole('button', { name: '削除' }).click();
    assert.match(await page.locator('.message .text').textContent(), /すべて削除され、元に戻せません/);
    await page.getByRole('button', { name: 'キャンセル' }).click();
    assert.equal(await line.count(), 1, 'kept when the trainer says no');
    await line.getByRole('button', { name: '削除' }).click();
    await page.getByRole('button', { name: 'OK' }).click();
    await waitFor(page, (n) => ![...document.querySelectorAll('.roster-list .name, .progress-table th.name')].some((e) => e.textContent === n), 'the trainee gone from the page', names[0]);
    await progress.reload();
    await waitFor(progress, () => /見つかりません/.test(document.querySelector('.hall-notice')?.textContent ?? ''), 'the progress page to say the code is unknown');
    const again = await phoneBrowser.context.newPage();
    await again.goto(roster[0].join);
    await waitFor(again, () => /見つかりません/.test(document.querySelector('.hall-notice')?.textContent ?? ''), 'the join page to say the code is unknown');
    assert.deepEqual(await again.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('kobaru-class-code:'))), [], 'the code forgotten');
    await again.close();

    // The guest takes a code in their 成績: they join the roster, the lot they saw becomes theirs,
    // and their addresses are theirs to keep.
    await waitFor(guest.page, () => !document.querySelector('.show-results')?.disabled, "the guest's 成績");
    await guest.page.locator('.show-results').click();
    await guest.page.getByRole('button', { name: '記録を残すコードを受け取る' }).click();
    await waitFor(guest.page, () => document.querySelector('.personal-code svg.qr'), "the guest's code");
    const [guestJoin, guestProgress] = await guest.page.locator('.personal-code a').evaluateAll((links) => links.map((a) => a.href));
    assert.match(guestJoin, new RegExp(`\\?class=${address.search.slice(7)}#[0-9a-f]{32}$`));
    assert.deepEqual(await guest.page.evaluate(() => Object.values(localStorage)), [new URL(guestJoin).hash.slice(1)]);
    await progress.goto(guestProgress);
    await waitFor(progress, () => document.querySelector('.trainee-name')?.textContent === 'ゲスト さん' && document.querySelector('.hall-lots .count'), "the guest's progress");
    assert.equal(await progress.locator('.hall-lots .count').textContent(), '1台');
    await page.reload();
    await waitFor(page, () => [...document.querySelectorAll('.roster-list .name')].some((e) => e.textContent === 'ゲスト'), 'the guest on the roster');

    assert.deepEqual([...faults, ...guest.faults, ...trainerFaults, ...phoneFaults.filter((f) => !/closed|1006/.test(f)), ...progressFaults.filter((f) => !/404/.test(f))], []);
  } finally {
    await trainerBrowser.close();
    await phoneBrowser.close();
  }
});

test("the trainer reads a band while the hall cannot save its results, and a passing notice once it can again", { skip: skipWithoutHall, timeout: 120_000 }, async () => {
  const hall = await startHall();
  const browser = await launchHall({ viewport: { width: 1366, height: 768 } });
  try {
    const page = await browser.context.newPage();
    const faults = watchPage(page, hall.origin);
    /** @type {import('playwright-core').WebSocketRoute | null} */
    let route = null;
    await page.routeWebSocket(/\/ws\?hall=/, (ws) => {
      ws.connectToServer().onMessage((message) => ws.send(message));
      route = ws;
    });
    await page.clock.install();
    await page.goto(hall.trainer);
    await waitFor(page, () => document.querySelector('[data-window="hall"] svg.qr'), "the trainer's panel");
    const band = page.locator('[data-window="hall"] .storage-failed');
    assert.equal(await band.isVisible(), false);
    // As the hall says it: the database away, then back.
    route.send(JSON.stringify({ type: 'storage', available: false, why: 'データベースに接続できません' }));
    await waitFor(page, () => document.querySelector('.storage-failed')?.checkVisibility(), 'the band');
    assert.equal(await band.textContent(), '記録を保存できません（データベースに接続できません）。保存できるようになるまで、次の出品は始まりません。');
    route.send(JSON.stringify({ type: 'storage', available: true, why: '' }));
    await waitFor(page, () => document.querySelector('.storage-failed.back')?.checkVisibility(), 'the notice that saving goes on');
    assert.match(await band.textContent(), /保存できるようになりました/);
    await page.clock.runFor(10_000);
    assert.equal(await band.isVisible(), false, 'the notice passes');
    // A hall that could always save says nothing of it.
    route.send(JSON.stringify({ type: 'storage', available: true, why: '' }));
    await page.clock.runFor(100);
    assert.equal(await band.isVisible(), false);
    assert.deepEqual(faults, []);
  } finally {
    await browser.close();
  }
});
