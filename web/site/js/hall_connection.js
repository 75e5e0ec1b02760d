// SPDX-License-Identifier: MIT
// @ts-check
// A hall page's connection to the server: one WebSocket to the hall, pinged every second. A
// connection that drops, or from which nothing has come for 2 s, is lost: the page says so, gives
// that socket up and opens another after a wait (0.5 s, then twice as long each time up to 8 s,
// and from 0.5 s again once the hall has welcomed the page back), each wait shortened by chance
// by up to half, so that a room of pages does not come back all at once. While lost, nothing is
// sent. The pongs also tell the hall's clock, on which each input says when it was made.
//
// A connection the hall closes because another page has taken its seat is not opened again
// unless the page says so. Every message is one JSON object with a type; anything else, and a type the page has no
// use for, is let be.

import { CloseCode, ToPage, ToServer } from './protocol.js';

const kFirstWait = 500;
const kLongestWait = 8000;
const kPingEvery = 1000;
// Nothing heard for this long, a ping unanswered meanwhile: the connection is lost.
const kSilentFor = 2000;
// A socket that has not opened after this long is given up for another.
const kOpeningFor = 5000;
// The hall's clock is read from the pong with the shortest round trip among the last few.
const kClockSamples = 8;

// Closes of the hall's own after which there is nothing to come back to: the hall has ended, has
// removed the trainee, or will not have the key (the message before each said why). Any other close is a drop.
/** @type {Set<number>} */
const kFinalCloses = new Set([CloseCode.ended, CloseCode.badKey, CloseCode.removed]);

/**
 * @typedef {import('./protocol.js').ServerMessage} ServerMessage
 * @typedef {import('./protocol.js').ClientMessage} ClientMessage
 * @typedef {{ state: 'connecting' | 'open' | 'lost' | 'stopped', roundTrip: number | null }} Status
 *   connecting: not yet open since the page started (or resumed); lost: it was, and is being
 *   opened again
 * @typedef {{ [T in ServerMessage['type']]?: (message: Extract<ServerMessage, { type: T }>) => void }} Handlers
 *   what the page does with each type of message the hall sends, typed by its definition
 */

/** @param {unknown} v @returns {v is number} */
const isNumber = (v) => typeof v === 'number' && Number.isFinite(v);

/**
 * The wait before the next try after one of `wait` ms: twice as long, up to the longest.
 * @param {number} wait
 */
export const longerWait = (wait) => Math.min(wait * 2, kLongestWait);

/**
 * A wait of `wait` ms shortened by chance by up to half, `chance` being in [0, 1).
 * @param {number} wait
 * @param {number} chance
 */
export const jittered = (wait, chance) => wait * (0.5 + 0.5 * chance);

/**
 * What the watch over a socket makes of it now: when to look again (ms from now), or null for
 * lost.
 * @param {object} socket
 * @param {boolean} socket.opening not open yet
 * @param {number} socket.quiet ms since it last said anything (or was made)
 * @param {number | null} socket.waited ms since the oldest unanswered ping went out, if any
 * @returns {number | null}
 */
export function watched({ opening, quiet, waited }) {
  // A ping of a page whose timers the browser slows (a tab in the background) has not gone out
  // yet: no answer was due.
  if (opening ? quiet >= kOpeningFor : quiet >= kSilentFor && (waited ?? 0) >= kPingEvery / 2) return null;
  const next = opening ? kOpeningFor - quiet : Math.max(kSilentFor - quiet, waited === null ? kPingEvery : kPingEvery / 2 - waited);
  return Math.max(10, next);
}

/**
 * @typedef {{ roundTrip: number, offset: number }} ClockSample the hall's clock less the page's,
 *   as a pong told it, and the round trip it took
 */

/**
 * The sample a pong gives at the page's time `now`: null for one that answers no ping of this
 * page's, or tells no clock.
 * @param {any} pong
 * @param {number} now
 * @returns {ClockSample | null}
 */
