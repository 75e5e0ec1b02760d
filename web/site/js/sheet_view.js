// SPDX-License-Identifier: MIT
// @ts-check
// The auction sheet (出品票) and what goes with it, drawn from the core's JSON wherever it comes
// from (the page's own core or the hall's server): the sheet with its damage map, the market
// table (相場表), the drill chooser, the appraisal entry, the limit beside the price and the
// debrief card after a lot. Every text is the core's; these only draw, and hand the person's
// choices to callbacks.

import { cssColor, cssFont } from './fonts.js';

const kSvg = 'http://www.w3.org/2000/svg';
// The damage map's outline box is 1 wide and 2 high; a margin keeps the marks at its edge whole.
const kMapMargin = 0.14;
// A mark's label, in the map's units.
const kMarkWidth = 0.3;
const kMarkHeight = 0.17;

/**
 * @typedef {{ label: string, value: string }} SheetLine one line of the sheet: "走行距離", "32,400 km"
 * @typedef {{ x: number, y: number }} MapPoint a place on the damage map: the outline's box is 1
 *   wide and 2 high, the car's front at the top
 * @typedef {MapPoint & { code: string }} MapMark a damage code ("A1", "XX", ...) at its part
 * @typedef {{ lot: number, title: string, body: string, paint: string, lines: SheetLine[],
 *   marks: MapMark[] }} SheetJson the sheet of a lot (sheetJson); `paint` is "#rrggbb"
 * @typedef {{ note: string, headings: string[], rows: string[][], row: number | null,
 *   column: number | null }} MarketTableJson the market table of a body (marketTableJson): the
 *   heading line (車名, then the years), a line a model (its name, then prices); `row` and
 *   `column` (of the cells after the name) mark the lot's model and year
 * @typedef {'wonWithin' | 'wonOver' | 'missed' | 'rightToStop' | 'noSale' | 'watched'} DebriefKind
 * @typedef {{ text: string, warning: boolean }} DebriefLine a warning line is drawn red
 * @typedef {{ lot: number, kind: DebriefKind, title: string, lines: DebriefLine[] }} DebriefJson
 *   what an ended lot taught (debriefJson)
 * @typedef {{ drill: string, text: string, passed: boolean }} LimitMarkJson the limit beside the
 *   price (limitMarkJson): "ご注文：52.3万円まで", and whether the price has passed it
 * @typedef {{ name: string, hint: string }} DrillJson a drill by its name ("自由", "注文", "査定")
 * @typedef {{ title: string, marketTitle: string, drillLabel: string, drills: DrillJson[],
 *   appraisalPrompt: string, appraisalButton: string, limitPassed: string, noSheet: string,
 *   outline: MapPoint[], appraisalRefused?: string, rules?: SheetLine[] }} SheetTextsJson what every sheet window
 *   shows alike (sheetTextsJson)
 * @typedef {{ left: number, top: number, width: number, height: number }} Area twips of the
 *   designed screen
 * @typedef {{ limitArea: Area, debriefArea: Area, limitBack: number, limitPassedBack: number,
 *   limitFont: any, cardBack: number, cardFrame: number, cardText: number, cardWarning: number,
 *   cardTitleFont: any, cardFont: any, closeMark: string, closeName: string,
 *   appraisalRefused: string }} SheetLookJson how the board's marks are drawn (sheetLookJson)
 */

/**
 * Gives the limit mark or the debrief card (or anything around them) the core's colours and
 * faces, which the stylesheet draws them in.
 * @param {HTMLElement} el
 * @param {SheetLookJson} look
 */
export function applySheetLook(el, look) {
  const vars = {
    '--limit-back': cssColor(look.limitBack),
    '--limit-passed-back': cssColor(look.limitPassedBack),
    '--limit-font': cssFont(look.limitFont),
    '--card-back': cssColor(look.cardBack),
    '--card-frame': cssColor(look.cardFrame),
    '--card-text': cssColor(look.cardText),
    '--card-warning': cssColor(look.cardWarning),
    '--card-title-font': cssFont(look.cardTitleFont),
    '--card-font': cssFont(look.cardFont),
  };
  for (const [name, value] of Object.entries(vars)) el.style.setProperty(name, value);
}

