// SPDX-License-Identifier: MIT
// @ts-check
// A small chart of a figure over time, as SVG: a line through a value a hall (the points in
// their order, evenly apart), or a bar a lot, above or below zero. Each point names itself on
// hover; a point with no value is a gap. Drawn to a fixed design and scaled by its box, so that
// it prints as it shows.

const kSvg = 'http://www.w3.org/2000/svg';
const kWidth = 240;
const kHeight = 72;
// Room left of the plot for the scale's numbers, and above and below it.
const kLeft = 40;
const kPad = 8;

/**
 * @typedef {{ value: number | null, label: string }} Point
 * @typedef {{ label: string, kind: 'line' | 'bars', text: (v: number) => string }} ChartLook
 */

/**
 * @param {string} tag
 * @param {Record<string, string | number>} attributes
 */
function svg(tag, attributes) {
  const el = document.createElementNS(kSvg, tag);
  for (const [k, v] of Object.entries(attributes)) el.setAttribute(k, String(v));
  return el;
}

/** @param {Element} el @param {string} text */
function titled(el, text) {
  const title = document.createElementNS(kSvg, 'title');
  title.textContent = text;
  el.append(title);
  return el;
}

/**
 * The chart of `points`; with none of a value, a chart that says there is nothing yet.
 * @param {Point[]} points
 * @param {ChartLook} look
 * @returns {SVGSVGElement}
 */
export function smallChart(points, { label, kind, text }) {
  const chart = /** @type {SVGSVGElement} */ (svg('svg', { viewBox: `0 0 ${kWidth} ${kHeight}`, role: 'img', 'aria-label': label }));
  chart.classList.add('small-chart', kind);
  const values = points.map((p) => p.value).filter((v) => v !== null);
  if (values.length === 0) {
    const none = svg('text', { x: kWidth / 2, y: kHeight / 2, 'text-anchor': 'middle', 'dominant-baseline': 'middle', class: 'none' });
    none.textContent = 'まだ記録がありません';
    chart.append(none);
    return chart;
  }
  // Zero is always on the scale: a margin reads against it.
  const top = Math.max(0, ...values);
  const bottom = Math.min(0, ...values);
  const span = top - bottom || 1;
  const y = (/** @type {number} */ v) => kPad + ((top - v) / span) * (kHeight - 2 * kPad);
  const step = (kWidth - kLeft - kPad) / Math.max(1, kind === 'bars' ? points.length : points.length - 1);
  const x = (/** @type {number} */ i) => kLeft + (kind === 'bars' ? (i + 0.5) * step : points.length === 1 ? (kWidth - kLeft - kPad) / 2 : i * step);

  for (const [v, cls] of /** @type {const} */ ([
    [top, 'scale'],
    [bottom, 'scale'],
  ])) {
    const t = svg('text', { x: kLeft - 4, y: y(v), 'text-anchor': 'end', 'dominant-baseline': v === top ? 'hanging' : 'auto', class: cls });
    t.textContent = text(v);
    chart.append(t);
  }
  chart.append(svg('line', { x1: kLeft, x2: kWidth - kPad, y1: y(0), y2: y(0), class: 'zero' }));

  if (kind === 'bars') {
    const width = Math.max(1, step * 0.7);
    points.forEach((p, i) => {
      if (p.value === null) return;
      const bar = svg('rect', {
        x: x(i) - width / 2,
        y: Math.min(y(p.value), y(0)),
        width,
        height: Math.max(0.5, Math.abs(y(p.value) - y(0))),
        class: p.value < 0 ? 'under' : 'over',
      });
      chart.append(titled(bar, `${p.label}: ${text(p.value)}`));
    });
    return chart;
  }
  // The line breaks where a hall has no value.
  let d = '';
  let drawing = false;
  points.forEach((p, i) => {
    if (p.value === null) {
      drawing = false;
      return;
    }
    d += `${drawing ? 'L' : 'M'}${x(i).toFixed(1)} ${y(p.value).toFixed(1)}`;
    drawing = true;
  });
  chart.append(svg('path', { d, class: 'line' }));
  points.forEach((p, i) => {
    if (p.value !== null) chart.append(titled(svg('circle', { cx: x(i), cy: y(p.value), r: 2.6, class: 'point' }), `${p.label}: ${text(p.value)}`));
  });
  return chart;
}
