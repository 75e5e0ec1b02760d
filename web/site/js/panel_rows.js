// SPDX-License-Identifier: MIT
// @ts-check
// The operator's panel on a phone held upright, where it has the screen to itself: its controls
// in rows one under the other, across the width at one scale. Each keeps its designed place
// across, and its look; down, the rows follow each other, and every button and entry is at least
// a finger high. (Magnified whole, the panel's buttons would be some 25 px high on a phone.)

/**
 * The panel's rows, top to bottom, by the elements' names: those side by side in the design,
 * and where the two columns of buttons stand at different heights, one row for each height.
 */
export const kPanelRows = [
  ['Image3', 'Label26'],
  ['syudou', 'semi', 'Command26', 'modo10'],
  ['Label7', 'Text6', 'seiseki'],
  ['Label8', 'Text7', 'Label18'],
  ['Command11'],
  ['Command1'],
  ['Label12', 'Text9', 'Command15'],
  ['kenri'],
  ['Command7', 'Command2'],
  ['Command4', 'Command13'],
  ['Command5', 'Command3'],
  ['Command6'],
  ['Command24'],
  ['Command8'],
  ['Command9', 'Command22', 'Command10'],
  ['Label20', 'Command20', 'Label21', 'Command21'],
  ['Label22', 'Command18', 'Label23', 'Command19'],
  ['Command25', 'Command23'],
];

/**
 * @typedef {{ left: number, top: number, width: number, height: number }} Rect
 * @typedef {{ name: string, control: string, place: Rect }} Placed an element, at its designed
 *   place in pixels
 * @typedef {{ names: string[], top: number, height: number }} Row where a row's elements stand in
 *   the design (its top) and how high it is with its targets a finger high, in designed pixels
 */

/**
 * The panel's rows of the elements there are, each as high as its elements reach from its top,
 * a button's or an entry's at least `finger` high.
 * @param {Placed[]} elements
 * @param {number} finger designed pixels
 * @returns {Row[]}
 */
export function panelRows(elements, finger) {
  const byName = new Map(elements.map((e) => [e.name, e]));
  return kPanelRows
    .map((names) => names.map((n) => byName.get(n)).filter((e) => e !== undefined))
    .filter((row) => row.length > 0)
    .map((row) => {
      const top = Math.min(...row.map((e) => e.place.top));
      const reach = (/** @type {Placed} */ e) =>
        e.place.top - top + (e.control === 'button' || e.control === 'entry' ? Math.max(e.place.height, finger) : e.place.height);
      return { names: row.map((e) => e.name), top, height: Math.max(...row.map(reach)) };
    });
}

/**
 * The panel's width in the design: from its leftmost element to its rightmost.
 * @param {Placed[]} elements
 * @returns {{ left: number, width: number }}
 */
export function panelSpan(elements) {
  const names = new Set(kPanelRows.flat());
  const shown = elements.filter((e) => names.has(e.name));
  const left = Math.min(...shown.map((e) => e.place.left));
  const right = Math.max(...shown.map((e) => e.place.left + e.place.width));
  return { left, width: right - left };
}
