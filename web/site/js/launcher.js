// SPDX-License-Identifier: MIT
// @ts-check
// The launcher kidou: the program's menu over its backdrop, as the core lays it out, magnified to
// the page. On an upright screen where that would make its text too small to read (a phone), its
// parts stand one under the other across the width instead: the title on its piece of the
// backdrop, the menu in rows of buttons a finger high, the notice.

import { stackedParts } from './board_layout.js';
import { cssColor, cssFont } from './fonts.js';
import { fitInto, pixels } from './magnify.js';

// The least text that reads on a phone, in CSS pixels.
const kLeastTextPixels = 12;
// Between the stacked parts, and between the buttons of a row, in CSS pixels.
const kStackGap = 10;

/**
 * The launcher's parts on an upright phone, top to bottom, in twips of the designed area: the
 * title on the backdrop round it, a row of buttons beside each other (the menu's order, in pairs;
 * a button not shown leaves its row to the other), the notice.
 * @type {{ kind: 'board' | 'row', area: Place, names: string[] }[]}
 */
const kStacked = [
  { kind: 'board', area: { left: 3480, top: 600, width: 4800, height: 1800 }, names: ['backdrop', 'Label2'] },
  { kind: 'row', area: { left: 0, top: 0, width: 3630, height: 495 }, names: ['Command1', 'Command6'] },
  { kind: 'row', area: { left: 0, top: 0, width: 3630, height: 495 }, names: ['Command2', 'Command5'] },
  { kind: 'row', area: { left: 0, top: 0, width: 3630, height: 495 }, names: ['Command4', 'Command3'] },
  { kind: 'board', area: { left: 7980, top: 7140, width: 3975, height: 1455 }, names: ['Text1'] },
];

/**
 * Whether the launcher stands stacked in a viewport: upright, and its menu's text magnified to
 * fit would be smaller than reads.
 * @param {number} width the viewport's, in CSS pixels
 * @param {number} height
 * @param {number} designedWidth the launcher's, in pixels at a magnification of 1
 * @param {number} designedHeight
 * @param {number} textPixels the menu's text at a magnification of 1
 */
export function launcherStacked(width, height, designedWidth, designedHeight, textPixels) {
  const factor = Math.min(width / designedWidth, height / designedHeight);
  return height > width && factor * textPixels < kLeastTextPixels;
}

/** @typedef {{ left: number, top: number, width: number, height: number }} Place */

/**
 * @param {string} tag
 * @param {string} name
 * @param {Place} place
 */
function placed(tag, name, { left, top, width, height }) {
  const el = document.createElement(tag);
  el.dataset.name = name;
  Object.assign(el.style, {
    left: `${pixels(left)}px`,
    top: `${pixels(top)}px`,
    width: `${pixels(width)}px`,
    height: `${pixels(height)}px`,
  });
  return el;
}

/**
 * @param {string} tag
 * @param {{ name: string, accessibleName: string, place: Place, font: any, foreColor: number }} text
 */
function shownText(tag, text) {
  const el = placed(tag, text.name, text.place);
  el.setAttribute('aria-label', text.accessibleName);
  Object.assign(el.style, { color: cssColor(text.foreColor), font: cssFont(text.font) });
  return el;
}

export class Launcher {
  #caption;
  #width;
  #height;
  #textPixels;
  #stacked = false;
  /** @type {Map<string, HTMLElement>} */
  #named = new Map();
  #apply = () => this.#arrange();

