// The browser build as a phone's app: installable, playing with the network
// off, replaced whole by a new build, and a page that a finger cannot
// scroll or zoom. Every wait is for what it checks, bounded.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';

const HAND = ['screen Main', 'tap PLAY', 'screen Yard', 'tap THE PIT', 'screen Blackjack', 'seed 2',
  'tap DEAL  10', 'tap HIT', 'tap STAND', 'expect WON +10', 'quit', ''].join('\n');

// Until this origin's service worker is active and controls the page
// (a first visit's page is not controlled: it is loaded again).
async function controlled(page, base, query, waitForLine, lines, ms) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) {
    lines.length = 0;
    await page.goto(base + query);
    await waitForLine(lines, 'READY ', ms);
  }
  if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) {
    throw new Error('the service worker does not control the page after a reload');
  }
}

export async function installable(env) {
  const { context, base, open, waitForLine, LOAD_MS } = env;
  const { page, lines } = await open(context, base, '?--screen=Main');
  try {
    await waitForLine(lines, 'READY main_menu', LOAD_MS);
    await controlled(page, base, '?--screen=Main', waitForLine, lines, LOAD_MS);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) {
      throw new Error('not installable: ' + installabilityErrors.map((e) => e.errorId).join(', '));
    }
    // Each icon the manifest names loads, at the size it states.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      const seen = [];
      for (const icon of manifest.icons) {
        const response = await fetch(icon.src);
        const picture = await createImageBitmap(await response.blob());
        seen.push({ ...icon, status: response.status, type: response.headers.get('Content-Type'),
          drawn: `${picture.width}x${picture.height}` });
      }
      return { icons: seen, manifest };
    });
    for (const icon of icons.icons) {
      if (icon.status !== 200 || icon.drawn !== icon.sizes) {
        throw new Error(`icon ${icon.src}: status ${icon.status}, ${icon.drawn} for ${icon.sizes}`);
      }
    }
    const purposes = icons.icons.map((i) => `${i.sizes} ${i.purpose}`).join(', ');
    return `no installability errors; ${icons.manifest.display}, ${icons.manifest.orientation}; icons ${purposes}`;
  } finally {
    await page.close();
  }
}

export async function offline(env) {
  const { context, base, open, waitForLine, exitStatus, LOAD_MS, SCENARIO_MS } = env;
  const { page, lines } = await open(context, base, '?--screen=Main', { '/hand.txt': HAND });
  try {
    await waitForLine(lines, 'READY main_menu', LOAD_MS);
    await controlled(page, base, '?--screen=Main', waitForLine, lines, LOAD_MS);
    await context.setOffline(true);
    lines.length = 0;
    await page.goto(base + '?--demo=human&--bot=/hand.txt');
    const status = await exitStatus(page, SCENARIO_MS);
    if (status !== 0) {
      throw new Error(`offline, the hand failed (${status}): ` + lines.filter((l) => /qa_bot|pageerror/.test(l)).join(' | '));
    }
    return 'reloaded with the network off: the main menu, a blackjack hand dealt, hit, stood and won';
  } finally {
    await context.setOffline(false);
    await page.close();
  }
}

