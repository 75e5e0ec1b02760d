// SPDX-License-Identifier: MIT
// @ts-check
// A QR code made in the page, for the addresses the page itself holds (a trainee's personal join
// address on a card, in their 成績): the text as bytes, error correction level M as the hall's own
// codes, versions 1 to 15, the mask of the least penalty. The rows come out as the hall sends
// its codes ("1" dark, no quiet zone), for qr.js to draw.

// Level M, by version: error correction codewords a block, then [blocks, data codewords a block]
// for the shorter blocks and for the longer ones.
/** @type {[number, [number, number], [number, number]][]} */
const kBlocks = [
  [10, [1, 16], [0, 0]],
  [16, [1, 28], [0, 0]],
  [26, [1, 44], [0, 0]],
  [18, [2, 32], [0, 0]],
  [24, [2, 43], [0, 0]],
  [16, [4, 27], [0, 0]],
  [18, [4, 31], [0, 0]],
  [22, [2, 38], [2, 39]],
  [22, [3, 36], [2, 37]],
  [26, [4, 43], [1, 44]],
  [30, [1, 50], [4, 51]],
  [22, [6, 36], [2, 37]],
  [22, [8, 37], [1, 38]],
  [24, [4, 40], [5, 41]],
  [24, [5, 41], [5, 42]],
];
// Where the alignment patterns' centres stand, by version.
const kAlignment = [
  [],
  [6, 18],
  [6, 22],
  [6, 26],
  [6, 30],
  [6, 34],
  [6, 22, 38],
  [6, 24, 42],
  [6, 26, 46],
  [6, 28, 50],
  [6, 30, 54],
  [6, 32, 58],
  [6, 34, 62],
  [6, 26, 46, 66],
  [6, 26, 48, 70],
];
const kLevelM = 0b00;

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1.
const kExp = new Uint8Array(512);
const kLog = new Uint8Array(256);
for (let i = 0, v = 1; i < 255; i++, v = (v << 1) ^ (v & 0x80 ? 0x11d : 0)) {
  kExp[i] = v;
  kLog[v] = i;
}
for (let i = 255; i < 512; i++) kExp[i] = kExp[i - 255];
/** @param {number} a @param {number} b */
const mul = (a, b) => (a && b ? kExp[kLog[a] + kLog[b]] : 0);

/**
 * The Reed-Solomon error correction codewords of `data`.
 * @param {number[]} data
 * @param {number} count
 */
function correction(data, count) {
  // The generator: (x - α^0)(x - α^1)…(x - α^(count-1)), highest power first.
  let generator = [1];
  for (let i = 0; i < count; i++) {
    const next = new Array(generator.length + 1).fill(0);
    generator.forEach((c, j) => {
      next[j] ^= c;
      next[j + 1] ^= mul(c, kExp[i]);
    });
    generator = next;
  }
  const rest = [...data, ...new Array(count).fill(0)];
  for (let i = 0; i < data.length; i++) {
    const factor = rest[i];
    if (factor) generator.forEach((c, j) => (rest[i + j] ^= mul(c, factor)));
  }
  return rest.slice(data.length);
}

/**
 * The remainder of `value` (of `bits` bits, shifted past the check's length) by `poly`: a BCH
 * check of the format or the version.
 * @param {number} value @param {number} poly @param {number} checkBits
 */
function bch(value, poly, checkBits) {
  let rest = value << checkBits;
  const top = 31 - Math.clz32(poly);
  while (rest >= 1 << top) rest ^= poly << (31 - Math.clz32(rest) - top);
  return (value << checkBits) | rest;
}

/** The eight masks: whether the module at row r, column c is turned. */
const kMasks = [
  (/** @type {number} */ r, /** @type {number} */ c) => (r + c) % 2 === 0,
  (/** @type {number} */ r) => r % 2 === 0,
  (/** @type {number} */ _r, /** @type {number} */ c) => c % 3 === 0,
  (/** @type {number} */ r, /** @type {number} */ c) => (r + c) % 3 === 0,
  (/** @type {number} */ r, /** @type {number} */ c) => (Math.floor(r / 2) + Math.floor(c / 3)) % 2 === 0,
  (/** @type {number} */ r, /** @type {number} */ c) => ((r * c) % 2) + ((r * c) % 3) === 0,
  (/** @type {number} */ r, /** @type {number} */ c) => (((r * c) % 2) + ((r * c) % 3)) % 2 === 0,
  (/** @type {number} */ r, /** @type {number} */ c) => (((r + c) % 2) + ((r * c) % 3)) % 2 === 0,
];