export function clockSample(pong, now) {
  if (!isNumber(pong.t) || pong.t > now || !isNumber(pong.now)) return null;
  const roundTrip = now - pong.t;
  // The hall read its clock about half a round trip ago.
  return { roundTrip, offset: pong.now + roundTrip / 2 - now };
}

/**
 * The samples kept once `sample` is taken: the last few.
 * @param {ClockSample[]} samples
 * @param {ClockSample} sample
 */
export const keptSamples = (samples, sample) => [...samples, sample].slice(-kClockSamples);

/**
 * The hall's clock at the page's time `now`, as the sample with the shortest round trip tells
 * it, or null before any.
 * @param {ClockSample[]} samples
 * @param {number} now
 */
export function hallTime(samples, now) {
  if (samples.length === 0) return null;
  const best = samples.reduce((a, b) => (b.roundTrip < a.roundTrip ? b : a));
  return Math.round(now + best.offset);
}

export class HallConnection {
  #url;
  #hello;
  #handlers;
  #onStatus;
  /** @type {WebSocket | null} */
  #socket = null;
  #wait = kFirstWait;
  /** @type {ReturnType<typeof setTimeout> | null} */
  #retry = null;
  /** @type {ReturnType<typeof setInterval> | null} */
  #pinger = null;
  /** @type {ReturnType<typeof setTimeout> | null} */
  #watch = null;
  /** when the socket last said anything (or was made) */
  #heard = 0;
  /** @type {number | null} when the oldest unanswered ping went out */
  #unanswered = null;
  /** @type {ClockSample[]} */
  #clock = [];
  #stopped = false;
  #everOpen = false;
  #onTaken;
  /** @type {Status} */
  status = { state: 'connecting', roundTrip: null };

  /**
   * @param {object} options
   * @param {string} options.hall the hall's id
   * @param {() => ClientMessage | null} options.hello the first message of each connection (who the
   *   page is), or null to send none yet
   * @param {Handlers} options.on what to do with each type of message
   * @param {(status: Status) => void} options.status told whenever the status changes
   * @param {() => void} [options.taken] told when the hall closed the connection as above; without
   *   it the connection is opened again as after a drop
   */
  constructor({ hall, hello, on, status, taken }) {
    const url = new URL(`ws?hall=${encodeURIComponent(hall)}`, location.href);
    url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
    this.#url = url.href;
    this.#hello = hello;
    this.#handlers = on;
    this.#onStatus = status;
    this.#onTaken = taken;
    this.#open();
  }

  /** Whether a message sent now goes out. */
  get open() {
    return this.#socket?.readyState === WebSocket.OPEN;
  }

