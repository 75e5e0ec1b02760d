// SPDX-License-Identifier: MIT
// A TCP proxy on loopback between the pages and a server, whose network the test can stall: while
// stalled it holds every byte both ways, and new connections' too, and once resumed it delivers
// them all, in order, as a network that comes back does. What ends or breaks a connection while
// stalled is held in its place among the bytes.

import net from 'node:net';

// One direction of one connection: what comes from `from` goes on to `to`, unless held.
class Relay {
  #to;
  #proxy;
  /** @type {(Buffer | 'end' | 'destroy')[]} */
  #held = [];

  constructor(from, to, proxy) {
    this.#to = to;
    this.#proxy = proxy;
    from.on('data', (chunk) => this.#pass(chunk));
    from.on('end', () => this.#pass('end'));
    from.on('error', () => this.#pass('destroy'));
  }

  #pass(item) {
    this.#held.push(item);
    if (!this.#proxy.stalled) this.flush();
  }

  flush() {
    for (const item of this.#held.splice(0)) {
      if (this.#to.destroyed) return;
      if (item === 'end') this.#to.end();
      else if (item === 'destroy') this.#to.destroy();
      else this.#to.write(item);
    }
  }
}

// Resolves to { port, origin, stall(), resume(), close() } once listening on a free port of
// 127.0.0.1, passing every connection on to `port` there. Its connections last no longer than
// the test: they are kept until close().
export function stallingProxy(port) {
  const relays = new Set();
  const sockets = new Set();
  const proxy = { stalled: false };
  const server = net.createServer((client) => {
    const upstream = net.connect(port, '127.0.0.1');
    for (const socket of [client, upstream]) {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
      socket.on('error', () => {});
    }
    relays.add(new Relay(client, upstream, proxy));
    relays.add(new Relay(upstream, client, proxy));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const own = server.address().port;
      resolve({
        port: own,
        origin: `http://127.0.0.1:${own}`,
        stall: () => {
          proxy.stalled = true;
        },
        resume: () => {
          proxy.stalled = false;
          for (const relay of relays) relay.flush();
        },
        close: () =>
          new Promise((done) => {
            for (const socket of sockets) socket.destroy();
            server.close(done);
          }),
      });
    });
  });
}