/**
 * @param {string} tag
 * @param {string} [className]
 * @param {string} [text]
 * @returns {HTMLElement}
 */
function element(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text !== undefined) el.textContent = text;
  return el;
}

/**
 * @param {string} name
 * @param {Record<string, string | number>} attributes
 * @returns {SVGElement}
 */
function svgElement(name, attributes) {
  const el = /** @type {SVGElement} */ (document.createElementNS(kSvg, name));
  for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
  return el;
}

/**
 * The SVG points of an outline in the map's units.
 * @param {MapPoint[]} outline
 */
export function outlinePoints(outline) {
  return outline.map((p) => `${p.x},${p.y}`).join(' ');
}

/**
 * The damage map: the car's outline seen from above in its paint, its front at the top, each
 * damage code at its part.
 * @param {SheetJson} sheet
 * @param {MapPoint[]} outline
 * @returns {SVGSVGElement}
 */
export function damageMap(sheet, outline) {
  const m = kMapMargin;
  const svg = /** @type {SVGSVGElement} */ (svgElement('svg', { viewBox: `${-m} ${-m} ${1 + 2 * m} ${2 + 2 * m}`, class: 'damage-map' }));
  svg.setAttribute('role', 'img');
  const codes = sheet.marks.map((mark) => mark.code).join(' ');
  svg.setAttribute('aria-label', codes ? `${sheet.body} ${codes}` : sheet.body);
  const body = svgElement('polygon', { points: outlinePoints(outline), class: 'body' });
  body.style.fill = sheet.paint;
  svg.append(body);
  // The front, so that the map reads the right way up.
  svg.append(svgElement('path', { d: 'M 0.42 -0.09 L 0.5 -0.13 L 0.58 -0.09', class: 'front' }));
  for (const mark of sheet.marks) {
    const g = svgElement('g', { class: 'mark', 'data-code': mark.code });
    g.append(svgElement('rect', { x: mark.x - kMarkWidth / 2, y: mark.y - kMarkHeight / 2, width: kMarkWidth, height: kMarkHeight, rx: 0.03 }));
    const text = svgElement('text', { x: mark.x, y: mark.y, 'text-anchor': 'middle', 'dominant-baseline': 'central' });
    text.textContent = mark.code;
    g.append(text);
    svg.append(g);
  }
  return svg;
}

/**
 * The sheet of the lot on the board into `container`: its title, its lines and its damage map;
 * without a sheet, the note that the next lot's comes here.
 * @param {HTMLElement} container
 * @param {SheetJson | null} sheet
 * @param {SheetTextsJson} texts
 */
export function drawSheet(container, sheet, texts) {
  container.classList.add('auction-sheet');
  if (!sheet) {
    container.dataset.lot = '';
    container.replaceChildren(element('p', 'no-sheet', texts.noSheet));
    return;
  }
  container.dataset.lot = String(sheet.lot);
  const title = element('h2', 'sheet-title', sheet.title);
  const lines = element('table', 'sheet-lines');
  lines.setAttribute('aria-label', sheet.title);
  const tbody = /** @type {HTMLTableElement} */ (lines).createTBody();
  for (const line of sheet.lines) {
    const row = tbody.insertRow();
    const label = element('th', '', line.label);
    label.setAttribute('scope', 'row');
    row.append(label, element('td', '', line.value));
  }
  const map = element('div', 'map');
  map.append(damageMap(sheet, texts.outline));
  const content = element('div', 'sheet-content');
  content.append(lines, map);
  container.replaceChildren(title, content);
}

/**
 * The market table of the lot's body into `container`, the lot's model and year marked.
 * @param {HTMLElement} container
 * @param {MarketTableJson | null} table
 * @param {SheetTextsJson} [texts] for the table's title
 */