  /**
   * Sends `message` if the connection is open; returns whether it was.
   * @param {ClientMessage} message
   */
  send(message) {
    if (!this.open) return false;
    /** @type {WebSocket} */ (this.#socket).send(JSON.stringify(message));
    return true;
  }

  /**
   * Sends one raw input, with when it was made on the hall's clock once the pongs have told it;
   * returns whether it went out.
   * @param {import('./protocol.js').Input} input
   */
  input(input) {
    const at = this.#hallNow();
    return this.send(at === null ? { type: ToServer.input, input } : { type: ToServer.input, input, at });
  }

  /** No more messages, no more reconnecting: the hall has ended, or will not have this page. */
  stop() {
    this.#stopped = true;
    if (this.#retry !== null) clearTimeout(this.#retry);
    this.#retry = null;
    this.#drop();
    this.#report('stopped', null);
  }

  /** Opens the connection again after stop(), at once. */
  resume() {
    if (!this.#stopped) return;
    this.#stopped = false;
    this.#wait = kFirstWait;
    this.#report('connecting', null);
    this.#open();
  }

  #open() {
    this.#clock = [];
    this.#unanswered = null;
    this.#heard = performance.now();
    const socket = new WebSocket(this.#url);
    this.#socket = socket;
    this.#watchSilence();
    socket.addEventListener('open', () => {
      if (this.#socket !== socket) return;
      this.#everOpen = true;
      this.#heard = performance.now();
      this.#report('open', null);
      // Who the page is comes first (an ended hall answers the first message); the first pong,
      // and so the hall's clock, comes right after the welcome.
      const hello = this.#hello();
      if (hello) this.send(hello);
      this.#ping();
      this.#pinger = setInterval(() => this.#ping(), kPingEvery);
      this.#watchSilence();
    });
    socket.addEventListener('message', (e) => {
      if (this.#socket === socket) this.#receive(e.data);
    });
    socket.addEventListener('close', (e) => {
      if (this.#socket !== socket) return;
      if (e.code === CloseCode.seatTaken && this.#onTaken) {
        this.stop();
        this.#onTaken();
      } else if (kFinalCloses.has(e.code)) {
        this.stop();
      } else {
        this.#lost(socket);
      }
    });
  }

  // Looks again when the socket could have been silent for too long.
  #watchSilence() {
    if (this.#watch !== null) clearTimeout(this.#watch);
    const now = performance.now();
    const lookIn = watched({ opening: !this.open, quiet: now - this.#heard, waited: this.#unanswered === null ? null : now - this.#unanswered });
    if (lookIn === null) {
      this.#watch = null;
      this.#lost(this.#socket);
      return;
    }
    this.#watch = setTimeout(() => this.#watchSilence(), lookIn);
  }

  // The socket is gone, or hears nothing: another, after the wait.
  /** @param {WebSocket | null} socket */
  #lost(socket) {
    if (this.#socket !== socket || socket === null) return;
    this.#drop();
    if (this.#stopped) return;
    this.#report(this.#everOpen ? 'lost' : 'connecting', null);
    this.#retry = setTimeout(
      () => {
        this.#retry = null;
        this.#open();
      },
      jittered(this.#wait, Math.random()),
    );
    this.#wait = longerWait(this.#wait);
  }

  #drop() {
    if (this.#pinger !== null) clearInterval(this.#pinger);
    if (this.#watch !== null) clearTimeout(this.#watch);
    this.#pinger = null;
    this.#watch = null;
    const socket = this.#socket;
    this.#socket = null;
    socket?.close();
  }

  #ping() {
    const now = performance.now();
    this.#unanswered ??= now;
    this.send({ type: ToServer.ping, t: now });
  }

  // The hall's clock now, as the pong with the shortest round trip tells it, or null before any.
  #hallNow() {
    return hallTime(this.#clock, performance.now());
  }

  /** @param {any} pong */
  #pong(pong) {
    const sample = clockSample(pong, performance.now());
    if (!sample) return;
    this.#clock = keptSamples(this.#clock, sample);
    this.#report('open', sample.roundTrip);
  }

  /** @param {unknown} data */
  #receive(data) {
    this.#heard = performance.now();
    this.#unanswered = null;
    let message;
    try {
      message = typeof data === 'string' ? JSON.parse(data) : null;
    } catch {
      message = null;
    }
    if (!message || typeof message !== 'object' || Array.isArray(message) || typeof message.type !== 'string') return;
    if (message.type === ToPage.pong) {
      this.#pong(message);
      return;
    }
    if (message.type === ToPage.welcome) this.#wait = kFirstWait;
    const handler = Object.hasOwn(this.#handlers, message.type) ? this.#handlers[message.type] : null;
    if (!handler) return;
    try {
      handler(message);
    } catch (e) {
      console.error(`the page could not take the hall's ${message.type}:`, e);
    }
  }

  /** @param {Status['state']} state @param {number | null} roundTrip */
  #report(state, roundTrip) {
    this.status = { state, roundTrip };
    this.#onStatus(this.status);
  }
}
