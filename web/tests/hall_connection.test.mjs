// SPDX-License-Identifier: MIT
// The hall's pages tell the truth about their connection, in Debian's Chromium against
// kobaru-hall (KOBARU_HALL): a trainee on an upright phone whose network stalls (a proxy of the
// test's between the page and the server holds every byte both ways) reads at once that the
// connection is lost and can make no bid meanwhile, and the trainer's list marks them lost; a bid
// that reaches the hall late is refused and the page says why. And no dead ends: a name already
// in the hall, or with invisible characters, is refused with advice; an ended hall's pages say so
// and the trainer's leads to the hall the server opened in its place; a join address that only
// this computer can open says so on the trainer's panel.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { answered, board, launchHall, openTrainee, openTrainer, recordOf, typeStartPrice, watchPage } from './hall_pages.mjs';
import { skipWithoutHall, startHall, stopHalls } from './hall_server.mjs';
import { screenshot, waitFor } from './session.mjs';
import { stallingProxy } from './stalling_proxy.mjs';

const skip = skipWithoutHall;
const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const kLaptop = { viewport: { width: 1366, height: 768 } };
// The page takes its connection for lost after 2 s without a word; the test allows it the time
// of one look more.
const kLostWithinMs = 2000 + 250;
// The hall takes a page for lost after 2.5 s and lists it so within 3 s.
const kListedWithinMs = 3000 + 250;

after(stopHalls);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const lines = (text, pattern) => text.split('\n').filter((line) => pattern.test(line)).length;

// The trainer's list of trainees: each one's name and whether connected.
const listed = (trainer) =>
  trainer.evaluate(() => [...document.querySelectorAll('[data-window="hall"] .trainee-list li[data-bidder]')].map((li) => `${li.querySelector('.name').textContent} ${li.querySelector('.conn').textContent}`));

async function waitListed(trainer, entry, timeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const now = await listed(trainer);
    if (now.includes(entry)) return;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for the trainer's list to read "${entry}"; it reads ${JSON.stringify(now)}`);
    await sleep(50);
  }
}

