// SPDX-License-Identifier: MIT
// A course run in the hall, in Debian's Chromium: a trainer (at a projector's 1920 x 1080, then a
// laptop's 1366 x 768), the room's screen, three trainees (a laptop, a tablet and a phone, the last
// two held upright) and four rivals run a shipped course from the lobby through 練習を開始, a pause
// and 再開, to its end and debrief. In the lobby the trainer removes a trainee and locks the room.
// The room's screen is measured in each of its states: no text under 24 px at 1920 x 1080.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, test } from 'node:test';
import { board, launchHall, openTrainee, openTrainer, phaseOf, watchPage } from './hall_pages.mjs';
import { skipWithoutHall, startHall, stopHalls } from './hall_server.mjs';
import { waitFor } from './session.mjs';

after(stopHalls);

const here = fileURLToPath(new URL('.', import.meta.url));
// The course run: the real pace, whose lots go quickly and which brings three rivals of its own.
const kCourse = JSON.parse(fs.readFileSync(path.resolve(here, '../../courses/5-real-pace.json'), 'utf8'));
const kShots = process.env.KOBARU_SCREENSHOTS ?? '';
const kProjector = { width: 1920, height: 1080 };

async function shot(page, name) {
  if (!kShots) return;
  fs.mkdirSync(kShots, { recursive: true });
  await page.screenshot({ path: path.join(kShots, `${name}.png`) });
}

// Every text shown on the page at the size it is drawn (its font's size times the scale a
// transform draws it at), the smallest first: [px, the text].
function drawnTexts() {
  const texts = [];
  for (const el of document.querySelectorAll('body *')) {
    if (!(el instanceof HTMLElement) || !el.checkVisibility({ visibilityProperty: true, opacityProperty: true })) continue;
    const own = [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join('') + (el instanceof HTMLInputElement ? el.value : '');
    if (!/\S/.test(own)) continue;
    const box = el.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) continue;
    const scale = el.offsetWidth > 0 ? box.width / el.offsetWidth : 1;
    texts.push([parseFloat(getComputedStyle(el).fontSize) * scale, own.trim().slice(0, 30)]);
  }
  return texts.sort((a, b) => a[0] - b[0]);
}

async function readableFromTheBack(screen, state) {
  const texts = await screen.evaluate(drawnTexts);
  assert.ok(texts.length > 0, `the room's screen shows text (${state})`);
  const small = texts.filter(([px]) => px < 24 - 0.01);
  assert.deepEqual(small, [], `no text under 24 px on the room's screen (${state})`);
}

const traineeLines = (trainer) =>
  trainer.evaluate(() =>
    [...document.querySelectorAll('[data-window="hall"] .trainee-list li[data-bidder]')].map((li) => ({
      name: li.querySelector('.name').textContent,
      rival: li.classList.contains('rival'),
      facts: li.querySelector('.facts').textContent,
    })),
  );

