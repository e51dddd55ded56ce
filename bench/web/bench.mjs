// The page's figures in headless chromium beside the native command line's: the time from
// opening the file to ready, the default season, Find Best Seed over 1,000 seeds on 2
// workers, and the file's size. On a shared machine the quickest of three tries counts, for
// the page and the command line alike, and for each of the figures. Usage: node bench/web/bench.mjs [calvora-cli]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchBrowser, openPage, generate, Root } from '../../tests/web/browser.mjs';

const cli = resolve(process.argv[2] ?? process.env.CALVORA_CLI ?? join(Root, 'build/release/cli/calvora-cli'));
const Seeds = 1000;
const Workers = 2;
const Tries = 3;

function timeCli(args) {
  const folder = mkdtempSync(join(tmpdir(), 'calvora-bench-'));
  const started = process.hrtime.bigint();
  execFileSync(cli, args, { cwd: folder, stdio: 'ignore' });
  return Number(process.hrtime.bigint() - started) / 1e6;
}

async function quickest(measure) {
  let best = Infinity;
  for (let i = 0; i < Tries; ++i) best = Math.min(best, await measure());
  return best;
}

const browser = await launchBrowser();

const readyMs = await quickest(async () => {
  const { page } = await openPage(browser);
  const ms = await page.evaluate(() => window.calvora.state.readyAt);
  await page.close();
  return ms;
});

// As a user does, who looks at the settings before pressing Generate: the page warms its
// engine meanwhile.
const { page } = await openPage(browser);
await page.evaluate(() => localStorage.clear());
await page.waitForFunction(() => window.calvora.state.warm === true, { timeout: 60000 });
const webSeasonMs = await quickest(async () => {
  await generate(page);
  return page.evaluate(() => window.calvora.state.lastRunMs);
});
const nativeSeasonMs = await quickest(() => timeCli([]));

// As many workers as the machine is told it has cores, on a fresh page each try, so that
// each try starts its workers as a user's first search does. The workers start when Find
// Best Seed opens; `warm`: Search is pressed once they are ready, as by a user who types the
// number of seeds first; otherwise at once.
async function webSearch(warm) {
  const searchPage = await browser.newPage();
  await searchPage.evaluateOnNewDocument((workers) => {
    Object.defineProperty(navigator, 'hardwareConcurrency', { get: () => workers });
  }, Workers);
  await searchPage.goto(page.url());
  await searchPage.waitForSelector('body[data-ready=true]');
  await searchPage.click('#btnSeedSearch');
  if (warm) {
    await searchPage.waitForFunction(() => window.calvora.state.seedWorkers.every((w) => w.warm),
      { timeout: 60000 });
  }
  await searchPage.$eval('#edtSeedCount', (e, n) => { e.value = String(n); }, Seeds);
  await searchPage.click('#btnSearchStart');
  await searchPage.waitForFunction(() => window.calvora.state.search?.elapsedMs !== undefined,
    { timeout: 600000, polling: 200 });
  const ms = await searchPage.evaluate(() => window.calvora.state.search.elapsedMs);
  await searchPage.close();
  return ms;
}
// The three searches take turns, so that a load that comes and goes on a shared machine
// falls on each of them alike.
let webSearchMs = Infinity;
let coldSearchMs = Infinity;
let nativeSearchMs = Infinity;
for (let i = 0; i < Tries; ++i) {
  webSearchMs = Math.min(webSearchMs, await webSearch(true));
  coldSearchMs = Math.min(coldSearchMs, await webSearch(false));
  nativeSearchMs = Math.min(nativeSearchMs,
    timeCli(['--search-seeds', String(Seeds), '--jobs', String(Workers)]));
}
await browser.close();

const size = statSync(join(Root, 'build/web/calvora.html')).size;
const ratio = (web, native) => (web / native).toFixed(2);
console.log(`ready after opening:             ${readyMs.toFixed(0)} ms (goal 1000 ms)`);
console.log(`default season:                  ${webSeasonMs.toFixed(0)} ms, native ${nativeSeasonMs.toFixed(0)} ms, ${ratio(webSeasonMs, nativeSeasonMs)}x (goal 3x)`);
console.log(`Find Best Seed ${Seeds} on ${Workers} workers: ${webSearchMs.toFixed(0)} ms, native ${nativeSearchMs.toFixed(0)} ms, ${ratio(webSearchMs, nativeSearchMs)}x (goal 1.2x)`);
console.log(`  pressed as the panel opens:    ${coldSearchMs.toFixed(0)} ms, ${ratio(coldSearchMs, nativeSearchMs)}x`);
console.log(`calvora.html:                    ${(size / 1048576).toFixed(2)} MB (goal 3 MB)`);