// A copy of the site on a server of its own (an origin of its own), made a
// new build by changing two of its files and running web/offline.py again.
export async function newBuild(env, repo, site, serve) {
  const { context, open, waitForLine, exitStatus, LOAD_MS, SCENARIO_MS } = env;
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'glomb-site-'));
  fs.cpSync(site, copy, { recursive: true });
  const server = await serve(copy);
  const base = server.base;
  const put = 'screen Main\nput glomb 4321\nquit\n';
  const { page, lines } = await open(context, base, '?--demo=human&--keep-save&--bot=/put.txt', { '/put.txt': put });
  const keptSave = () => page.evaluate(() => {
    try {
      return JSON.parse(new TextDecoder().decode(window.Module.FS.readFile('/user/qa_save.json'))).glomb;
    } catch (e) {
      return null;
    }
  });
  try {
    if ((await exitStatus(page, SCENARIO_MS)) !== 0) throw new Error('the first build did not play');
    await controlled(page, base, '?--demo=human&--keep-save&--screen=Main', waitForLine, lines, LOAD_MS);
    const first = await page.evaluate(() => window.glombBuild ?? 'first');
    // The new build: another page and another script, another version.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="glomb-build" content="second">\n<title>'));
    fs.appendFileSync(path.join(copy, 'glomb.js'), '\nwindow.glombBuild = "second";\n');
    const made = spawnSync('python3', [path.join(repo, 'web', 'offline.py'), copy], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error('web/offline.py failed: ' + made.stderr);
    // The next start still runs the kept build, finds the new one and says so.
    lines.length = 0;
    await page.goto(base + '?--demo=human&--keep-save&--screen=Main');
    await waitForLine(lines, 'READY main_menu', LOAD_MS);
    if ((await page.evaluate(() => window.glombBuild ?? 'first')) !== 'first') {
      throw new Error('the new build was used before the start after it was found');
    }
    try {
      // Headless Chromium starts the new worker's install up to a minute
      // after it has fetched it: the wait is the scenario's, not a load's.
      await page.waitForFunction(() => window.Module.glombUpdateReady === true, null,
        { timeout: SCENARIO_MS, polling: 100 });
    } catch (e) {
      const workers = await page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return r ? `active ${r.active?.state}, waiting ${r.waiting?.state}, installing ${r.installing?.state}` : 'none';
      });
      throw new Error(`the page never said a new version is ready (workers: ${workers}; ${lines.filter((l) => /glomb:|error/i.test(l)).join(' | ')})`);
    }
    if (!(await page.isVisible('#update'))) throw new Error('the page does not say a new version will load');
    const said = await page.textContent('#update');
    // And the start after it is the new build, whole, on the same save.
    lines.length = 0;
    await page.goto(base + '?--demo=human&--keep-save&--screen=Main');
    await waitForLine(lines, 'READY main_menu', LOAD_MS);
    const second = await page.evaluate(() => ({
      script: window.glombBuild ?? 'first',
      page: document.querySelector('meta[name="glomb-build"]')?.content ?? 'first',
    }));
    if (second.script !== 'second' || second.page !== 'second') {
      throw new Error(`after the reload the page is the ${second.page} build's, the script the ${second.script}'s`);
    }
    const caches = await page.evaluate(() => caches.keys());
    if (caches.filter((c) => c.startsWith('glomb-')).length !== 1) throw new Error('caches left: ' + caches.join(' '));
    const glomb = await keptSave();
    if (glomb !== 4321) throw new Error(`the save did not survive the update: glomb ${glomb}`);
    return `${first} build, then "${said}", then the second build whole (one cache), save kept (${glomb})`;
  } finally {
    await page.close();
    server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// A phone-sized page (412 x 915 at 2.625): a finger's swipe up, a pull
// down and a pinch move nothing but the game.
export async function phonePage(env, launchPhone) {
  const { base, LOAD_MS } = env;
  const { browser, context } = await launchPhone();
  try {
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(base + '?--screen=Main');
    await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: LOAD_MS });
    await page.evaluate(() => { window.glombStayed = true; });
    const cdp = await context.newCDPSession(page);
    for (const yDistance of [-600, 600]) {
      await cdp.send('Input.synthesizeScrollGesture',
        { x: 206, y: 450, yDistance, gestureSourceType: 'touch', speed: 2000 });
    }
    await cdp.send('Input.synthesizePinchGesture', { x: 206, y: 450, scaleFactor: 2, gestureSourceType: 'touch' });
    const after = await page.evaluate(() => ({
      scrollY: window.scrollY,
      top: document.scrollingElement.scrollTop,
      scale: window.visualViewport.scale,
      stayed: window.glombStayed === true,
      canvas: (() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return `${r.width}x${r.height}`;
      })(),
      viewport: `${window.innerWidth}x${window.innerHeight}`,
    }));
    if (after.scrollY !== 0 || after.top !== 0) throw new Error(`the page scrolled to ${after.scrollY}`);
    if (after.scale !== 1) throw new Error(`the page zoomed to ${after.scale}`);
    if (!after.stayed) throw new Error('the pull reloaded the page');
    if (after.canvas !== after.viewport) throw new Error(`the canvas is ${after.canvas} in ${after.viewport}`);
    return `no scroll, no zoom, no reload; canvas ${after.canvas} CSS px`;
  } finally {
    await browser.close();
  }
}

// The player seed typed on the keyboard into the settings' field: the page's
// hidden input takes the focus (on a phone, that brings up its keyboard)
// and what is typed there, Backspace and Enter included, reaches the game.
export async function typedSeed(env, at) {
  const { context, base, open, LOAD_MS } = env;
  const { page, lines } = await open(context, base, '?--screen=SettingsScreen');
  try {
    await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: LOAD_MS });
    const typing = () => page.evaluate(() => document.activeElement && document.activeElement.id === 'typing');
    // The overlay takes no taps while it fades in: touched until it types.
    for (let i = 0; i < 6 && !(await typing()); ++i) {
      await page.touchscreen.tap(at.x, at.y);
      try {
        await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'typing',
          null, { timeout: 3_000, polling: 50 });
      } catch (e) {
        // not typing yet: still fading in
      }
    }
    if (!(await typing())) throw new Error('a touch on the seed never gave the hidden input the focus');
    const seed = () => page.evaluate(() => {
      try {
        return JSON.parse(new TextDecoder().decode(window.Module.FS.readFile('/user/save.json'))).fair.player_seed;
      } catch (e) {
        return null;
      }
    });
    const before = await seed();
    for (let i = 0; i < 12; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type('web seed');  // a space: refused on Enter
    await page.keyboard.press('Enter');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('-rat!');
    await page.keyboard.press('Enter');
    try {
      await page.waitForFunction(() => {
        try {
          const save = JSON.parse(new TextDecoder().decode(window.Module.FS.readFile('/user/save.json')));
          return save.fair.player_seed === 'web-rat!';
        } catch (e) {
          return false;
        }
      }, null, { timeout: 10_000, polling: 50 });
    } catch (e) {
      throw new Error(`the seed is ${await seed()} (was ${before}) after typing "web seed", Enter, five Backspaces, "-rat!", Enter; ` +
        lines.filter((l) => /error/i.test(l)).join(' | '));
    }
    if (await typing()) throw new Error('the hidden input kept the focus after the seed was taken');
    return `the seed ${before} became "web-rat!", a seed with a space refused on the way`;
  } finally {
    await page.close();
  }
}
