// SPDX-License-Identifier: MIT
// @ts-check
// A window's designed area magnified uniformly by the largest factor at which it fits the
// viewport, and centred on black; nothing inside is laid out anew.

let twipsPerPixel = 0;

/**
 * Takes the twips in a pixel at a magnification of 1, once, before any window is drawn: the
 * core's, or the hall's, which sends the core's.
 * @param {number} twips
 */
export function useTwipsPerPixel(twips) {
  twipsPerPixel = twips;
}

/**
 * A designed length in twips as whole pixels at a magnification of 1.
 * @param {number} twips
 * @returns {number}
 */
export function pixels(twips) {
  if (!twipsPerPixel) throw new Error('twips per pixel are not known yet: useTwipsPerPixel() first');
  return Math.trunc(twips / twipsPerPixel);
}

/** @typedef {{ left: number, top: number, width: number, height: number }} Rect in pixels */

/** @param {number} size */
const room = (size) => (Number.isFinite(size) && size > 0 ? size : 0);

/**
 * The largest uniform magnification at which a designed area fits a client area, centred in it,
 * as the desktop shows its windows: a client area without room gives factor 0, a designed area
 * without size is shown as designed at the top-left corner.
 * @param {number} designedWidth
 * @param {number} designedHeight
 * @param {number} clientWidth
 * @param {number} clientHeight
 * @returns {{ factor: number, left: number, top: number }}
 */
export function fitDesigned(designedWidth, designedHeight, clientWidth, clientHeight) {
  if (!(room(designedWidth) > 0 && room(designedHeight) > 0)) return { factor: 1, left: 0, top: 0 };
  const width = room(clientWidth);
  const height = room(clientHeight);
  const factor = Math.min(width / designedWidth, height / designedHeight);
  return { factor, left: (width - designedWidth * factor) / 2, top: (height - designedHeight * factor) / 2 };
}

/**
 * Magnifies the rectangle `area` of `element` (in its own pixels) to fit a room of `width` ×
 * `height` and centres it there; returns the factor.
 * @param {HTMLElement} element
 * @param {Rect} area
 * @param {number} width
 * @param {number} height
 * @returns {number}
 */
export function fitInto(element, area, width, height) {
  const fit = fitDesigned(area.width, area.height, width, height);
  element.style.transform = `translate(${fit.left - area.left * fit.factor}px, ${fit.top - area.top * fit.factor}px) scale(${fit.factor})`;
  return fit.factor;
}

/**
 * Keeps `element` (sized to its designed area in pixels) magnified to the viewport; returns the
 * function that stops following the viewport.
 * @param {HTMLElement} element
 * @param {number} widthTwips
 * @param {number} heightTwips
 * @returns {() => void}
 */
export function magnify(element, widthTwips, heightTwips) {
  const width = pixels(widthTwips);
  const height = pixels(heightTwips);
  element.style.width = `${width}px`;
  element.style.height = `${height}px`;
  const apply = () => fitInto(element, { left: 0, top: 0, width, height }, window.innerWidth, window.innerHeight);
  apply();
  window.addEventListener('resize', apply);
  return () => window.removeEventListener('resize', apply);
}