test('a stalled network shows as lost at once on the trainee\'s page and in the trainer\'s list, a bid that comes late is refused and said so, and none is made while lost', { skip, timeout: 240_000 }, async () => {
  const hall = await startHall();
  const proxy = await stallingProxy(Number(new URL(hall.origin).port));
  const laptop = await launchHall(kLaptop);
  const phone = await launchHall(kPhone);
  try {
    const { page: trainer, faults: trainerFaults } = await openTrainer(laptop.context, hall.trainer, { byHand: true });
    const join = hall.join.replace(hall.origin, proxy.origin);
    const { page: trainee, faults: traineeFaults } = await openTrainee(phone.context, join, '山本');
    await waitListed(trainer, '山本 接続中', 10_000);

    // A manual lot climbs: every tick is a view, so a page hears the hall all the time.
    await typeStartPrice(trainer, '200');
    await board(trainer, 'Command11').click();
    await board(trainer, 'Command1').click();
    await waitFor(trainee, () => /スタート {2}/.test(document.querySelector('[data-name="ousatu"]').value), 'the manual lot to start on the trainee\'s page');

    // A bid made in a stall of 1.4 s reaches the hall late: refused, and the page says so and
    // by how much; the page never took the connection for lost meanwhile (every time the line
    // that says so showed is noted).
    await trainee.evaluate(() => {
      window.lostShown = 0;
      const line = document.querySelector('.screen-notes > .lost');
      new MutationObserver(() => (window.lostShown += line.hidden ? 0 : 1)).observe(line, { attributes: true });
    });
    proxy.stall();
    await sleep(100);
    await board(trainee, 'Command12').tap();
    await sleep(1300); // the rest of the stall
    proxy.resume();
    const note = trainee.locator('.screen-notes > .passing');
    await waitFor(trainee, () => /通信が遅れたため/.test(document.querySelector('.screen-notes > .passing:not([hidden])')?.textContent ?? ''), 'the note that the bid came too late', undefined, 10_000);
    const late = (await note.textContent()).match(/^通信が遅れたため、この入札は数えられませんでした（(\d+\.\d)秒遅れ）$/);
    assert.ok(late, await note.textContent());
    assert.ok(Number(late[1]) >= 1.0 && Number(late[1]) < 3, `late by ${late[1]} s`);
    assert.equal(await trainee.evaluate(() => window.lostShown), 0, 'not taken for lost in a stall of 1.4 s');
    await screenshot(trainee, 'hall-trainee-stale-phone');
    await answered(trainee, 'the late bid');
    await answered(trainer, 'the late bid');
    assert.equal(lines(await recordOf(trainee), /YOU/), 0, `no bid of the trainee's:\n${await recordOf(trainee)}`);
    assert.equal(lines(await recordOf(trainer), /山本/), 0, `no bid of 山本's:\n${await recordOf(trainer)}`);
    // A bid in time counts.
    await board(trainee, 'Command12').tap();
    await waitFor(trainee, () => /YOU/.test(document.querySelector('[data-name="ousatu"]').value), 'the bid in time in the trainee\'s record', undefined, 10_000);
    const own = lines(await recordOf(trainee), /YOU/);
    const named = lines(await recordOf(trainer), /山本/);

    // The network stalls for 7 s: the page shows the loss within 2 s, dimmed and out of reach;
    // the trainer's list within 3 s.
    const from = await trainee.evaluate(() => {
      window.lostAt = null;
      const look = () => {
        const line = document.querySelector('.screen-notes > .lost');
        if (line && !line.hidden && window.lostAt === null) window.lostAt = performance.now();
      };
      new MutationObserver(look).observe(document.body, { subtree: true, childList: true, attributes: true });
      return performance.now();
    });
    proxy.stall();
    const stalledAt = Date.now();
    await waitFor(trainee, () => window.lostAt !== null, 'the page to show the connection lost', undefined, 5000);
    const shownAfter = (await trainee.evaluate(() => window.lostAt)) - from;
    assert.ok(shownAfter <= kLostWithinMs, `the loss shown ${shownAfter.toFixed(0)} ms into the stall`);
    assert.equal(await trainee.locator('.screen-notes > .lost').textContent(), '接続が切れました。再接続しています…');
    assert.match(await trainee.locator('.hall-status').textContent(), /接続が切れました/);
    assert.ok(await board(trainee, 'Command12').evaluate((el) => el.closest('[inert]') !== null), 'the bid button out of reach');
    await screenshot(trainee, 'hall-trainee-lost-phone');
    await waitListed(trainer, '山本 切断', kListedWithinMs - (Date.now() - stalledAt));
    const listedAfter = Date.now() - stalledAt;
    assert.ok(listedAfter <= kListedWithinMs, `listed lost ${listedAfter} ms into the stall`);
    // Taps on the bid button meanwhile make nothing, even once the network is back.
    const box = await board(trainee, 'Command12').boundingBox();
    for (let i = 0; i < 3; i++) {
      await trainee.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await sleep(300);
    }
    await sleep(Math.max(0, 7000 - (Date.now() - stalledAt)));
    proxy.resume();
    await waitFor(
      trainee,
      () => document.querySelector('.screen-notes > .lost')?.hidden === true && /^接続(しました|中)/.test(document.querySelector('.hall-status')?.textContent ?? ''),
      'the page to come back into its seat',
      undefined,
      20_000,
    );
    await waitListed(trainer, '山本 接続中', 10_000);
    await answered(trainee, 'the page came back');
    await answered(trainer, 'the page came back');
    assert.equal(lines(await recordOf(trainee), /YOU/), own, `no bid while lost:\n${await recordOf(trainee)}`);
    assert.equal(lines(await recordOf(trainer), /山本/), named, `no bid of 山本's while lost:\n${await recordOf(trainer)}`);
    console.log(`the loss shown ${shownAfter.toFixed(0)} ms into a stall, listed by the trainer ${listedAfter} ms into it; a bid ${late[1]} s late refused`);
    assert.deepEqual([...trainerFaults, ...traineeFaults], []);
  } finally {
    await Promise.all([laptop.close(), phone.close()]);
    await proxy.close();
  }
});

