// SPDX-License-Identifier: MIT
// A trainee's figures as the class's and the trainee's pages write them, from whatever the server
// sent: a figure that is no number reads as a dash, halls it could not have sent are left out.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { dateText, figureText, hallsOf, kFigures, kNone, lotNotes, marginText, valueOf } from '../../site/js/progress_figures.js';

test('each figure reads in its own units, and a figure that is no number as a dash', () => {
  const figures = { won: 3, totalMargin: 12.34, overLimit: 0, chancesMissed: 2, appraisalError: 4.25, stopReactionMs: 1234 };
  assert.deepEqual(
    kFigures.map((f) => figureText(figures, f.key)),
    ['3', '+12.3', '0', '2', '4.3', '1.23'],
  );
  assert.equal(figureText({ totalMargin: -5 }, 'totalMargin'), '-5.0');
  assert.equal(figureText({ totalMargin: 0 }, 'totalMargin'), '0.0');
  for (const bad of [null, undefined, 'x', [], { appraisalError: null }, { appraisalError: '4' }, { appraisalError: NaN }, { appraisalError: Infinity }]) {
    assert.equal(figureText(bad, 'appraisalError'), kNone, JSON.stringify(bad));
    assert.equal(valueOf(bad, 'appraisalError'), null);
  }
  assert.equal(dateText('not a date'), kNone);
  assert.equal(dateText(17), kNone);
});

test("halls the server could not have sent are left out; a hall without a title is named by its date, its lots a list", () => {
  const halls = hallsOf([null, 7, { title: 'no id' }, { hall: 'a', title: '初回', opened: '2026-01-01T00:00:00Z', lots: 'x' }, { hall: 'b', title: '', opened: 'bad', lots: [null, { lot: 1 }] }]);
  assert.deepEqual(halls.map((h) => [h.hall, h.title, h.lots.length]), [
    ['a', '初回', 0],
    ['b', kNone, 1],
  ]);
  assert.deepEqual(hallsOf('nothing'), []);
});

test("a lot's notes and its 余裕", () => {
  assert.equal(lotNotes({ overBy: 3.25, missed: false, appraisalError: null, stopReactionMs: null }), '上限超え 3.3万円');
  assert.equal(lotNotes({ overBy: null, missed: true, appraisalError: 2, stopReactionMs: 640 }), '上限内で逃した・査定誤差 2.0万円・停止への反応 0.64秒');
  assert.equal(lotNotes({ overBy: 'x', missed: 'yes', appraisalError: {}, stopReactionMs: [] }), '');
  assert.equal(marginText({ margin: 4 }), '+4.0');
  assert.equal(marginText({ margin: null }), kNone);
});
