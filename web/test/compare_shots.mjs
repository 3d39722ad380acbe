// Compares two pictures of the same screen (the desktop's and the browser's)
// pixel by pixel and writes them side by side with their difference:
//
//   node web/test/compare_shots.mjs DESKTOP.png BROWSER.png OUT.png
//
// Prints the share of pixels whose colour differs by more than 8 (of 255)
// in any channel, the largest difference, and the rows where differences
// gather (a seam across the screen shows as one row with a long run).
import fs from 'node:fs';
import zlib from 'node:zlib';

function readPng(file) {
  const data = fs.readFileSync(file);
  let pos = 8;
  let width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < data.length) {
    const len = data.readUInt32BE(pos);
    const name = data.toString('ascii', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + len);
    if (name === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error(`${file}: only 8-bit, non-interlaced`);
      type = body[9];
    } else if (name === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const channels = { 2: 3, 6: 4 }[type];
  if (!channels) throw new Error(`${file}: only RGB or RGBA`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

function crc32(buf) {
  let c = ~0;
  for (const byte of buf) {
    c ^= byte;
    for (let k = 0; k < 8; ++k) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function writePng(file, { width, height, pixels }) {
  const chunk = (name, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(name, 4, 'ascii');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; ++y) pixels.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0)),
  ]));
}

const [desktopFile, browserFile, outFile] = process.argv.slice(2);
if (!outFile) {
  console.error('usage: compare_shots.mjs DESKTOP.png BROWSER.png OUT.png');
  process.exit(2);
}
const a = readPng(desktopFile), b = readPng(browserFile);
if (a.width !== b.width || a.height !== b.height) {
  console.error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  process.exit(1);
}
const { width, height } = a;
const GAP = 8, LIMIT = 8;
const side = { width: width * 3 + GAP * 2, height, pixels: Buffer.alloc((width * 3 + GAP * 2) * height * 4, 255) };
let differing = 0, largest = 0;
const rowCounts = new Array(height).fill(0);
for (let y = 0; y < height; ++y) {
  for (let x = 0; x < width; ++x) {
    const i = (y * width + x) * 4;
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.pixels[i + k] - b.pixels[i + k]));
    largest = Math.max(largest, d);
    if (d > LIMIT) {
      ++differing;
      ++rowCounts[y];
    }
    const put = (column, r, g, bl) => {
      const o = (y * side.width + column * (width + GAP) + x) * 4;
      side.pixels[o] = r;
      side.pixels[o + 1] = g;
      side.pixels[o + 2] = bl;
      side.pixels[o + 3] = 255;
    };
    put(0, a.pixels[i], a.pixels[i + 1], a.pixels[i + 2]);
    put(1, b.pixels[i], b.pixels[i + 1], b.pixels[i + 2]);
    const shown = Math.min(255, d * 8);
    put(2, shown, shown, shown);
  }
}
writePng(outFile, side);
const busiest = rowCounts.map((n, y) => [n, y]).sort((p, q) => q[0] - p[0]).slice(0, 3)
  .filter(([n]) => n > 0).map(([n, y]) => `row ${y}: ${n}`).join(', ');
console.log(`${(100 * differing / (width * height)).toFixed(2)}% of pixels differ by more than ${LIMIT}; ` +
  `largest difference ${largest}${busiest ? '; most in ' + busiest : ''}`);