test('a course in the hall: the lobby, 練習を開始, a pause and 再開, the end and its debrief, on every page', { skip: skipWithoutHall, timeout: 600_000 }, async () => {
  const hall = await startHall();
  const browsers = await Promise.all([
    launchHall({ viewport: kProjector }),
    launchHall({ viewport: kProjector }),
    launchHall({ viewport: { width: 1366, height: 768 } }),
    launchHall({ viewport: { width: 820, height: 1180 }, hasTouch: true, isMobile: true }),
    launchHall({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 }),
  ]);
  const [trainerBrowser, screenBrowser, laptopBrowser, tabletBrowser, phoneBrowser] = browsers;
  try {
    const { page: trainer, faults: trainerFaults } = await openTrainer(trainerBrowser.context, hall.trainer);
    await waitFor(trainer, () => document.querySelector('.trainer-hall')?.dataset.phase === 'lobby', 'the hall in its lobby');
    // In the lobby the course stands in the board's place, and the one step on is 練習を開始.
    assert.equal(await board(trainer, 'ousatu').isVisible(), false);
    assert.equal(await trainer.getByRole('button', { name: '練習を開始' }).isVisible(), true);
    for (const name of ['一時停止', '再開']) assert.equal(await trainer.getByRole('button', { name }).isVisible(), false, name);

    // The room's screen opens at its own address, which carries no trainer's key.
    const screenAddress = await trainer.locator('.screen-link').getAttribute('href');
    assert.ok(screenAddress && !screenAddress.includes(new URL(hall.trainer).hash.slice(1)), `the room's screen's address ${screenAddress}`);
    const screen = await screenBrowser.context.newPage();
    const screenFaults = watchPage(screen, hall.origin);
    await screen.goto(screenAddress);
    await waitFor(screen, () => document.querySelector('.room-screen')?.dataset.state === 'lobby' && document.querySelector('.room-qr svg.qr'), "the room's screen in the lobby");
    const qr = await screen.locator('.room-qr svg.qr').boundingBox();
    assert.ok(qr.width >= 500, `a QR code the room can read: ${qr.width} px`);

    // Three trainees come in, each page saying what it runs on.
    const trainees = [
      await openTrainee(laptopBrowser.context, hall.join, '青木'),
      await openTrainee(tabletBrowser.context, hall.join, 'タブレットの佐藤花子'),
      await openTrainee(phoneBrowser.context, hall.join, '馬場'),
    ];
    await waitFor(trainer, () => document.querySelectorAll('[data-window="hall"] .trainee-list li[data-bidder]').length === 3, 'three trainees in the list');
    assert.deepEqual(
      (await traineeLines(trainer)).map((t) => [t.name, /パソコン|タブレット|スマートフォン/.exec(t.facts)?.[0], /接続中/.test(t.facts)]),
      [
        ['青木', 'パソコン', true],
        ['タブレットの佐藤花子', 'タブレット', true],
        ['馬場', 'スマートフォン', true],
      ],
    );
    await waitFor(screen, () => document.querySelectorAll('.room-people li').length === 3, "the three on the room's screen");
    assert.match(await screen.locator('.room-people .room-count').textContent(), /^3人/);
    // Waiting, a trainee reads that the trainer starts the practice.
    await waitFor(trainees[2].page, () => /講師が練習を始める/.test(document.querySelector('.screen-notes .holding')?.textContent ?? ''), "the phone's word that the practice is to start");

    // The course: its settings shown, its rivals preset; a fourth rival added by hand.
    await trainer.locator('.hall-lobby .course', { hasText: kCourse.name }).click();
    await waitFor(trainer, (n) => document.querySelector('.hall-lobby .course-chosen h3')?.textContent.includes(n), "the course's settings", kCourse.name);
    assert.match(await trainer.locator('.course-settings').textContent(), new RegExp(`${kCourse.settings.lots}台`));
    await waitFor(trainer, () => document.querySelectorAll('.hall-lobby .rival-list li:not(.none)').length === 3, "the course's three rivals");
    await trainer.getByLabel('ライバルの名前').fill('ライバル伊藤');
    await trainer.getByLabel('ライバルの競り方').selectOption({ index: 1 });
    await trainer.getByRole('button', { name: '加える' }).click();
    await waitFor(trainer, () => document.querySelectorAll('[data-window="hall"] .trainee-list li.rival').length === 4, 'four rivals in the list');
    await waitFor(screen, () => document.querySelectorAll('.room-people li.rival').length === 4, "four rivals on the room's screen");
    // A course of the trainer's with faults is refused, each fault shown with its place.
    await trainer.locator('#course-upload').setInputFiles({ name: 'broken.json', mimeType: 'application/json', buffer: Buffer.from('{"name": "壊れたコース", "settings": {"drill": "練習", "lots": 3}}') });
    await waitFor(trainer, () => document.querySelectorAll('.upload-note .faults li code').length > 0, 'the faults of the course uploaded');
    const faults = await trainer.locator('.upload-note .faults li code').allTextContents();
    assert.ok(faults.some((place) => /drill/.test(place)), `a fault at the drill: ${faults}`);
    assert.equal(await trainer.locator('.hall-lobby .course', { hasText: '壊れたコース' }).count(), 0, 'nothing half-read');
    await readableFromTheBack(screen, 'lobby');
    await shot(screen, 'screen-lobby-1920');
    await shot(trainer, 'trainer-lobby-1920');

    // A fourth trainee comes and is removed: their page says why.
    const extra = await openTrainee(laptopBrowser.context, hall.join, '退出する人');
    await waitFor(trainer, () => document.querySelectorAll('[data-window="hall"] .trainee-list li[data-bidder]:not(.rival)').length === 4, 'the fourth trainee');
    await trainer.getByRole('button', { name: '退出する人 を退出させる' }).click();
    await trainer.getByRole('button', { name: 'OK' }).click();
    await waitFor(extra.page, () => /講師があなたをこの練習会場から退出させました/.test(document.querySelector('.hall-notice')?.textContent ?? ''), 'the removed page to say why');
    await waitFor(trainer, () => document.querySelectorAll('[data-window="hall"] .trainee-list li[data-bidder]:not(.rival)').length === 3, 'three trainees again');

    // Locked, the room takes no new name, and the join page says so.
    await trainer.getByLabel('部屋をロック（新しい参加を断る）').check();
    await waitFor(trainer, () => document.querySelector('.hall-head .lock input')?.checked, 'the lock taken by the hall');
    const late = await laptopBrowser.context.newPage();
    const lateFaults = watchPage(late, hall.origin);
    await late.goto(hall.join);
    await late.getByLabel('お名前').fill('遅れた人');
    await late.getByRole('button', { name: '入場' }).click();
    await waitFor(late, () => /受付を締め切りました/.test(document.querySelector('[data-window="join"] .error')?.textContent ?? ''), 'the locked room refusing a new name');

    // The hall's title, as the trainer writes it, on the room's screen too.
    await trainer.getByRole('button', { name: '名前を変える' }).click();
    await trainer.getByLabel('練習会場の名前').fill('新人研修 第2回');
    await trainer.getByRole('button', { name: '保存' }).click();
    await waitFor(trainer, () => document.querySelector('.hall-title')?.textContent === '新人研修 第2回', 'the title taken by the hall');
    await waitFor(screen, () => document.querySelector('.room-title')?.textContent === '新人研修 第2回', "the title on the room's screen");
    await shot(trainees[2].page, 'trainee-phone-lobby');

    await trainer.setViewportSize({ width: 1366, height: 768 });
    await shot(trainer, 'trainer-lobby-1366');
    await trainer.setViewportSize(kProjector);

    // 練習を開始: the course runs by the program; every page follows.
    await trainer.getByRole('button', { name: '練習を開始' }).click();
    await waitFor(trainer, () => document.querySelector('.trainer-hall')?.dataset.phase === 'running', 'the course running');
    assert.equal(await board(trainer, 'ousatu').isVisible(), true);
    await waitFor(screen, () => document.querySelector('.room-screen')?.dataset.state === 'lot', "the room's screen on the lot");
    for (const t of trainees) await waitFor(t.page, () => /スタート/.test(document.querySelector('[data-window="Form1"] [data-name="ousatu"]').value), `${t.name}'s record to start`, undefined, 60_000);
    // Both the bid button and 確認 are the trainees': the trainer's look disabled.
    for (const name of ['Command12', 'Command14']) {
      assert.equal(await board(trainer, name).getAttribute('aria-disabled'), 'true');
      assert.ok(Number(await board(trainer, name).evaluate((el) => getComputedStyle(el).opacity)) < 0.6, `${name} looks disabled`);
    }
    await readableFromTheBack(screen, 'lot');
    await shot(screen, 'screen-lot-1920');
    await shot(trainer, 'trainer-running-1920');
    await trainer.setViewportSize({ width: 1366, height: 768 });
    await shot(trainer, 'trainer-running-1366');
    await trainer.setViewportSize(kProjector);
    await shot(trainees[1].page, 'trainee-tablet-running');
    await shot(trainees[2].page, 'trainee-phone-running');
    // The upright tablet is stacked, its sheet behind a tab; the phone too.
    for (const t of trainees.slice(1)) assert.deepEqual(await t.page.evaluate(() => [...document.querySelectorAll('[data-window="Form1"] > .part')].map((p) => p.dataset.part)), ['upperBoard', 'buttons', 'guide', 'lowerBoard', 'record'], t.name);
    // The lower board's 千円 is the trainees' too.
    for (const t of trainees) assert.equal(await board(t.page, 'Label25').isVisible(), true, `${t.name}'s 千円`);

    // After the lot, the room's card of it.
    await waitFor(screen, () => document.querySelector('.room-screen')?.dataset.state === 'debrief', "the room's card of the first lot", undefined, 120_000);
    await readableFromTheBack(screen, 'debrief');
    await shot(screen, 'screen-debrief-1920');

    // The phone comes back after a reload with its record at the newest line.
    await trainees[2].page.reload();
    await waitFor(trainees[2].page, () => /スタート/.test(document.querySelector('[data-window="Form1"] [data-name="ousatu"]')?.value ?? ''), "the phone's record again");
    await waitFor(
      trainees[2].page,
      () => {
        const record = document.querySelector('[data-window="Form1"] [data-name="ousatu"]');
        return record.scrollTop + record.clientHeight >= record.scrollHeight - 2;
      },
      "the phone's record scrolled to its newest line",
    );

    // 一時停止 holds after the lot under way; 再開 goes on.
    await trainer.getByRole('button', { name: '一時停止' }).click();
    await waitFor(trainer, () => document.querySelector('.trainer-hall')?.dataset.phase === 'paused', 'the hall paused');
    await waitFor(screen, () => /一時停止中/.test(document.querySelector('.room-next')?.textContent ?? ''), "the room's screen to say it is paused");
    await waitFor(trainees[0].page, () => /一時停止中/.test(document.querySelector('.screen-notes .holding')?.textContent ?? ''), 'the trainee told of the pause', undefined, 120_000);
    const held = await trainer.locator('.hall-phase').textContent();
    await trainer.getByRole('button', { name: '再開' }).click();
    await waitFor(trainer, () => document.querySelector('.trainer-hall')?.dataset.phase === 'running', 'the hall running again');
    assert.match(held, /一時停止中/);

    // The course's end: the debrief on the trainer's page and the room's screen.
    await waitFor(trainer, () => document.querySelector('.trainer-hall')?.dataset.phase === 'finished', 'the course to end', undefined, 420_000);
    await waitFor(trainer, () => document.querySelector('.hall-debrief .room-standings tbody tr'), "the trainer's debrief");
    await waitFor(screen, () => document.querySelector('.room-screen')?.dataset.state === 'end' && document.querySelector('.room-end .room-standings tbody tr'), "the room's screen at the end");
    const standings = await screen.locator('.room-standings tbody tr td:nth-child(2)').allTextContents();
    assert.ok(standings.length >= 1 && standings.every((name) => !/^ライバル/.test(name)), `the standings rank trainees only: ${standings}`);
    const lots = await screen.locator('.room-lots tbody tr td:first-child').allTextContents();
    assert.equal(lots.length, kCourse.settings.lots, 'every lot of the course on the room\'s screen');
    assert.ok(lots.every((l, i) => i === 0 || Number(l) < Number(lots[i - 1])), `the newest lot first: ${lots}`);
    await readableFromTheBack(screen, 'end');
    await shot(screen, 'screen-end-1920');
    await shot(trainer, 'trainer-debrief-1920');
    await trainer.getByRole('button', { name: '盤面に戻る' }).click();
    assert.equal(await board(trainer, 'ousatu').isVisible(), true);
    assert.equal(await phaseOf(trainer), 'finished');

    assert.deepEqual([...trainerFaults, ...screenFaults, ...lateFaults, ...extra.faults, ...trainees.flatMap((t) => t.faults)], []);
  } finally {
    await Promise.all(browsers.map((b) => b.close()));
  }
});
