// Plays the browser build in Debian's headless Chromium, as a player's
// browser would load it from a web server: every QA bot scenario of
// tests/scenarios/, a real touch on a button, and a reload in the middle of
// a blackjack hand that must come back to the same hand.
//
//   node web/test/browser_test.mjs --site=build/web/site --modules=build/web/node/node_modules
//        [--shots=DIR] [--loads=N] [--size=WxH] [--ratio=R]
//
// --shots= keeps the pictures the scenarios take (for comparing them with
// the desktop's); --loads= times that many page loads to the first frame;
// --size= is the page's size in CSS pixels (540x960, as the desktop's window)
// and --ratio= the device's pixel ratio (1; a phone's is 2 to 3); --only=
// runs only the checks whose name matches that regular expression.
// Ends with "N passed, N failed" and status 1 when anything failed.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { installable, newBuild, offline, phonePage, typedSeed } from './app_checks.mjs';
import { RELOAD_AFTER_MS, ROUNDS, reloadDuring, secondTab, storedSave } from './durable_checks.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const options = Object.fromEntries(
  process.argv.slice(2).map((a) => {
    const m = /^--([a-z]+)=(.*)$/.exec(a);
    if (!m) usage(`unknown argument ${a}`);
    return [m[1], m[2]];
  }),
);
function usage(why) {
  console.error(`browser_test: ${why}\n` +
    'usage: browser_test.mjs --site=DIR --modules=NODE_MODULES [--shots=DIR] [--loads=N] [--size=WxH] [--ratio=R] [--only=REGEX]');
  process.exit(2);
}
if (!options.site || !options.modules) usage('--site= and --modules= are needed');
const site = path.resolve(options.site);
const loads = Number(options.loads ?? 3);
const size = /^(\d+)x(\d+)$/.exec(options.size ?? '540x960');
if (!size) usage('--size= wants WIDTHxHEIGHT');
const ratio = Number(options.ratio ?? 1);
if (!(ratio > 0)) usage('--ratio= wants a number above 0');
const { chromium } = createRequire(path.resolve(options.modules) + '/')('playwright-core');

// How long a scenario may take in real time; the bot plays on game time, as
// fast as the page goes.
const SCENARIO_MS = 240_000;
const LOAD_MS = 60_000;

// ---- the site, served as the README says: web/serve.py, on this machine ----
// Resolves to { base, close } once the server names its address.
function serve(root) {
  const child = spawn('python3', [path.join(repo, 'web', 'serve.py'), root, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let said = '';
    child.on('exit', (code) => reject(new Error(`web/serve.py ended with status ${code}`)));
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const m = / at (http:\/\/[^ ]+\/)\n/.exec(said);
      if (m) resolve({ base: m[1].replace('0.0.0.0', '127.0.0.1'), close: () => child.kill() });
    });
  });
}

// Debian's Chromium, found on PATH (or named by $CHROMIUM); never a download.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  usage('no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}

// ---- one page of the game ----
// Opens the game at `query`, with `files` written into its file system
// before main() runs, and collects what it prints; `prepare` is handed the
// page before it loads (to emulate a system setting).
async function open(context, base, query, files = {}, prepare = null) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.addInitScript((files) => {
    // The first screen's READY line, and the first frame the loop then
    // draws (the task after the next animation frame's callbacks).
    const log = console.log;
    console.log = function (...args) {
      const text = String(args[0]);
      if (text.startsWith('READY ') && window.glombReadyAt === undefined) {
        window.glombReadyAt = performance.now();
        requestAnimationFrame(() => setTimeout(() => { window.glombFrameAt = performance.now(); }));
      }
      return log.apply(this, args);
    };
    window.Module = {
      preRun: [() => {
        for (const [name, text] of Object.entries(files)) window.Module.FS.writeFile(name, text);
      }],
    };
  }, files);
  await page.goto(base + query);
  return { page, lines };
}

async function exitStatus(page, ms) {
  await page.waitForFunction(() => window.Module && window.Module.exitStatus !== undefined, null,
    { timeout: ms, polling: 100 });
  return page.evaluate(() => window.Module.exitStatus);
}

function waitForLine(lines, wanted, ms) {
  const start = Date.now();
  return new Promise((resolve, reject) => {
    const look = () => {
      const hit = lines.find((l) => l.startsWith(wanted));
      if (hit) resolve(hit);
      else if (Date.now() - start > ms) reject(new Error(`no "${wanted}" within ${ms} ms`));
      else setTimeout(look, 50);
    };
    look();
  });
}

