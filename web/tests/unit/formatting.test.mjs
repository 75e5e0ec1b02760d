// SPDX-License-Identifier: MIT
// What the pages write from the core's and the hall's figures: fonts and colours as CSS, the
// connection's line, the ended hall's notice, and the protocol's constants the pages act on.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cssColor, cssFont } from '../../site/js/fonts.js';
import { endedNotice, isHallId, nameFits, statusText } from '../../site/js/hall_page.js';
import { CloseCode, Limits } from '../../site/js/protocol.js';

test('a font and a colour as CSS: the core\'s pixels and families, the site\'s cut of the first family leading', () => {
  const font = (face, families, generic, bold = false) => ({ face, size: 9.75, bold, pixels: 13, families, generic });
  assert.equal(cssFont(font('gothic', ['IPAGothic', 'Noto Sans Mono CJK JP'], 'monospace', true)), 'bold 13px "Kobaru Gothic", "IPAGothic", "Noto Sans Mono CJK JP", monospace');
  assert.equal(cssFont(font('pgothic', ['IPAPGothic', 'IPAGothic'], 'sans-serif')), '13px "Kobaru PGothic", "IPAPGothic", "IPAGothic", sans-serif');
  assert.equal(cssFont(font('other', ['Some Face'], 'serif')), '13px "Some Face", serif');
  assert.equal(cssColor(0x808080), '#808080');
  assert.equal(cssColor(0x1ff0000), '#ff0000');
  assert.equal(cssColor(0), '#000000');
});

test('the connection\'s line and the ended hall\'s notice', () => {
  assert.equal(statusText({ state: 'open', roundTrip: null }), '接続しました');
  assert.equal(statusText({ state: 'open', roundTrip: 12.6 }), '接続中（往復 13 ms）');
  assert.equal(statusText({ state: 'lost', roundTrip: null }), '接続が切れました。再接続しています…');
  assert.equal(statusText({ state: 'stopped', roundTrip: null }), '接続していません');
  assert.equal(statusText({ state: 'connecting', roundTrip: null }), '接続しています…');
  assert.deepEqual(endedNotice('over'), { heading: 'この練習会場は終了しています。', why: '' });
  for (const reason of ['trainer', 'idle', 'stopped', 'anything']) {
    const { heading, why } = endedNotice(reason);
    assert.equal(heading, '練習会場は終了しました。');
    assert.match(why, /。$/, reason);
  }
});

test('the protocol\'s constants: a name counted in characters, the hall id\'s form, the close codes of the hall\'s own', () => {
  assert.equal(Limits.nameCharacters, 20);
  for (const [name, fits] of [
    ['', false],
    ['山', true],
    ['田'.repeat(20), true],
    ['田'.repeat(21), false],
    [`𠮷${'田'.repeat(19)}`, true], // 21 units of UTF-16
    [`𠮷${'田'.repeat(20)}`, false],
  ]) assert.equal(nameFits(name), fits, `${[...name].length} characters`);
  const digits = '0123456789abcdef'.repeat(2);
  for (const [id, valid] of [
    [digits, true],
    [`hall2-${digits}`, true],
    [digits.toUpperCase(), false],
    [digits.slice(1), false],
    [`-${digits}`, false],
    [`${'a'.repeat(17)}-${digits}`, false],
    [42, false],
  ]) assert.equal(isHallId(id), valid, String(id));
  const codes = Object.values(CloseCode);
  assert.ok(codes.length >= 5 && codes.every((c) => c >= 4000 && c < 5000), JSON.stringify(CloseCode));
  assert.equal(new Set(codes).size, codes.length, 'each close code means one thing');
});
