// SPDX-License-Identifier: MIT
// @ts-check
// The board's fonts as CSS, from the core's: its size in whole pixels, and its families, each
// preceded by the site's own cut of it where the site carries one (kobaru.css).

// The families the site build cuts to the characters the program shows, by the name it gives
// each cut.
const kCuts = new Map([
  ['IPAGothic', 'Kobaru Gothic'],
  ['IPAPGothic', 'Kobaru PGothic'],
  ['IPAPMincho', 'Kobaru PMincho'],
]);

/**
 * @typedef {{ face: string, size: number, bold: boolean, pixels: number, families: string[],
 *   generic: string }} Font the core's (src/wire/element_json.cpp)
 */

/**
 * The font's families as CSS names them: its first family's cut, if any, leads.
 * @param {Font} font
 */
function cssFamilies({ families, generic }) {
  const cut = kCuts.get(families[0]);
  return [...(cut ? [cut] : []), ...families].map((f) => JSON.stringify(f)).concat(generic).join(', ');
}

/** @param {Font} font */
export function cssFont(font) {
  return `${font.bold ? 'bold ' : ''}${font.pixels}px ${cssFamilies(font)}`;
}

/** @param {number} rgb 0xRRGGBB */
export function cssColor(rgb) {
  return `#${(rgb & 0xffffff).toString(16).padStart(6, '0')}`;
}
