// SPDX-License-Identifier: MIT
// What the sheet's page module reads and writes without a page: the appraisal as typed, and the
// damage map's outline as SVG points.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { outlinePoints, parseMan } from '../../site/js/sheet_view.js';

test('an appraisal as typed: half- or full-width digits, a point, thousands grouped, 万円 after; anything else is no number', () => {
  const cases = [
    ['48', 48],
    [' 48.5 ', 48.5],
    ['４８．５', 48.5],
    ['1,200', 1200],
    ['52.3万円', 52.3],
    ['52万', 52],
    ['.5', 0.5],
    ['0', 0],
    ['', NaN],
    ['  ', NaN],
    ['abc', NaN],
    ['-5', NaN],
    ['1e3', NaN],
    ['12.3.4', NaN],
    ['Infinity', NaN],
    ['0x10', NaN],
    ['万円', NaN],
  ];
  for (const [text, value] of cases) assert.ok(Object.is(parseMan(text), value), `${JSON.stringify(text)} -> ${parseMan(text)}, not ${value}`);
});

test('the outline as SVG points, in its own units', () => {
  assert.equal(outlinePoints([{ x: 0.5, y: 0 }, { x: 1, y: 2 }, { x: 0, y: 1.25 }]), '0.5,0 1,2 0,1.25');
  assert.equal(outlinePoints([]), '');
});
