// SPDX-License-Identifier: MIT
// The browser tests' check of the hall's messages against the protocol's definition: a valid
// message passes, and each way of breaking one is told, on a definition of the test's and on the
// protocol's own.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { checkToPage, toPageChecker } from '../protocol_check.mjs';

const kDefinition = {
  errors: [{ code: 'badName' }, { code: 'noSeat' }],
  shapes: { Seat: { fields: [{ name: 'row', type: 'integer', required: true }, { name: 'note', type: 'string|null' }] } },
  toPage: [
    { type: 'welcome', name: 'TrainerWelcome', fields: [{ name: 'role', type: 'string', required: true, values: ['trainer'] }, { name: 'qr', type: 'string[]', required: true }] },
    { type: 'welcome', name: 'TraineeWelcome', fields: [{ name: 'role', type: 'string', required: true, values: ['trainee'] }, { name: 'seats', type: 'Seat[]', required: true }] },
    { type: 'error', fields: [{ name: 'code', type: 'string', required: true, values: 'errors' }, { name: 'at', type: 'number' }] },
  ],
};

test('a message is checked against its type\'s entries, its fields, their types and values', () => {
  const check = toPageChecker(kDefinition);
  for (const valid of [
    { type: 'welcome', role: 'trainer', qr: ['101'] },
    { type: 'welcome', role: 'trainee', seats: [{ row: 1 }, { row: 2, note: null }, { row: 3, note: 'x' }] },
    { type: 'error', code: 'noSeat' },
    { type: 'error', code: 'badName', at: 2.5 },
  ]) assert.equal(check(JSON.stringify(valid)), null, JSON.stringify(valid));

  for (const [invalid, problem] of [
    ['not json', /not JSON/],
    ['[1]', /not an object with a type/],
    [{ type: 'nonsense' }, /type the definition does not list: nonsense/],
    [{ type: 'error' }, /error\.code is missing/],
    [{ type: 'error', code: 'noSeat', extra: 1 }, /fields the definition does not list: extra/],
    [{ type: 'error', code: 7 }, /error\.code: number, not string/],
    [{ type: 'error', code: 'whatever' }, /not one of \["badName","noSeat"\]/],
    [{ type: 'error', code: 'noSeat', at: '2' }, /error\.at: string, not number/],
    [{ type: 'welcome', role: 'trainee', seats: [{ row: 1.5 }] }, /TraineeWelcome\.seats\[0\]\.row: number, not integer/],
    [{ type: 'welcome', role: 'trainee', seats: [{ row: 1, note: 5 }] }, /note: number, not string\|null/],
    [{ type: 'welcome', role: 'trainee', seats: [{ row: 1, seat: 2 }] }, /seats\[0\] has fields the definition does not list: seat/],
    [{ type: 'welcome', role: 'trainer', seats: [] }, /TrainerWelcome\.qr is missing/],
  ]) assert.match(check(typeof invalid === 'string' ? invalid : JSON.stringify(invalid)) ?? 'valid', problem, JSON.stringify(invalid));
});

test('the protocol\'s own definition: a pong passes, and one missing its clock, with a field more, or of a wrong type does not', () => {
  assert.equal(checkToPage('{"type":"pong","t":12.5,"now":99}'), null);
  assert.match(checkToPage('{"type":"pong","t":12.5}'), /now is missing/);
  assert.match(checkToPage('{"type":"pong","t":12.5,"now":99,"late":true}'), /does not list: late/);
  assert.match(checkToPage('{"type":"pong","t":"soon","now":99}'), /t: string, not number/);
  assert.match(checkToPage('{"type":"toString"}'), /does not list: toString/);
});