// A screen takes no taps while it fades in, for a time that depends on how
// fast the page draws: touches `at` until `wanted` is printed, a few times,
// each given long enough that a touch taken is never followed by another.
async function touchUntil({ page, lines }, at, wanted) {
  for (let i = 0; i < 6; ++i) {
    await page.touchscreen.tap(at.x, at.y);
    try {
      return await waitForLine(lines, wanted, 5_000);
    } catch (e) {
      // not taken yet: the screen was still fading in
    }
  }
  throw new Error(`"${wanted}" never came after six touches at ${at.x}, ${at.y}`);
}

async function saveDocument(page) {
  return page.evaluate(() => JSON.parse(new TextDecoder().decode(window.Module.FS.readFile('/user/save.json'))));
}

// Where the QA bot says a tap on each target lands, in page pixels.
// `how` is the verb that gets there: `screen` checks the bot starts on it,
// `open` opens it.
async function whereAre(context, base, screen, targets, how = 'screen') {
  const scenario = [`${how} ${screen}`, ...targets.map((t) => `where ${t}`), 'quit', ''].join('\n');
  const { page, lines } = await open(context, base, '?--demo=human&--bot=/where.txt', { '/where.txt': scenario });
  const status = await exitStatus(page, SCENARIO_MS);
  await page.close();
  if (status !== 0) throw new Error('locating buttons failed: ' + lines.filter((l) => l.startsWith('qa_bot')).join(' '));
  const at = {};
  for (const t of targets) {
    const line = lines.find((l) => l.startsWith(`WHERE ${t} `));
    const [x, y] = line.slice(`WHERE ${t} `.length).split(' ').map(Number);
    at[t] = { x, y };
  }
  return at;
}

