// SPDX-License-Identifier: MIT
// @ts-check
// Where the practice screen is drawn: the whole designed screen, magnified to its room as the
// desktop does; or the trainee's view of it, without the operator's panel: on a wide screen the
// trainee's area magnified, on a narrow portrait one (a phone held upright) the core's parts one
// under the other, each across the width with its own designed look, the bid button and 確認 side
// by side and big enough for a finger, the record filling what is left. Nothing is laid out anew
// inside a part: its elements keep their designed places, scaled with it.

import { fitInto, pixels } from './magnify.js';
import { panelRows, panelSpan } from './panel_rows.js';

/**
 * @typedef {{ left: number, top: number, width: number, height: number }} Rect
 * @typedef {Rect & { name: string, elements: string[] }} Part a part of the trainee's view, in twips
 * @typedef {{ width: number, height: number, traineeArea: Rect, parts: Part[] }} Layout the core's
 * @typedef {'whole' | 'area' | 'stacked' | 'panel'} Mode
 * @typedef {'always' | 'never' | 'wide'} Panel when the operator's panel shows: always (the
 *   trainer), never (a trainee) or on all but a narrow portrait screen, where a button brings it
 *   back in place of the board, its rows stacked (the single-user trainee, who is their own
 *   operator)
 */

// The least height of a finger's button, in CSS pixels.
const kTouchPixels = 44;
// Between the bid button and 確認, in the part's designed pixels.
const kButtonGap = 8;
// The record keeps room for a few lines however tall the boards are.
const kLeastRecordPixels = 48;
// Between the operator's panel's rows, in CSS pixels.
const kPanelRowGap = 4;

/** @param {Rect} r @returns {Rect} */
const inPixels = (r) => ({ left: pixels(r.left), top: pixels(r.top), width: pixels(r.width), height: pixels(r.height) });

/**
 * The least rectangle around `rects`.
 * @param {Rect[]} rects
 * @returns {Rect}
 */
export function around(rects) {
  const left = Math.min(...rects.map((r) => r.left));
  const top = Math.min(...rects.map((r) => r.top));
  const right = Math.max(...rects.map((r) => r.left + r.width));
  const bottom = Math.max(...rects.map((r) => r.top + r.height));
  return { left, top, width: right - left, height: bottom - top };
}

/**
 * How a part is stacked, from the controls it shows: the record fills what is left, a row of
 * buttons is a finger high, anything else is a board drawn as designed.
 * @param {string[]} controls
 * @returns {'board' | 'row' | 'fill'}
 */
export function partKind(controls) {
  if (controls.includes('record')) return 'fill';
  return controls.length > 0 && controls.every((c) => c === 'button') ? 'row' : 'board';
}

/**
 * What is shown: the whole designed screen, the trainee's area, the parts stacked, or the
 * operator's panel alone, its rows stacked.
 * @param {Panel} panel
 * @param {boolean} narrow a portrait screen narrower than the trainee's area
 * @param {boolean} panelShown the operator's panel asked for (panel 'wide')
 * @returns {Mode}
 */
export function layoutMode(panel, narrow, panelShown) {
  if (panel === 'always') return 'whole';
  if (panel === 'never') return narrow ? 'stacked' : 'area';
  if (!narrow) return 'whole';
  return panelShown ? 'panel' : 'stacked';
}

/**
 * The parts stacked in `width` x `height` pixels: each across the width at its own scale; the
 * bid button and 確認 at least a finger high; the record at the boards' scale, so its text is as
 * big as theirs, over the height left (never less than a few lines).
 * @param {{ kind: 'board' | 'row' | 'fill', area: Rect }[]} parts in pixels at the designed size
 * @param {number} width
 * @param {number} height
 * @returns {{ factor: number, top: number, height: number }[]} each part's scale, and where it
 *   stands and how high it is, in pixels
 */