export function drawMarketTable(container, table, texts) {
  container.classList.add('market-table');
  const shown = [];
  if (texts) shown.push(element('h3', 'market-title', texts.marketTitle));
  if (table) {
    shown.push(element('p', 'market-note', table.note));
    const el = /** @type {HTMLTableElement} */ (element('table'));
    el.setAttribute('aria-label', texts ? texts.marketTitle : table.note);
    const head = el.createTHead().insertRow();
    table.headings.forEach((heading, i) => {
      const th = element('th', '', heading);
      th.setAttribute('scope', i === 0 ? 'row' : 'col');
      head.append(th);
    });
    const body = el.createTBody();
    table.rows.forEach((cells, r) => {
      const tr = body.insertRow();
      const lotRow = r === table.row;
      if (lotRow) tr.className = 'lot-row';
      cells.forEach((text, c) => {
        const cell = element(c === 0 ? 'th' : 'td', '', text);
        if (c === 0) cell.setAttribute('scope', 'row');
        else if (lotRow && c - 1 === table.column) {
          cell.className = 'lot-cell';
          cell.setAttribute('aria-current', 'true');
        }
        tr.append(cell);
      });
    });
    const scroller = element('div', 'market-scroll');
    scroller.append(el);
    shown.push(scroller);
    // How a value follows from the table: all a buyer needs to price the sheet.
    if (texts && texts.rules) {
      const rules = element('dl', 'market-rules');
      for (const rule of texts.rules) rules.append(element('dt', '', rule.label), element('dd', '', rule.value));
      shown.push(rules);
    }
    // The lot's year in view, however many years the table has: once drawn, and again whenever
    // the table's room changes.
    const cell = /** @type {HTMLElement | null} */ (el.querySelector('.lot-cell'));
    if (cell) {
      const centre = () => {
        scroller.scrollTop = cell.offsetTop - (scroller.clientHeight - cell.offsetHeight) / 2;
      };
      new ResizeObserver(centre).observe(scroller);
    }
  }
  container.replaceChildren(...shown);
}

/**
 * The drill chooser (練習の種類): one choice a drill, each with its hint. `show` marks the drill
 * in force; a choice goes to `onChoose` by the drill's name, and stays marked only once shown.
 * @param {SheetTextsJson} texts
 * @param {(drill: string) => void} onChoose
 * @returns {{ element: HTMLElement, show: (drill: string, enabled?: boolean) => void }}
 */
export function makeDrillChooser(texts, onChoose) {
  const fieldset = element('fieldset', 'drill-chooser');
  fieldset.append(element('legend', '', texts.drillLabel));
  const group = `drill-${Math.random().toString(36).slice(2)}`;
  /** @type {HTMLInputElement[]} */
  const inputs = [];
  let shown = '';
  for (const drill of texts.drills) {
    const label = element('label', 'drill');
    const input = /** @type {HTMLInputElement} */ (element('input'));
    input.type = 'radio';
    input.name = group;
    input.value = drill.name;
    input.addEventListener('change', () => {
      if (!input.checked) return;
      // The drill in force stays marked until the choice is taken.
      for (const other of inputs) other.checked = other.value === shown;
      onChoose(drill.name);
    });
    inputs.push(input);
    label.append(input, element('span', 'drill-name', drill.name), element('span', 'drill-hint', drill.hint));
    fieldset.append(label);
  }
  return {
    element: fieldset,
    show(drill, enabled = true) {
      shown = drill;
      for (const input of inputs) input.checked = input.value === drill;
      /** @type {HTMLFieldSetElement} */ (fieldset).disabled = !enabled;
    },
  };
}

/**
 * The appraisal entry (査定額（万円）) and its button, taken only while `show(open)` says so.
 * `onAppraise` gets the text typed and answers whether it was taken (or a promise of that);
 * what is refused (no price, or out of range, as the core reads it) leaves a note beside the
 * entry.
 * @param {SheetTextsJson} texts
 * @param {(text: string) => boolean | Promise<boolean>} onAppraise
 * @returns {{ element: HTMLElement, show: (open: boolean) => void }}
 */
