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

import { CloseCode } from './protocol.js';

const kFirstWait = 500;
const kLongestWait = 8000;
const kPingEvery = 1000;
// Nothing heard for this long, a ping unanswered meanwhile: the connection is lost.
const kSilentFor = 2000;
// A socket that has not opened after this long is given up for another.
const kOpeningFor = 5000;
// The hall's clock is read from the pong with the shortest round trip among the last few.
const kClockSamples = 8;

/**
 * @typedef {{ state: 'connecting' | 'open' | 'lost' | 'stopped', roundTrip: number | null }} Status
 *   connecting: not yet open since the page started (or resumed); lost: it was, and is being
 *   opened again
 * @typedef {Record<string, (message: any) => void>} Handlers by message type
 */

/** @param {unknown} v @returns {v is number} */
const isNumber = (v) => typeof v === 'number' && Number.isFinite(v);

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
  /** @type {{ roundTrip: number, offset: number }[]} the hall's clock less the page's, by pong */
  #clock = [];
  #stopped = false;
  #everOpen = false;
  #onTaken;
  /** @type {Status} */
  status = { state: 'connecting', roundTrip: null };

  /**
   * @param {object} options
   * @param {string} options.hall the hall's id
   * @param {() => object | null} options.hello the first message of each connection (who the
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
   * @param {object} message
   */
  send(message) {
    if (!this.open) return false;
    /** @type {WebSocket} */ (this.#socket).send(JSON.stringify(message));
    return true;
  }

  /**
   * Sends one raw input, with when it was made on the hall's clock once the pongs have told it;
   * returns whether it went out.
   * @param {object} input
   */
  input(input) {
    const at = this.#hallNow();
    return this.send(at === null ? { type: 'input', input } : { type: 'input', input, at });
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
      if (e.code === CloseCode.seatTaken && this.#onTaken && this.#socket === socket) {
        this.stop();
        this.#onTaken();
      } else {
        this.#lost(socket);
      }
    });
  }

  // Looks again when the socket could have been silent for too long.
  #watchSilence() {
    if (this.#watch !== null) clearTimeout(this.#watch);
    const now = performance.now();
    const opening = !this.open;
    const quiet = now - this.#heard;
    // A ping of a page whose timers the browser slows (a tab in the background) has not gone
    // out yet: no answer was due.
    const waited = this.#unanswered === null ? 0 : now - this.#unanswered;
    if (opening ? quiet >= kOpeningFor : quiet >= kSilentFor && waited >= kPingEvery / 2) {
      this.#watch = null;
      this.#lost(this.#socket);
      return;
    }
    const next = opening ? kOpeningFor - quiet : Math.max(kSilentFor - quiet, this.#unanswered === null ? kPingEvery : kPingEvery / 2 - waited);
    this.#watch = setTimeout(() => this.#watchSilence(), Math.max(10, next));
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
      this.#wait * (0.5 + 0.5 * Math.random()),
    );
    this.#wait = Math.min(this.#wait * 2, kLongestWait);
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
    this.send({ type: 'ping', t: now });
  }

  // The hall's clock now, as the pong with the shortest round trip tells it, or null before any.
  #hallNow() {
    if (this.#clock.length === 0) return null;
    const best = this.#clock.reduce((a, b) => (b.roundTrip < a.roundTrip ? b : a));
    return Math.round(performance.now() + best.offset);
  }

  /** @param {any} pong */
  #pong(pong) {
    const now = performance.now();
    if (!isNumber(pong.t) || pong.t > now) return;
    const roundTrip = now - pong.t;
    if (isNumber(pong.now)) {
      // The hall read its clock about half a round trip ago.
      this.#clock.push({ roundTrip, offset: pong.now + roundTrip / 2 - now });
      if (this.#clock.length > kClockSamples) this.#clock.shift();
    }
    this.#report('open', roundTrip);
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
    if (message.type === 'pong') {
      this.#pong(message);
      return;
    }
    if (message.type === 'welcome') this.#wait = kFirstWait;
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
