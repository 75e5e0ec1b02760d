// SPDX-License-Identifier: MIT
// The page's own QR codes: module for module what libqrencode (which makes the hall's codes)
// makes of the same text at level M with each mask, and the mask of the least penalty a code a
// reader takes (one of the eight); a text too long for the versions made, none.

import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { test } from 'node:test';
import { qrRows } from '../../site/js/qr_code.js';

// libqrencode 4.1.1's QRcode_encodeMask(text as 8-bit, level M, mask) for masks 0 to 7: the
// first 16 hex digits of the SHA-256 of its rows, each a line of "1" and "0".
const kLibqrencode = [
  {
    text: 'https://kobaru.example.jp/join.html?class=0123456789abcdef0123456789abcdef#fedcba9876543210fedcba9876543210',
    size: 45,
    masks: ['596d335103ed28b3', 'fe4844db400aa98a', '283cfb3616a69cef', '500cfb8ed42a3e85', '3dde36cb10c2df9c', '5117222f2f2ba5a7', 'e2f0bcfac063e042', 'bd927fafaeb2875c'],
  },
  {
    text: 'Kobaru',
    size: 21,
    masks: ['da908a061acd0195', 'feb56df5bd25143f', '553941d24e07330b', 'd70f15c81489806e', 'ab0f730274f60be9', '40f33d16b0c14773', '34ced73faf00a858', '37b4d62ce4424609'],
  },
];

const digest = (rows) => crypto.createHash('sha256').update(rows.map((r) => `${r}\n`).join('')).digest('hex').slice(0, 16);

test("a code is libqrencode's, module for module, for every mask", () => {
  for (const { text, size, masks } of kLibqrencode) {
    masks.forEach((expected, mask) => {
      const rows = qrRows(text, mask);
      assert.equal(rows.length, size, `${text} with mask ${mask}`);
      assert.ok(rows.every((row) => row.length === size && /^[01]+$/.test(row)));
      assert.equal(digest(rows), expected, `${text} with mask ${mask}`);
    });
    // The chosen mask is one of them.
    assert.ok(masks.includes(digest(qrRows(text))), text);
  }
});

test('the versions grow with the text, and a text longer than version 15 takes is none', () => {
  for (const [length, size] of [
    [1, 21],
    [14, 21],
    [15, 25],
    [106, 41],
    [107, 45],
    [122, 45],
    [123, 49],
    [412, 77],
  ]) {
    assert.equal(qrRows('a'.repeat(length)).length, size, `${length} bytes`);
  }
  assert.equal(qrRows('a'.repeat(413)), null);
  // Counted in bytes of UTF-8: three a kana.
  assert.equal(qrRows('あ'.repeat(5)).length, 25);
});
