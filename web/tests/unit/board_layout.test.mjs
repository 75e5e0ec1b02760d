// SPDX-License-Identifier: MIT
// Where the practice screen is drawn: which view shows for each panel and screen, how a part is
// stacked from its controls, and the parts stacked on a phone held upright.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { around, layoutMode, partKind, stackedParts } from '../../site/js/board_layout.js';
import { kPanelRows, panelRows, panelSpan } from '../../site/js/panel_rows.js';

test('the view each page shows, by its panel and whether the screen is narrow and upright', () => {
  for (const [panel, narrow, panelShown, mode] of [
    ['always', false, false, 'whole'],
    ['always', true, false, 'whole'],
    ['never', false, false, 'area'],
    ['never', true, true, 'stacked'],
    ['wide', false, false, 'whole'],
    ['wide', true, false, 'stacked'],
    ['wide', true, true, 'panel'],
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

test("the operator's panel on a phone: its rows one under the other, each as high as its elements reach, a button or an entry a finger high", () => {
  const placed = (name, control, left, top, width, height) => ({ name, control, place: { left, top, width, height } });
  const elements = [
    placed('syudou', 'button', 32, 48, 49, 17),
    placed('modo10', 'label', 200, 48, 73, 17),
    placed('Label8', 'label', 32, 120, 121, 17),
    placed('Text7', 'entry', 80, 120, 41, 18),
    placed('Command9', 'button', 32, 416, 97, 57),
    placed('Command22', 'button', 144, 416, 97, 25),
    placed('Command10', 'button', 144, 448, 97, 25),
    placed('ousatu', 'record', 272, 8, 121, 561),
  ];
  assert.deepEqual(panelRows(elements, 30), [
    { names: ['syudou', 'modo10'], top: 48, height: 30 },
    { names: ['Label8', 'Text7'], top: 120, height: 30 },
    // The two buttons on the right keep their distance; the lower reaches past the tall one.
    { names: ['Command9', 'Command22', 'Command10'], top: 416, height: 62 },
  ]);
  // Its width: the panel's elements only, not the record beside it.
  assert.deepEqual(panelSpan(elements), { left: 32, width: 241 });
  // Every element is in one row at most.
  const names = kPanelRows.flat();
  assert.equal(new Set(names).size, names.length);
});
