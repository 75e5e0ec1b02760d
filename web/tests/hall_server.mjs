// SPDX-License-Identifier: MIT
// The hall's server for the browser tests: kobaru-hall (KOBARU_HALL) on a free port of
// 127.0.0.1, serving the built site, the source's courses and one seeded hall, with folders of
// its own; every hall a test started is ended by stopHalls().

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { kSite } from './server.mjs';

export const kHall = process.env.KOBARU_HALL ?? '';
export const kHallReplay = process.env.KOBARU_HALL_REPLAY ?? '';
export const skipWithoutHall = kHall
  ? false
  : 'KOBARU_HALL is not set: set it to the kobaru-hall binary (and KOBARU_HALL_REPLAY to kobaru_hall_replay) to play a hall';
const kStartSeconds = 30;
// The courses the source ships, which a trainer chooses from.
const kCourses = path.resolve(fileURLToPath(new URL('.', import.meta.url)), '../../courses');
const kStopSeconds = 10;

const halls = [];

// Starts kobaru-hall; resolves once it has printed the trainer's and the trainees' addresses.
export function startHall() {
  if (!fs.existsSync(path.join(kSite, 'join.html'))) throw new Error(`no hall pages in ${kSite}: run scripts/web build`);
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'kobaru-hall-test-'));
  const folders = { TMPDIR: path.join(home, 'tmp'), XDG_RUNTIME_DIR: path.join(home, 'runtime'), XDG_DATA_HOME: path.join(home, 'data') };
  for (const folder of Object.values(folders)) fs.mkdirSync(folder, { mode: 0o700 });
  const journal = path.join(folders.TMPDIR, 'journal.tsv');
  const child = spawn(kHall, ['--port', '0', '--bind', '127.0.0.1', '--site', kSite, '--seed', '7', '--journal', journal, '--courses', kCourses], {
    env: { ...process.env, ...folders, HOME: home },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  let err = '';
  child.stderr.on('data', (d) => (err += d));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`timed out after ${kStartSeconds} s waiting for kobaru-hall to print its "trainer " and "join " lines; stdout: ${JSON.stringify(out)} stderr: ${JSON.stringify(err)}`));
    }, kStartSeconds * 1000);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`kobaru-hall ended (${code ?? signal}) before printing its addresses; stderr: ${err}`));
    });
    child.stdout.on('data', (d) => {
      out += d;
      const trainer = out.match(/^trainer (\S+)$/m)?.[1];
      const join = out.match(/^join (\S+)$/m)?.[1];
      if (!trainer || !join) return;
      clearTimeout(timer);
      const hall = { child, exited, home, journal, trainer, join, origin: new URL(join).origin };
      halls.push(hall);
      resolve(hall);
    });
  });
}

// Ends every hall started (Ctrl+C, then after a while SIGKILL) and removes its folders.
export async function stopHalls() {
  await Promise.all(
    halls.splice(0).map(async (hall) => {
      hall.child.kill('SIGINT');
      const ended = await Promise.race([hall.exited, new Promise((r) => setTimeout(() => r(null), kStopSeconds * 1000))]);
      if (!ended) hall.child.kill('SIGKILL');
      fs.rmSync(hall.home, { recursive: true, force: true });
    }),
  );
}