  /**
   * Shows the core's layout; a menu button asks `windows` for its action, and the one that waits
   * for a practice's results shows once `windows.practised`.
   * @param {{ practised: boolean, perform(action: any): void }} windows
   * @param {any} core the WebAssembly module
   */
  constructor(windows, core) {
    const layout = core.launcherLayout();
    const { designedWidth, designedHeight } = layout;
    this.#caption = layout.caption;
    this.element = document.createElement('div');
    this.element.className = 'screen launcher';
    this.element.dataset.window = 'kidou';
    this.element.setAttribute('aria-label', this.caption);

    const backdrop = /** @type {HTMLImageElement} */ (placed('img', 'backdrop', { left: 0, top: 0, width: designedWidth, height: designedHeight }));
    backdrop.className = 'picture';
    backdrop.src = 'backdrop.png';
    backdrop.alt = '';
    backdrop.draggable = false;
    backdrop.addEventListener('error', () => (backdrop.style.visibility = 'hidden'));

    const title = shownText('div', layout.title);
    title.className = 'label';
    title.textContent = layout.title.text;

    const notice = /** @type {HTMLTextAreaElement} */ (shownText('textarea', layout.notice));
    notice.className = 'record';
    notice.readOnly = true;
    notice.wrap = 'off';
    notice.value = layout.noticeLines.join('\n');
    // One pixel inside its outline, as on the desktop: the longest line takes the box's width.
    Object.assign(notice.style, { background: '#000000', borderColor: cssColor(layout.notice.outlineColor), overflow: 'hidden', padding: '1px' });

    this.element.append(backdrop, title, notice);
    for (const el of [backdrop, title, notice]) this.#named.set(el.dataset.name ?? '', el);
    for (const { name, caption, place, action, afterPractice } of layout.menu) {
      if (afterPractice && !windows.practised) continue;
      const b = /** @type {HTMLButtonElement} */ (placed('button', name, place));
      b.type = 'button';
      b.className = 'button';
      b.textContent = caption;
      b.style.background = '#f0f0f0';
      b.style.font = cssFont(layout.menuFont);
      b.setAttribute('aria-label', caption);
      b.addEventListener('click', () => windows.perform(action));
      this.element.append(b);
      this.#named.set(name, b);
    }
    this.#width = pixels(designedWidth);
    this.#height = pixels(designedHeight);
    this.#textPixels = layout.menuFont.pixels;
    this.#arrange();
    window.addEventListener('resize', this.#apply);
  }

  // As designed and magnified, or stacked, as the viewport asks.
  #arrange() {
    const { innerWidth: width, innerHeight: height } = window;
    const stacked = launcherStacked(width, height, this.#width, this.#height, this.#textPixels);
    if (stacked !== this.#stacked) {
      this.#stacked = stacked;
      this.element.classList.toggle('stacked', stacked);
      this.element.replaceChildren(...this.#named.values());
      if (stacked) this.element.append(...this.#parts());
    }
    if (stacked) this.#stack(width, height);
    else {
      Object.assign(this.element.style, { width: `${this.#width}px`, height: `${this.#height}px` });
      fitInto(this.element, { left: 0, top: 0, width: this.#width, height: this.#height }, width, height);
    }
  }

  // Each part a wrapper holding its elements: a board keeps their designed places.
  #parts() {
    return kStacked
      .map((part) => ({ ...part, shown: part.names.map((n) => this.#named.get(n)).filter((el) => el !== undefined) }))
      .filter((part) => part.shown.length > 0)
      .map((part) => {
        const wrapper = document.createElement('div');
        wrapper.className = `part ${part.kind}`;
        const area = { left: pixels(part.area.left), top: pixels(part.area.top), width: pixels(part.area.width), height: pixels(part.area.height) };
        wrapper.dataset.area = JSON.stringify(area);
        if (part.kind === 'board') {
          const origin = document.createElement('div');
          origin.className = 'origin';
          origin.style.left = `${-area.left}px`;
          origin.style.top = `${-area.top}px`;
          origin.append(...part.shown);
          wrapper.append(origin);
        } else {
          wrapper.append(...part.shown);
        }
        return wrapper;
      });
  }

  /** The parts one under the other, across the width, the whole in the middle of the height. */
  #stack(width, height) {
    Object.assign(this.element.style, { width: `${width}px`, height: `${height}px`, transform: 'none' });
    const wrappers = /** @type {HTMLElement[]} */ ([...this.element.querySelectorAll(':scope > .part')]);
    const parts = wrappers.map((w) => ({ kind: /** @type {'board' | 'row'} */ (w.classList.contains('row') ? 'row' : 'board'), area: JSON.parse(w.dataset.area ?? '{}') }));
    const room = width - 2 * kStackGap;
    const shown = stackedParts(parts, room, height);
    const total = shown.reduce((sum, s) => sum + s.height, 0) + kStackGap * (shown.length - 1);
    let top = Math.max(kStackGap, (height - total) / 2);
    shown.forEach(({ factor, height: tall }, i) => {
      Object.assign(wrappers[i].style, {
        width: `${room / factor}px`,
        height: `${tall / factor}px`,
        gap: `${kStackGap / factor}px`,
        transform: `translate(${kStackGap}px, ${top}px) scale(${factor})`,
      });
      top += tall + kStackGap;
    });
  }

  get caption() {
    return this.#caption;
  }

  destroy() {
    window.removeEventListener('resize', this.#apply);
    this.element.remove();
  }
}
