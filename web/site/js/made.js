// SPDX-License-Identifier: MIT
// @ts-check
// An element of the pages, made with its class and its text.

/**
 * @param {string} tag
 * @param {string} [className]
 * @param {string} [text]
 */
export function made(tag, className = '', text = '') {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text) el.textContent = text;
  return el;
}