export function makeAppraisalEntry(texts, onAppraise) {
  const form = /** @type {HTMLFormElement} */ (element('form', 'appraisal'));
  const label = element('label');
  const prompt = element('span', 'prompt', texts.appraisalPrompt);
  const input = /** @type {HTMLInputElement} */ (element('input'));
  input.type = 'text';
  input.inputMode = 'decimal';
  input.autocomplete = 'off';
  input.name = 'appraisal';
  label.append(prompt, input);
  const button = /** @type {HTMLButtonElement} */ (element('button', '', texts.appraisalButton));
  button.type = 'submit';
  const note = element('p', 'note');
  note.setAttribute('role', 'status');
  note.hidden = true;
  form.append(label, button, note);
  const refuse = () => {
    note.textContent = texts.appraisalRefused ?? '';
    note.hidden = false;
    input.setAttribute('aria-invalid', 'true');
  };
  input.addEventListener('input', () => {
    note.hidden = true;
    input.removeAttribute('aria-invalid');
  });
  form.addEventListener('submit', async (e) => {
    e.preventDefault();
    // The core reads what was typed, as every edition reads it.
    const taken = await onAppraise(input.value);
    if (!taken) refuse();
    else {
      note.hidden = true;
      input.removeAttribute('aria-invalid');
      form.classList.add('taken');
    }
  });
  return {
    element: form,
    show(open) {
      if (open === !form.hidden) return;
      form.hidden = !open;
      // A new lot's appraisal starts empty.
      input.value = '';
      note.hidden = true;
      input.removeAttribute('aria-invalid');
      form.classList.remove('taken');
    },
  };
}

/**
 * The limit beside the price into `box`: its text, and once the price has passed it, marked
 * with the passed text; hidden without a mark.
 * @param {HTMLElement} box
 * @param {LimitMarkJson | null} mark
 * @param {SheetTextsJson} texts
 */
export function drawLimitMark(box, mark, texts) {
  box.classList.add('limit-mark');
  box.hidden = !mark;
  if (!mark) return;
  if (box.dataset.text !== mark.text || box.classList.contains('passed') !== mark.passed) {
    box.dataset.text = mark.text;
    const shown = [element('span', 'limit-text', mark.text)];
    if (mark.passed) shown.push(element('span', 'passed-text', texts.limitPassed));
    box.replaceChildren(...shown);
  }
  box.classList.toggle('passed', mark.passed);
  box.dataset.drill = mark.drill;
}

/**
 * The debrief card of an ended lot into `container`: its title, its lines (warnings red) and a
 * close button that runs `onClose`; hidden without a debrief.
 * @param {HTMLElement} container
 * @param {DebriefJson | null} debrief
 * @param {() => void} onClose
 * @param {string} [closeName] the close button's accessible name
 */
export function drawDebrief(container, debrief, onClose, closeName = '閉じる') {
  container.classList.add('debrief');
  container.hidden = !debrief;
  if (!debrief) {
    container.replaceChildren();
    container.dataset.lot = '';
    return;
  }
  container.dataset.lot = String(debrief.lot);
  container.dataset.kind = debrief.kind;
  container.setAttribute('role', 'status');
  const title = element('p', 'debrief-title', debrief.title);
  const close = /** @type {HTMLButtonElement} */ (element('button', 'close', '×'));
  close.type = 'button';
  close.setAttribute('aria-label', closeName);
  close.addEventListener('click', onClose);
  // Pressing the card does not reach the board under it.
  close.addEventListener('pointerdown', (e) => e.stopPropagation());
  const head = element('div', 'debrief-head');
  head.append(title, close);
  const lines = element('ul', 'debrief-lines');
  for (const line of debrief.lines) lines.append(element('li', line.warning ? 'warning' : '', line.text));
  container.replaceChildren(head, lines);
}
