// Opens build/web/calvora.html from disk in Debian's chromium, headless, and drives it as a
// user does. Shared by the tests and the benchmark.
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { resolve, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(join(root, 'web/package.json'));
const puppeteer = require('puppeteer-core');

export const Root = root;
export const PageUrl = pathToFileURL(join(root, 'build/web/calvora.html')).href;
export const HostedFolder = join(root, 'build/web/hosted');

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--lang=en-US', '--allow-file-access-from-files'],
  });
}

// A fresh page on the file (or on `url`), with every console error and page error kept in
// `errors`; with `locale`, the page sees that as the browser's language.
export async function openPage(browser, { width = 1366, height = 768, locale, url = PageUrl } = {}) {
  const page = await browser.newPage();
  if (locale) {
    await page.evaluateOnNewDocument((language) => {
      Object.defineProperty(navigator, 'language', { get: () => language });
    }, locale);
  }
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.setViewport({ width, height });
  await page.goto(url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 30000 });
  return { page, errors };
}

// Puts the settings into the form as a user would type them.
export async function setSettings(page, settings) {
  await page.evaluate((values) => {
    const current = window.calvora.readSettings();
    const merged = { ...current, ...values };
    const ids = {
      games: 'edtNumGames', seed: 'edtSeed', divGames: 'edtAgainstDivTeam',
      interleagueSeries: 'edtInterleagueSeries', fileName: 'edtFileName', startDate: 'edtStartDate',
    };
    for (const [key, id] of Object.entries(ids)) document.getElementById(id).value = merged[key];
    const boxes = {
      interleague: 'chkInterleague', allStarBreak: 'chkAllStarBreak', stopAtFirst: 'chkStop',
      createOOTP: 'chkCreateOOTP', leagueRules: 'chkLeagueRules',
    };
    for (const [key, id] of Object.entries(boxes)) document.getElementById(id).checked = merged[key];
    document.getElementById('rbBalanced').checked = merged.balanced;
    document.getElementById('rbUnbalanced').checked = !merged.balanced;
    document.getElementById('rbExact').checked = merged.exactMatchups;
    document.getElementById('rbWeekly').checked = !merged.exactMatchups;
    ['ALE', 'ALC', 'ALW', 'NLE', 'NLC', 'NLW'].forEach((id, i) => {
      document.getElementById(id).value = merged.lists[i].join('\n');
    });
  }, settings);
}

// Presses Generate and waits for the status line or a message box; returns which, with its
// text, and the run's files as latin1 strings (byte for byte).
export async function generate(page) {
  await page.evaluate(() => {
    document.getElementById('resultStatus').textContent = '';
    document.getElementById('result').hidden = true;
  });
  await page.click('#btnGenerate');
  const ended = () => page.waitForFunction(() => document.getElementById('messageBox').open ||
    document.getElementById('resultStatus').textContent !== '', { timeout: 120000 });
  await ended();
  // The warning of names on more than one line asks first, as the window does; run anyway.
  if (await page.$eval('#messageBox', (box) => box.open && !document.getElementById('messageCancel').hidden &&
    document.getElementById('messageCancel').textContent === 'Cancel')) {
    await page.click('#messageOk');
    await ended();
  }
  return page.evaluate(() => {
    const box = document.getElementById('messageBox');
    if (box.open) {
      const text = document.getElementById('messageText').textContent;
      return { message: text };
    }
    const files = {};
    for (const [kind, bytes] of Object.entries(window.calvora.state.files)) {
      if (!bytes) continue;
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) {
        text += String.fromCharCode(...bytes.subarray(i, i + 8192));
      }
      files[kind] = text;
    }
    return { status: document.getElementById('resultStatus').textContent, files };
  });
}

export async function closeMessage(page) {
  await page.click('#messageOk');
}
