// SPDX-License-Identifier: MIT
// The hall's sheet part in the browser: the trainer chooses 注文 and sees every trainee's limit;
// each trainee sees the lot's sheet beside the board, their limit over it and, after the lot, what
// it taught them; on a phone held upright the sheet and the record share the space below the
// boards, switched by a tab. Several contexts are several people; every message is checked
// against the protocol's definition.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { board, launchHall, openTrainee, recorded, startByHand, typeStartPrice, watchPage } from './hall_pages.mjs';
import { skipWithoutHall, startHall, stopHalls } from './hall_server.mjs';
import { screenshot, waitFor } from './session.mjs';

after(stopHalls);

const limitsShown = () => [...document.querySelectorAll('[data-window="hall"] .trainee-list li[data-bidder]')].map((li) => li.querySelector('.limit')?.dataset.limit ?? '');
const shown = (selector) => {
  const el = document.querySelector(selector);
  return !!el && !el.hidden && el.getClientRects().length > 0 && getComputedStyle(el).display !== 'none' && getComputedStyle(el).visibility !== 'hidden';
};

test('in 注文 the trainer sees every limit, each trainee their own and a debrief, and a phone switches the sheet and the record', { skip: skipWithoutHall, timeout: 240_000 }, async () => {
  const hall = await startHall();
  const browsers = await Promise.all([
    launchHall({ viewport: { width: 1920, height: 1080 } }),
    launchHall({ viewport: { width: 1440, height: 900 } }),
    launchHall({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }),
  ]);
  try {
    const trainer = await browsers[0].context.newPage();
    const trainerFaults = watchPage(trainer, hall.origin);
    await trainer.goto(hall.trainer);
    await waitFor(trainer, () => document.querySelector('[data-window="hall"] .drill-chooser'), "the trainer's drill chooser");
    await startByHand(trainer);
    const laptop = await openTrainee(browsers[1].context, hall.join, '青木');
    const phone = await openTrainee(browsers[2].context, hall.join, '馬場');
    await waitFor(trainer, () => document.querySelectorAll('[data-window="hall"] .trainee-list li[data-bidder]').length === 2, 'two trainees in the panel');

    await trainer.locator('[data-window="hall"] .drill-chooser').getByText('注文', { exact: true }).click();
    await waitFor(trainer, () => document.querySelector('[data-window="hall"] .drill-chooser input[value="注文"]')?.checked, '注文 taken by the hall');
    await typeStartPrice(trainer, '200');
    await board(trainer, 'Command11').click();
    for (const t of [laptop, phone]) {
      await waitFor(t.page, () => /ご注文/.test(document.querySelector('.limit-mark')?.textContent ?? ''), `${t.name}'s limit over the board`);
      await waitFor(t.page, () => document.querySelector('.hall-sheet .auction-sheet')?.dataset.lot, `${t.name}'s sheet`);
    }
    assert.match(await laptop.page.locator('.hall-sheet .hall-drill').textContent(), /注文/);
    await waitFor(trainer, `(${limitsShown})().every((l) => /^\\d+\\.\\d$/.test(l))`, "every trainee's limit in the trainer's panel");
    assert.ok(await trainer.evaluate(() => document.querySelector('[data-window="hall"] .auction-sheet')?.dataset.lot), "the lot's sheet on the trainer's page");
    await screenshot(trainer, 'hall-trainer-limits');

    // The lot: 青木 bids as it climbs, far under every limit, and it is sold to them.
    await board(trainer, 'Command1').click();
    await recorded(trainer, '^スタート {2}', 'the start');
    await board(laptop.page, 'Command12').click();
    await recorded(trainer, '^青木 {2}', "青木's bid");
    await board(trainer, 'Command2').click();
    await recorded(trainer, '^停止 CO {2}', 'the clock stopped');
    await board(laptop.page, 'Command12').click();
    await recorded(trainer, '^ベタ 青木 {2}', "青木's raise with the clock stopped");
    await board(trainer, 'Command8').click();
    await recorded(trainer, '^うりきり {2}', 'the sell-out');
    await board(trainer, 'Command9').click();
    await waitFor(laptop.page, () => document.querySelector('.debrief')?.dataset.kind === 'wonWithin', "青木's debrief: bought within the limit");
    await waitFor(phone.page, () => document.querySelector('.debrief')?.dataset.kind === 'missed', "馬場's debrief: a lot they could have had");
    await waitFor(trainer, () => document.querySelector('.hall-efficiency li'), "the trainer's line of the lot");
    assert.match(await trainer.locator('.hall-efficiency li').first().textContent(), /青木/);
    await screenshot(trainer, 'hall-trainer-after-lot');

    // The debrief never covers the bid button.
    for (const t of [laptop, phone]) {
      const [card, button] = await Promise.all(['.debrief', '[data-window="Form1"] [data-name="Command12"]'].map((s) => t.page.locator(s).boundingBox()));
      const apart = card.y + card.height <= button.y || button.y + button.height <= card.y || card.x + card.width <= button.x || button.x + button.width <= card.x;
      assert.ok(apart, `${t.name}'s card ${JSON.stringify(card)} clear of the bid button ${JSON.stringify(button)}`);
    }
    await screenshot(laptop.page, 'hall-trainee-laptop');

    // The phone: the record below the boards, or the sheet in its place.
    assert.ok(await phone.page.evaluate(shown, '.desk-tabs'), 'the tabs on an upright phone');
    assert.equal(await phone.page.evaluate(shown, '.hall-sheet'), false);
    await screenshot(phone.page, 'hall-trainee-phone-record');
    await phone.page.getByRole('tab', { name: '出品票' }).tap();
    await waitFor(phone.page, `(${shown})('.hall-sheet')`, 'the sheet in the record\'s place');
    assert.equal(await phone.page.evaluate(shown, '[data-window="Form1"] [data-name="ousatu"]'), false);
    // Below the boards, which stay as they were.
    const [sheetBox, bidBox] = await Promise.all(['.hall-sheet', '[data-window="Form1"] [data-name="Command12"]'].map((s) => phone.page.locator(s).boundingBox()));
    assert.ok(sheetBox.y >= bidBox.y + bidBox.height, `the sheet ${JSON.stringify(sheetBox)} below the bid button ${JSON.stringify(bidBox)}`);
    await screenshot(phone.page, 'hall-trainee-phone-sheet');
    await phone.page.getByRole('tab', { name: '記録' }).tap();
    await waitFor(phone.page, `(${shown})('[data-window="Form1"] [data-name="ousatu"]')`, 'the record back');
    assert.equal(await laptop.page.evaluate(shown, '.desk-tabs'), false, 'no tabs on a laptop: the sheet is beside the board');

    // 査定: the next lot's appraisal, typed as a person types it, is the trainee's limit.
    await trainer.locator('[data-window="hall"] .drill-chooser').getByText('査定', { exact: true }).click();
    await waitFor(trainer, () => document.querySelector('[data-window="hall"] .drill-chooser input[value="査定"]')?.checked, '査定 taken by the hall');
    await typeStartPrice(trainer, '200');
    await board(trainer, 'Command11').click();
    const entry = laptop.page.locator('.hall-sheet form.appraisal');
    await waitFor(laptop.page, () => !document.querySelector('.hall-sheet form.appraisal')?.hidden, "青木's appraisal entry");
    await waitFor(laptop.page, () => /査定/.test(document.querySelector('.limit-mark')?.textContent ?? ''), "青木's mark: no appraisal yet");
    await entry.locator('input').fill('３１．５');
    await entry.getByRole('button').click();
    await waitFor(laptop.page, () => /31\.5/.test(document.querySelector('.limit-mark')?.textContent ?? ''), "青木's appraisal as their limit");
    await screenshot(laptop.page, 'hall-trainee-laptop-appraisal');
    await board(trainer, 'Command1').click();
    await waitFor(laptop.page, () => document.querySelector('.hall-sheet form.appraisal')?.hidden, 'the entry closed once the lot starts');

    for (const faults of [trainerFaults, laptop.faults, phone.faults]) assert.deepEqual(faults, []);
  } finally {
    await Promise.all(browsers.map((b) => b.close()));
  }
});
