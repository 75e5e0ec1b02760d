// SPDX-License-Identifier: MIT
// What the sheet's page module draws without a page: the damage map's outline as SVG points.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { outlinePoints } from '../../site/js/sheet_view.js';

test('the outline as SVG points, in its own units', () => {
  assert.equal(outlinePoints([{ x: 0.5, y: 0 }, { x: 1, y: 2 }, { x: 0, y: 1.25 }]), '0.5,0 1,2 0,1.25');
  assert.equal(outlinePoints([]), '');
});