/**
 * The codewords of `bytes` for `version`: data and correction, interleaved block by block.
 * @param {Uint8Array} bytes @param {number} version
 */
function codewords(bytes, version) {
  const [ecCount, [shortBlocks, shortData], [longBlocks, longData]] = kBlocks[version - 1];
  const capacity = shortBlocks * shortData + longBlocks * longData;
  /** @type {number[]} */
  const bits = [];
  /** @param {number} value @param {number} length */
  const put = (value, length) => {
    for (let i = length - 1; i >= 0; i--) bits.push((value >>> i) & 1);
  };
  put(0b0100, 4);
  put(bytes.length, version < 10 ? 8 : 16);
  for (const b of bytes) put(b, 8);
  put(0, Math.min(4, capacity * 8 - bits.length));
  while (bits.length % 8) bits.push(0);
  const data = [];
  for (let i = 0; i < bits.length; i += 8) data.push(bits.slice(i, i + 8).reduce((v, b) => (v << 1) | b, 0));
  for (let pad = 0; data.length < capacity; pad++) data.push(pad % 2 ? 0x11 : 0xec);

  const blocks = [];
  let at = 0;
  for (const [count, length] of [
    [shortBlocks, shortData],
    [longBlocks, longData],
  ]) {
    for (let i = 0; i < count; i++, at += length) blocks.push(data.slice(at, at + length));
  }
  const corrections = blocks.map((b) => correction(b, ecCount));
  const out = [];
  for (let i = 0; i < Math.max(shortData, longData); i++) for (const b of blocks) if (i < b.length) out.push(b[i]);
  for (let i = 0; i < ecCount; i++) for (const c of corrections) out.push(c[i]);
  return out;
}

/**
 * The matrix of `version` with its fixed patterns, and which modules they take.
 * @param {number} version
 */
function frame(version) {
  const size = 17 + 4 * version;
  const dark = Array.from({ length: size }, () => new Array(size).fill(false));
  const fixed = Array.from({ length: size }, () => new Array(size).fill(false));
  /** @param {number} r @param {number} c @param {boolean} d */
  const set = (r, c, d) => {
    dark[r][c] = d;
    fixed[r][c] = true;
  };
  // The finders and their light borders.
  for (const [top, left] of [
    [0, 0],
    [0, size - 7],
    [size - 7, 0],
  ]) {
    for (let r = -1; r <= 7; r++) {
      for (let c = -1; c <= 7; c++) {
        const [y, x] = [top + r, left + c];
        if (y < 0 || y >= size || x < 0 || x >= size) continue;
        const ring = Math.max(Math.abs(r - 3), Math.abs(c - 3));
        set(y, x, ring !== 2 && ring !== 4);
      }
    }
  }
  // The alignment patterns, where they do not lie on a finder.
  const centres = kAlignment[version - 1];
  for (const r of centres) {
    for (const c of centres) {
      if (fixed[r][c]) continue;
      for (let dr = -2; dr <= 2; dr++) for (let dc = -2; dc <= 2; dc++) set(r + dr, c + dc, Math.max(Math.abs(dr), Math.abs(dc)) !== 1);
    }
  }
  // The timing lines.
  for (let i = 8; i < size - 8; i++) {
    set(6, i, i % 2 === 0);
    set(i, 6, i % 2 === 0);
  }
  // The dark module, and room for the format (written once the mask is chosen).
  set(size - 8, 8, true);
  for (let i = 0; i < 9; i++) {
    if (!fixed[8][i]) set(8, i, false);
    if (!fixed[i][8]) set(i, 8, false);
  }
  for (let i = 0; i < 8; i++) {
    set(8, size - 1 - i, false);
    if (!fixed[size - 1 - i][8]) set(size - 1 - i, 8, false);
  }
  // The version, from version 7: six rows of three beside each of two finders.
  if (version >= 7) {
    const info = bch(version, 0x1f25, 12);
    for (let i = 0; i < 18; i++) {
      const d = ((info >> i) & 1) === 1;
      const [a, b] = [Math.floor(i / 3), size - 11 + (i % 3)];
      set(a, b, d);
      set(b, a, d);
    }
  }
  return { size, dark, fixed };
}