// ---- the checks ----
const results = [];
async function check(name, body) {
  if (options.only && !new RegExp(options.only).test(name)) return;
  const start = Date.now();
  try {
    const note = await body();
    results.push({ name, ok: true });
    console.log(`PASS ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)${note ? ': ' + note : ''}`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

async function main() {
  const server = await serve(site);
  const base = server.base;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glomb-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: Number(size[1]), height: Number(size[2]) }, deviceScaleFactor: ratio, hasTouch: true,
  });
  try {
    const scenarios = fs.readdirSync(path.join(repo, 'tests', 'scenarios'))
      .filter((f) => f.endsWith('.txt')).sort();
    for (const file of scenarios) {
      await check(`scenario ${file}`, async () => {
        const text = fs.readFileSync(path.join(repo, 'tests', 'scenarios', file), 'utf8');
        const { page, lines } = await open(context, base, '?--demo=human&--bot=/scenario.txt',
          { '/scenario.txt': text });
        const status = await exitStatus(page, SCENARIO_MS);
        const shots = lines.filter((l) => l.startsWith('SHOT ')).map((l) => l.slice(5));
        if (options.shots) {
          fs.mkdirSync(options.shots, { recursive: true });
          for (const shot of shots) {
            const bytes = await page.evaluate((p) => Array.from(window.Module.FS.readFile(p)), shot);
            fs.writeFileSync(path.join(options.shots, path.basename(shot)), Buffer.from(bytes));
          }
        }
        await page.close();
        if (status !== 0) {
          throw new Error(`status ${status}: ` + lines.filter((l) => /qa_bot|pageerror/.test(l)).join(' | '));
        }
        return shots.length ? `${shots.length} pictures` : '';
      });
    }

    await check('the main menu offers no QUIT in a page', async () => {
      const { page, lines } = await open(context, base, '?--demo=human&--bot=/menu.txt',
        { '/menu.txt': 'screen Main\nexpect PLAY\nexpect_not QUIT\nquit\n' });
      const status = await exitStatus(page, SCENARIO_MS);
      await page.close();
      if (status !== 0) throw new Error(lines.filter((l) => l.startsWith('qa_bot')).join(' '));
    });

    await check('a first start follows the system\'s wish for less motion', async () => {
      const seen = [];
      for (const reducedMotion of ['reduce', 'no-preference']) {
        const { page, lines } = await open(context, base, '?--demo=human&--bot=/motion.txt',
          { '/motion.txt': 'screen Main\nquit\n' }, (p) => p.emulateMedia({ reducedMotion }));
        const status = await exitStatus(page, SCENARIO_MS);
        const settings = await page.evaluate(() => {
          try {
            return new TextDecoder().decode(window.Module.FS.readFile('/user/qa_settings.cfg'));
          } catch (e) {
            return '';
          }
        });
        await page.close();
        if (status !== 0) throw new Error(lines.filter((l) => l.startsWith('qa_bot')).join(' '));
        const off = /effects\s*=\s*false/.test(settings);
        if (off !== (reducedMotion === 'reduce')) {
          throw new Error(`with ${reducedMotion} the settings read: ${JSON.stringify(settings)}`);
        }
        seen.push(`${reducedMotion}: effects ${off ? 'off' : 'on'}`);
      }
      return seen.join('; ');
    });

    await check('a touch on PLAY opens the yard', async () => {
      const at = await whereAre(context, base, 'Main', ['PLAY']);
      const { page, lines } = await open(context, base, '?--screen=Main');
      await waitForLine(lines, 'READY main_menu', LOAD_MS);
      await touchUntil({ page, lines }, at.PLAY, 'READY yard');
      await page.close();
      return `tapped at ${at.PLAY.x}, ${at.PLAY.y}`;
    });

    await check('a reload in the middle of a hand comes back to the same hand', async () => {
      const at = await whereAre(context, base, 'Main', ['PLAY']);
      // A hand dealt from a fixed shuffle on the player's own save.
      const first = await open(context, base, '?--screen=Blackjack&--deal');
      await waitForLine(first.lines, 'READY blackjack', LOAD_MS);
      // The hand is on the screen once IndexedDB holds it: waited for there,
      // until every write the page made has been copied.
      await first.page.waitForFunction(() => {
        try {
          const save = JSON.parse(new TextDecoder().decode(window.Module.FS.readFile('/user/save.json')));
          return save.in_play && save.in_play.game === 'blackjack' && !window.Module.glombPersisting();
        } catch (e) {
          return false;
        }
      }, null, { timeout: LOAD_MS, polling: 20 });
      const before = JSON.parse(await storedSave(first.page));
      first.lines.length = 0;
      await first.page.goto(base + '?--screen=Main');
      await waitForLine(first.lines, 'READY main_menu', LOAD_MS);
      const reloaded = await saveDocument(first.page);
      if (JSON.stringify(reloaded.in_play) !== JSON.stringify(before.in_play)) {
        throw new Error('the open hand did not survive the reload: ' + JSON.stringify(reloaded.in_play));
      }
      // The balance PLAY starts from: the menu's, once its writes are stored.
      await first.page.waitForFunction(() => !window.Module.glombPersisting(), null, { timeout: LOAD_MS });
      const atMenu = await saveDocument(first.page);
      await touchUntil(first, at.PLAY, 'READY blackjack');
      const after = await saveDocument(first.page);
      await first.page.close();
      if (JSON.stringify(after.in_play) !== JSON.stringify(before.in_play)) {
        throw new Error('PLAY did not resume the same hand: ' + JSON.stringify(after.in_play));
      }
      if (after.glomb !== atMenu.glomb) throw new Error(`balance ${atMenu.glomb} became ${after.glomb} on the resume`);
      return `balance ${after.glomb}, hand ${JSON.stringify(after.in_play.state).slice(0, 60)}...`;
    });

    const env = { context, base, open, waitForLine, exitStatus, LOAD_MS, SCENARIO_MS };
    for (const round of ROUNDS) {
      await check(`a reload during ${round.name} keeps every result shown`, async () => {
        const seen = [];
        for (const delay of RELOAD_AFTER_MS) {
          const { seen: shown, kept } = await reloadDuring(env, round, delay);
          seen.push(`${delay} ms: ${shown ? 'shown' : 'not shown'}, ${kept ? 'kept' : 'before'}`);
        }
        return seen.join('; ');
      });
    }
    await check('a second tab of the game does not play', () => secondTab(env));
    await check('a player seed typed on the keyboard reaches the game through the page', async () => {
      const at = await whereAre(context, base, 'SettingsScreen', ['PlayerSeed'], 'open');
      return typedSeed(env, at.PlayerSeed);
    });

    await check('the page installs as an app, with the icons its manifest names', () => installable(env));
    await check('with the network off, a reload opens the menu and plays a hand', () => offline(env));
    await check('a new build replaces the old one whole after a reload, and the save stays',
      () => newBuild(env, repo, site, serve));
    await check('on a phone-sized page a swipe, a pull and a pinch move nothing', () => phonePage(env, async () => {
      const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
      const phone = await browser.newContext({
        viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
      });
      return { browser, context: phone };
    }));

    await check(`navigation to the first frame (${loads} loads)`, async () => {
      const times = [];
      for (let i = 0; i < loads; ++i) {
        const { page, lines } = await open(context, base, '?--screen=Main');
        await waitForLine(lines, 'READY main_menu', LOAD_MS);
        await page.waitForFunction(() => window.glombFrameAt !== undefined, null, { timeout: LOAD_MS });
        times.push(await page.evaluate(() => ({ ready: window.glombReadyAt, frame: window.glombFrameAt })));
        await page.close();
      }
      return times.map((t) => `READY ${Math.round(t.ready)} ms, frame ${Math.round(t.frame)} ms`).join('; ');
    });
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error('browser_test: ' + (e.stack || e));
  process.exit(1);
});
