// SPDX-License-Identifier: MIT
// The hall page's connection without a socket: the waits before it comes back, when a silent
// socket is lost, and the hall's clock as the pongs tell it.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clockSample, hallTime, jittered, keptSamples, longerWait, watched } from '../../site/js/hall_connection.js';

test('the waits before coming back double from 0.5 s up to 8 s, each shortened by chance by up to half', () => {
  const waits = [500];
  for (let i = 0; i < 6; i++) waits.push(longerWait(waits.at(-1)));
  assert.deepEqual(waits, [500, 1000, 2000, 4000, 8000, 8000, 8000]);
  assert.equal(jittered(8000, 0), 4000);
  assert.equal(jittered(8000, 0.5), 6000);
  assert.ok(jittered(8000, 0.999999) < 8000);
});

test('a socket is lost after 5 s unopened, or 2 s silent with a ping unanswered for half a second; otherwise the watch looks again when it could be', () => {
  for (const [socket, lookIn, what] of [
    [{ opening: true, quiet: 4999, waited: null }, 1, 'opening, not yet 5 s'],
    [{ opening: true, quiet: 5000, waited: null }, null, 'unopened for 5 s'],
    [{ opening: false, quiet: 1500, waited: null }, 1000, 'open, heard 1.5 s ago, no ping out'],
    [{ opening: false, quiet: 300, waited: 200 }, 1700, 'open, heard lately'],
    [{ opening: false, quiet: 2000, waited: 500 }, null, 'silent for 2 s, a ping unanswered for 0.5 s'],
    [{ opening: false, quiet: 2500, waited: 100 }, 400, 'silent for 2.5 s, but the ping only just went out'],
    [{ opening: false, quiet: 2500, waited: null }, 1000, 'silent for 2.5 s, but no ping out (a tab in the background)'],
  ]) assert.equal(watched(socket), lookIn === null ? null : Math.max(10, lookIn), what);
});

test('the hall\'s clock: each pong a sample, the last 8 kept, the one with the shortest round trip told', () => {
  // A ping at 1000 answered at 1100 with the hall's clock at 50000: read halfway, 50 ms ago.
  assert.deepEqual(clockSample({ t: 1000, now: 50000 }, 1100), { roundTrip: 100, offset: 48950 });
  for (const pong of [{ t: 2000, now: 1 }, { t: 'soon', now: 1 }, { t: 1000 }, { t: 1000, now: Infinity }]) assert.equal(clockSample(pong, 1100), null, JSON.stringify(pong));
  assert.equal(hallTime([], 5000), null);
  let samples = [];
  for (let i = 0; i < 10; i++) samples = keptSamples(samples, { roundTrip: 100 + i, offset: i });
  assert.equal(samples.length, 8);
  assert.equal(samples[0].offset, 2);
  samples = keptSamples(samples, { roundTrip: 20, offset: 1000.4 });
  assert.equal(hallTime(samples, 5000), 6000);
});