/**
 * Writes the format (level M and `mask`) into both of its places.
 * @param {boolean[][]} dark @param {number} size @param {number} mask
 */
function writeFormat(dark, size, mask) {
  const info = bch((kLevelM << 3) | mask, 0x537, 10) ^ 0x5412;
  const bit = (/** @type {number} */ i) => ((info >> i) & 1) === 1;
  for (let i = 0; i < 15; i++) {
    // Around the top-left finder: down column 8, then along row 8 leftwards.
    if (i < 6) dark[i][8] = bit(i);
    else if (i < 8) dark[i + 1][8] = bit(i);
    else if (i === 8) dark[8][7] = bit(i);
    else dark[8][14 - i] = bit(i);
    // Split between the other two finders.
    if (i < 8) dark[8][size - 1 - i] = bit(i);
    else dark[size - 15 + i][8] = bit(i);
  }
}

/** The penalty of a masked matrix: runs, blocks, finder-like patterns, and the balance. @param {boolean[][]} m */
function penalty(m) {
  const size = m.length;
  let score = 0;
  const lines = [...m, ...m.map((_, c) => m.map((row) => row[c]))];
  for (const line of lines) {
    let run = 1;
    for (let i = 1; i <= size; i++) {
      if (i < size && line[i] === line[i - 1]) run++;
      else {
        if (run >= 5) score += run - 2;
        run = 1;
      }
    }
    // 1:1:3:1:1 with four light modules on one side.
    const text = line.map((d) => (d ? '1' : '0')).join('');
    for (const pattern of [/(?=10111010000)/g, /(?=00001011101)/g]) score += 40 * [...text.matchAll(pattern)].length;
  }
  for (let r = 0; r < size - 1; r++) {
    for (let c = 0; c < size - 1; c++) {
      const d = m[r][c];
      if (m[r][c + 1] === d && m[r + 1][c] === d && m[r + 1][c + 1] === d) score += 3;
    }
  }
  const darkCount = m.reduce((n, row) => n + row.filter(Boolean).length, 0);
  score += Math.floor(Math.abs((darkCount * 20) / (size * size) - 10)) * 10;
  return score;
}

/**
 * The QR code of `text`, a string a row ("1" dark), or null when it is too long for the versions
 * made here (over 412 bytes of UTF-8).
 * @param {string} text
 * @param {number} [forcedMask] a mask to use rather than the one of the least penalty (for tests)
 * @returns {string[] | null}
 */
export function qrRows(text, forcedMask) {
  const bytes = new TextEncoder().encode(text);
  const fits = (/** @type {number} */ v) => {
    const [, [a, b], [c, d]] = kBlocks[v - 1];
    return (a * b + c * d) * 8 >= 4 + (v < 10 ? 8 : 16) + 8 * bytes.length;
  };
  let chosen = 0;
  for (let v = 1; v <= kBlocks.length; v++) {
    if (fits(v)) {
      chosen = v;
      break;
    }
  }
  if (!chosen) return null;
  const { size, dark, fixed } = frame(chosen);
  const words = codewords(bytes, chosen);
  // The data in two-column strips from the right, up and down by turns, skipping the timing column.
  let bitAt = 0;
  const total = words.length * 8;
  for (let right = size - 1, upward = true; right > 0; right -= 2, upward = !upward) {
    if (right === 6) right = 5;
    for (let i = 0; i < size; i++) {
      const r = upward ? size - 1 - i : i;
      for (const c of [right, right - 1]) {
        if (fixed[r][c]) continue;
        dark[r][c] = bitAt < total && ((words[bitAt >> 3] >> (7 - (bitAt & 7))) & 1) === 1;
        bitAt++;
      }
    }
  }
  const masked = (/** @type {number} */ mask) => {
    const m = dark.map((row, r) => row.map((d, c) => (fixed[r][c] ? d : d !== kMasks[mask](r, c))));
    writeFormat(m, size, mask);
    return m;
  };
  let best = masked(forcedMask ?? 0);
  if (forcedMask === undefined) {
    let least = penalty(best);
    for (let mask = 1; mask < 8; mask++) {
      const m = masked(mask);
      const p = penalty(m);
      if (p < least) [best, least] = [m, p];
    }
  }
  return best.map((row) => row.map((d) => (d ? '1' : '0')).join(''));
}
