// SPDX-License-Identifier: MIT
// @ts-check
// What the core's effects do on a page, whoever runs the session: the cues and the beep sound,
// and a message shows until it is closed. A page adds what only it does (a window of its own to
// open or close) to this one table.

import { showMessage } from './dialogs.js';

/**
 * @param {import('./sounds.js').Sounds} sounds
 * @param {Record<string, (effect: import('./board_view.js').Effect) => unknown>} [own] the page's
 *   own kinds
 * @returns {Record<string, (effect: import('./board_view.js').Effect) => unknown>}
 */
export function effectsOf(sounds, own = {}) {
  return {
    sound: (e) => sounds.play(String(e.path)),
    beep: () => sounds.beep(),
    message: (e) => showMessage(String(e.text ?? ''), String(e.title ?? ''), String(e.icon ?? 'information')),
    ...own,
  };
}