export function stackedParts(parts, width, height) {
  const boards = parts.filter((p) => p.kind === 'board').map((p) => width / p.area.width);
  const recordFactor = boards.length ? Math.min(...boards) : 1;
  const sizes = parts.map((p) => {
    const factor = p.kind === 'fill' ? recordFactor : width / p.area.width;
    const designed = p.kind === 'row' ? Math.max(p.area.height, Math.ceil(kTouchPixels / factor)) : p.area.height;
    return { factor, height: designed * factor };
  });
  const fills = parts.filter((p) => p.kind === 'fill').length;
  const fixed = sizes.reduce((sum, s, i) => sum + (parts[i].kind === 'fill' ? 0 : s.height), 0);
  const left = Math.max(kLeastRecordPixels, (height - fixed) / Math.max(1, fills));
  let top = 0;
  return parts.map((part, i) => {
    const shown = { factor: sizes[i].factor, top, height: part.kind === 'fill' ? left : sizes[i].height };
    top += shown.height;
    return shown;
  });
}

export class BoardLayout {
  /** The stage: the room the screen is fitted into, and the bar under it. */
  element = document.createElement('div');
  /** The bar for the page's own controls, under the screen; hidden while empty. */
  bar = document.createElement('div');
  #room = document.createElement('div');
  #board;
  #form;
  #panel;
  /** @type {{ name: string, area: Rect, drawn: import('./board_view.js').Drawn[], kind: 'board' | 'row' | 'fill' }[]} */
  #parts;
  #area;
  #width;
  #height;
  /** @type {Mode | ''} */
  #mode = '';
  #panelShown = false;
  #recordShown = true;
  /** @type {boolean | null} the page's own choice of the stacked view, or null for the rule below */
  #stacked = null;
  /** @type {HTMLDivElement[]} */
  #wrappers = [];
  /** @type {{ el: HTMLElement, area: Rect }[]} the page's own marks over the board */
  #overlays = [];
  #toggle = document.createElement('button');
  #observer = new ResizeObserver(() => this.update());