test('names the hall refuses are refused with advice, an ended hall\'s addresses say so, and the trainer\'s leads to the new hall', { skip, timeout: 180_000 }, async () => {
  const hall = await startHall();
  const laptop = await launchHall(kLaptop);
  const phone = await launchHall(kPhone);
  try {
    // The hall listens on 127.0.0.1 alone: the panel says no phone can open its join address, and
    // how to open the hall to the room.
    const { page: trainer, faults: trainerFaults } = await openTrainer(laptop.context, hall.trainer, { byHand: true });
    const localOnly = trainer.locator('[data-window="hall"] .local-only');
    assert.equal(await localOnly.isVisible(), true);
    assert.match(await localOnly.textContent(), /このコンピューターでしか開けません.*scripts\/hall --bind 0\.0\.0\.0/);
    await screenshot(trainer, 'hall-trainer-local-only');

    const first = await openTrainee(phone.context, hall.join, '山本');
    await waitListed(trainer, '山本 接続中', 10_000);

    // Each name refused says why, and the page asks again; a name is counted in characters.
    const other = await phone.context.newPage();
    const otherFaults = watchPage(other, hall.origin);
    await other.goto(hall.join);
    for (const [name, advice] of [
      ['山本', /このお名前は、この練習会場ですでに使われています。ほかのお名前を入れてください。/],
      ['山\u200B本', /見えない文字/],
      ['\u202E山本', /見えない文字/],
      [`𠮷${'田'.repeat(20)}`, /1〜20文字/],
    ]) {
      await other.getByLabel('お名前').fill(name);
      await other.getByRole('button', { name: '入場' }).click();
      await waitFor(other, (a) => new RegExp(a).test(document.querySelector('[data-window="join"] .error').textContent), `the advice ${advice} for ${JSON.stringify(name)}`, advice.source, 10_000);
      assert.equal(await other.locator('[data-window="Form1"]').count(), 0);
    }
    // 20 characters, 21 units of UTF-16: more than a box's maxlength would let in.
    const wide = `𠮷${'田'.repeat(19)}`;
    await other.getByLabel('お名前').fill(wide);
    await other.getByRole('button', { name: '入場' }).click();
    await waitFor(other, () => document.querySelector('[data-window="Form1"] [data-name="Command12"]'), 'a seat for a name of 20 characters, one beyond 16 bits');
    await waitListed(trainer, `${wide} 接続中`, 10_000);
    assert.deepEqual(await listed(trainer), ['山本 接続中', `${wide} 接続中`]);

    // 練習終了: the server opens a hall in this one's place; the trainer's page leads there.
    await board(trainer, 'Command25').click();
    await trainer.getByRole('alertdialog').getByRole('button', { name: 'OK' }).click();
    const onwards = trainer.locator('.hall-notice a');
    await waitFor(trainer, () => document.querySelector('.hall-notice a'), "the ended notice's link to the new hall", undefined, 10_000);
    assert.equal(await trainer.locator('.hall-notice h1').textContent(), '練習会場は終了しました。');
    assert.equal(await onwards.textContent(), '新しい練習会場へ');
    const next = new URL(await onwards.getAttribute('href'));
    assert.equal(next.origin, hall.origin);
    assert.notEqual(next.searchParams.get('hall'), new URL(hall.trainer).searchParams.get('hall'));
    await screenshot(trainer, 'hall-trainer-ended');
    await waitFor(first.page, () => /練習会場は終了しました/.test(document.querySelector('.hall-notice')?.textContent ?? ''), "the trainee's notice that the hall has ended");

    // A late trainee at the ended hall's join address reads that it has ended and what to do.
    const late = await phone.context.newPage();
    const lateFaults = watchPage(late, hall.origin);
    await late.goto(hall.join);
    await waitFor(late, () => document.querySelector('.hall-notice h1')?.textContent === 'この練習会場は終了しています。', 'the notice that the hall has ended', undefined, 10_000);
    assert.match(await late.locator('.hall-notice p').textContent(), /講師に新しい参加用のアドレスかQRコードをもらってください/);
    assert.equal(await late.locator('[data-window="join"]').isVisible(), false, 'no name asked');
    await screenshot(late, 'hall-join-ended-phone');
    // The ended hall's trainer's address leads on too.
    const again = await laptop.context.newPage();
    const againFaults = watchPage(again, hall.origin);
    await again.goto(hall.trainer);
    await waitFor(again, () => document.querySelector('.hall-notice a'), 'the link to the new hall from the ended hall\'s trainer address', undefined, 10_000);
    assert.equal(await again.locator('.hall-notice h1').textContent(), 'この練習会場は終了しています。');
    assert.equal(await again.locator('.hall-notice a').getAttribute('href'), next.href);

    // The new hall's panel keeps the ended one among これまでの練習会場.
    await onwards.click();
    await waitFor(trainer, () => document.querySelector('[data-window="Form1"]') && document.querySelectorAll('[data-window="hall"] .hall-kept li').length > 0, "the new hall's screen and the ended hall in its panel", undefined, 15_000);
    assert.equal(new URL(trainer.url()).searchParams.get('hall'), next.searchParams.get('hall'));
    assert.deepEqual([...trainerFaults, ...first.faults, ...otherFaults, ...lateFaults, ...againFaults], []);
  } finally {
    await Promise.all([laptop.close(), phone.close()]);
  }
});
