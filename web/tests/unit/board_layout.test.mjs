// SPDX-License-Identifier: MIT
// Where the practice screen is drawn: which view shows for each panel and screen, how a part is
// stacked from its controls, and the parts stacked on a phone held upright.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { around, layoutMode, partKind, stackedParts } from '../../site/js/board_layout.js';

test('the view each page shows, by its panel and whether the screen is narrow and upright', () => {
  for (const [panel, narrow, panelShown, mode] of [
    ['always', false, false, 'whole'],
    ['always', true, false, 'whole'],
    ['never', false, false, 'area'],
    ['never', true, true, 'stacked'],
    ['wide', false, false, 'whole'],
    ['wide', true, false, 'stacked'],
    ['wide', true, true, 'whole'],
  ]) assert.equal(layoutMode(panel, narrow, panelShown), mode, `${panel} ${narrow ? 'narrow' : 'wide'}${panelShown ? ', the panel asked for' : ''}`);
});

test('a part with the record fills, one of buttons alone is a row, any other is a board', () => {
  assert.equal(partKind(['label', 'record', 'button']), 'fill');
  assert.equal(partKind(['button', 'button']), 'row');
  assert.equal(partKind(['button', 'label']), 'board');
  assert.equal(partKind([]), 'board');
  assert.deepEqual(around([{ left: 10, top: 20, width: 5, height: 5 }, { left: 0, top: 30, width: 40, height: 10 }]), { left: 0, top: 20, width: 40, height: 20 });
});

test('stacked on a phone: each part across the width, the buttons a finger high, the record over what is left but never under a few lines', () => {
  const parts = [
    { kind: 'board', area: { left: 0, top: 0, width: 600, height: 200 } },
    { kind: 'row', area: { left: 0, top: 200, width: 400, height: 20 } },
    { kind: 'board', area: { left: 0, top: 220, width: 300, height: 60 } },
    { kind: 'fill', area: { left: 0, top: 280, width: 600, height: 300 } },
  ];
  const stacked = stackedParts(parts, 300, 600);
  // The first board halved; the row at 3/4 but 44 px high at least (59 designed); the second
  // board whole; the record at the smallest boards' scale, over the rest.
  assert.deepEqual(stacked, [
    { factor: 0.5, top: 0, height: 100 },
    { factor: 0.75, top: 100, height: 44.25 },
    { factor: 1, top: 144.25, height: 60 },
    { factor: 0.5, top: 204.25, height: 600 - 204.25 },
  ]);
  // Too little room: the record keeps 48 px, below the screen's edge if need be.
  assert.equal(stackedParts(parts, 300, 150).at(-1).height, 48);
  // Stacked each one under the one before.
  for (const [i, s] of stacked.slice(1).entries()) assert.equal(s.top, stacked[i].top + stacked[i].height);
});