  /**
   * @param {import('./board_view.js').BoardView} board
   * @param {Layout} layout
   * @param {{ panel: Panel }} options
   */
  constructor(board, layout, { panel }) {
    this.#board = board;
    this.#form = board.element;
    this.#panel = panel;
    this.#width = pixels(layout.width);
    this.#height = pixels(layout.height);
    this.#area = inPixels(layout.traineeArea);
    const byName = new Map(board.drawn.map((d) => [d.name, d]));
    this.#parts = layout.parts.map((part) => {
      const drawn = part.elements.map((name) => byName.get(name)).filter((d) => d !== undefined);
      return { name: part.name, area: inPixels(part), drawn, kind: partKind(drawn.map((d) => d.control)) };
    });

    this.element.className = 'stage';
    this.#room.className = 'room';
    this.bar.className = 'bar';
    this.#room.append(this.#form);
    this.element.append(this.#room, this.bar);
    if (panel === 'wide') {
      this.#toggle.type = 'button';
      this.#toggle.className = 'panel-toggle';
      this.#toggle.addEventListener('click', () => {
        this.#panelShown = !this.#panelShown;
        this.update();
      });
      this.bar.append(this.#toggle);
    }
    this.update();
    this.#observer.observe(this.#room);
  }

  /** The trainee's record shown or not: their own choice, on this page only. */
  set recordShown(shown) {
    this.#recordShown = shown;
    this.#mode = '';
    this.update();
  }

  get recordShown() {
    return this.#recordShown;
  }

  /**
   * Whether the parts are stacked, as the page chooses (a page that knows what stands beside the
   * screen); null leaves it to the screen's shape.
   * @param {boolean | null} stacked
   */
  set stacked(stacked) {
    this.#stacked = stacked;
    this.update();
  }

  /**
   * How the stacked view would draw in `width` x `height` pixels: the height of the parts above
   * the record, and the scale of the smallest board.
   * @param {number} width
   * @param {number} height
   */
  stackedLook(width, height) {
    const parts = this.#shownParts();
    const shown = stackedParts(parts, width, height);
    const above = shown.reduce((sum, s, i) => sum + (parts[i].kind === 'fill' ? 0 : s.height), 0);
    const boards = shown.filter((_, i) => parts[i].kind === 'board').map((s) => s.factor);
    return { above, factor: boards.length ? Math.min(...boards) : 1 };
  }

  /** The trainee's area, in pixels at the designed size. */
  get area() {
    return this.#area;
  }

  /**
   * Shows `el` over the board at `area` (twips of the designed screen), scaled with the board as
   * its elements are: over everything the board draws, and stacked with the part it lies in.
   * @param {HTMLElement} el
   * @param {Rect} area
   */
  overlay(el, area) {
    const place = inPixels(area);
    Object.assign(el.style, { position: 'absolute', left: `${place.left}px`, top: `${place.top}px`, width: `${place.width}px`, height: `${place.height}px` });
    this.#overlays.push({ el, area: place });
    this.#mode = '';
    this.update();
  }

  destroy() {
    this.#observer.disconnect();
    this.element.remove();
  }

  // A portrait screen narrower than the trainee's area at its designed size, unless the page says.
  #narrow() {
    return this.#stacked ?? (window.innerHeight > window.innerWidth && window.innerWidth < this.#area.width);
  }

  update() {
    const narrow = this.#narrow();
    const mode = layoutMode(this.#panel, narrow, this.#panelShown);
    if (this.#panel === 'wide') {
      this.bar.hidden = !narrow;
      const panelShown = mode === 'whole' || mode === 'panel';
      this.#toggle.textContent = panelShown ? '操作盤を隠す' : '操作盤を表示';
      this.#toggle.setAttribute('aria-pressed', String(panelShown));
    }
    if (mode !== this.#mode) this.#arrange(mode);
    // Before the stage is in the page, its room is the viewport it is made to fill.
    const width = this.#room.clientWidth || window.innerWidth;
    const height = this.#room.clientHeight || window.innerHeight;
    if (mode === 'stacked') this.#stack(width, height);
    else if (mode === 'panel') this.#stackPanel(width);
    else this.#fit(mode, width, height);
  }

  #shownParts() {
    return this.#parts.filter((p) => this.#recordShown || p.kind !== 'fill');
  }

  /** @param {Mode} mode */
  #arrange(mode) {
    this.#mode = mode;
    const panel = mode === 'panel' ? this.#panelRows() : [];
    const inPanel = new Set(panel.flatMap((row) => row.names));
    const shown = new Set(
      mode === 'whole' ? this.#board.drawn : mode === 'panel' ? this.#board.drawn.filter((d) => inPanel.has(d.name)) : this.#shownParts().flatMap((p) => p.drawn),
    );
    for (const d of this.#board.drawn) d.el.classList.toggle('offstage', !shown.has(d));
    this.#form.classList.toggle('stacked', mode === 'stacked' || mode === 'panel');
    this.#form.classList.toggle('panel', mode === 'panel');
    this.#room.classList.toggle('scrolls', mode === 'panel');
    // Moved back where they stand in the designed screen, in stacking order, or into the parts.
    this.#form.append(...this.#board.drawn.map((d) => d.el));
    for (const wrapper of this.#wrappers) wrapper.remove();
    this.#wrappers = [];
    if (mode === 'stacked') {
      for (const part of this.#shownParts()) {
        const wrapper = document.createElement('div');
        wrapper.className = `part ${part.kind}`;
        wrapper.dataset.part = part.name;
        let inner = wrapper;
        if (part.kind === 'board') {
          inner = document.createElement('div');
          inner.className = 'origin';
          inner.style.left = `${-part.area.left}px`;
          inner.style.top = `${-part.area.top}px`;
          wrapper.append(inner);
        }
        inner.append(...part.drawn.map((d) => d.el));
        this.#wrappers.push(wrapper);
        this.#form.append(wrapper);
      }
    }
    const byName = new Map(this.#board.drawn.map((d) => [d.name, d.el]));
    for (const row of panel) {
      const wrapper = document.createElement('div');
      wrapper.className = 'part board';
      wrapper.dataset.part = 'panel';
      const inner = document.createElement('div');
      inner.className = 'origin';
      inner.style.top = `${-row.top}px`;
      inner.append(...row.names.map((n) => /** @type {HTMLElement} */ (byName.get(n))));
      wrapper.append(inner);
      this.#wrappers.push(wrapper);
      this.#form.append(wrapper);
    }
    for (const { el, area } of this.#overlays) this.#place(mode, el, area);
    // A record moved keeps showing its newest line.
    for (const d of this.#board.drawn) if (d.control === 'record') d.el.scrollTop = d.el.scrollHeight;
  }

  /**
   * An overlay over the board, or in the stacked part it lies within; with no such part shown,
   * off the stage.
   * @param {Mode} mode
   * @param {HTMLElement} el
   * @param {Rect} area
   */
  #place(mode, el, area) {
    if (mode === 'panel') {
      el.classList.add('offstage');
      this.#form.append(el);
      return;
    }
    if (mode !== 'stacked') {
      el.classList.remove('offstage');
      this.#form.append(el);
      return;
    }
    const inside = (/** @type {Rect} */ p) => area.left >= p.left && area.top >= p.top && area.left + area.width <= p.left + p.width && area.top + area.height <= p.top + p.height;
    const i = this.#shownParts().findIndex((p) => p.kind === 'board' && inside(p.area));
    el.classList.toggle('offstage', i < 0);
    if (i < 0) this.#form.append(el);
    else this.#wrappers[i].firstElementChild.append(el);
  }

  /** @param {'whole' | 'area'} mode @param {number} width @param {number} height */
  #fit(mode, width, height) {
    const form = this.#form;
    form.style.width = `${this.#width}px`;
    form.style.height = `${this.#height}px`;
    const area =
      mode === 'whole'
        ? { left: 0, top: 0, width: this.#width, height: this.#height }
        : this.#recordShown
          ? this.#area
          : around(this.#shownParts().map((p) => p.area));
    form.style.clipPath =
      mode === 'whole' ? '' : `inset(${area.top}px ${this.#width - area.left - area.width}px ${this.#height - area.top - area.height}px ${area.left}px)`;
    fitInto(form, area, width, height);
  }

  // The panel's elements where the design has them, for its rows.
  #panelPlaces() {
    return this.#board.drawn.map((d) => ({
      name: d.name,
      control: d.control,
      place: { left: parseFloat(d.el.style.left), top: parseFloat(d.el.style.top), width: parseFloat(d.el.style.width), height: parseFloat(d.el.style.height) },
    }));
  }

  // The panel's scale at the room's width: across it, edge to edge.
  #panelFactor() {
    const width = this.#room.clientWidth || window.innerWidth;
    return width / panelSpan(this.#panelPlaces()).width;
  }

  #panelRows() {
    return panelRows(this.#panelPlaces(), Math.ceil(kTouchPixels / this.#panelFactor()));
  }

  /**
   * The panel's rows one under the other across `width`, a little apart; the room scrolls when
   * they are taller than it.
   * @param {number} width
   */
  #stackPanel(width) {
    const factor = this.#panelFactor();
    const finger = Math.ceil(kTouchPixels / factor);
    const rows = panelRows(this.#panelPlaces(), finger);
    const { left, width: span } = panelSpan(this.#panelPlaces());
    let top = 0;
    rows.forEach((row, i) => {
      const wrapper = this.#wrappers[i];
      /** @type {HTMLElement} */ (wrapper.firstElementChild).style.left = `${-left}px`;
      Object.assign(wrapper.style, { width: `${span}px`, height: `${row.height}px`, gap: '', transform: `translate(0px, ${top}px) scale(${factor})` });
      top += row.height * factor + kPanelRowGap;
    });
    this.#form.style.setProperty('--finger', `${finger}px`);
    Object.assign(this.#form.style, { width: `${width}px`, height: `${top}px`, transform: 'none', clipPath: '' });
  }

  /** @param {number} width @param {number} height */
  #stack(width, height) {
    const form = this.#form;
    Object.assign(form.style, { width: `${width}px`, height: `${height}px`, transform: 'none', clipPath: '' });
    const parts = this.#shownParts();
    stackedParts(parts, width, height).forEach(({ factor, top, height: shown }, i) => {
      Object.assign(this.#wrappers[i].style, {
        width: `${width / factor}px`,
        height: `${shown / factor}px`,
        gap: parts[i].kind === 'row' ? `${kButtonGap}px` : '',
        transform: `translate(0px, ${top}px) scale(${factor})`,
      });
    });
  }
}
