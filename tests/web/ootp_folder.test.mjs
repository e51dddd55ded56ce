// The OOTP3 export written straight back into the league's folder, through the File System
// Access API, here an in-memory folder standing in for window.showDirectoryPicker: the bytes
// calvora-cli --ootp writes, and nothing changed when the export is refused.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { closeMessage, generate, launchBrowser, openPage, Root, setSettings } from './browser.mjs';

const Defaults = JSON.parse(readFileSync(join(Root, 'tests/web/default_settings.json'), 'utf8'));
const cli = process.env.CALVORA_CLI ?? join(Root, 'build/release/cli/calvora-cli');

// An OOTP3 league of the default 30 teams: league.dat's first record names each division's
// teams by number, teams.dat holds a 3000-byte record per team with its abbreviation at byte
// 300. league.dat has a second record, which an export must keep as it is.
function leagueFolder() {
  const league = Buffer.alloc(2 * 1048);
  const teams = Buffer.alloc(31 * 3000);
  let number = 0;
  [650, 660, 670, 824, 834, 844].forEach((at, division) => {
    Defaults.lists[division].filter((code) => code !== '').forEach((code, i) => {
      number += 1;
      league[at + i] = number;
      teams.write(code, number * 3000 + 300, 'latin1');
    });
  });
  league.fill(0x5a, 1048);
  return { 'league.dat': league, 'teams.dat': teams };
}

// calvora-cli --ootp in a folder holding `league`: its schedule.dat and league.dat.
function cliExport(league) {
  const folder = mkdtempSync(join(tmpdir(), 'calvora-cli-'));
  writeFileSync(join(folder, 'league.dat'), league);
  execFileSync(cli, ['--ootp'], { cwd: folder, stdio: 'pipe' });
  return {
    'schedule.dat': readFileSync(join(folder, 'schedule.dat')),
    'league.dat': readFileSync(join(folder, 'league.dat')),
  };
}

// Puts an in-memory folder of `files` behind window.showDirectoryPicker. As the browser's own
// handles do, a writable collects what is written and replaces the file only at close();
// `failing` names a file whose createWritable() fails.
async function stubFolder(page, files, failing = null) {
  const plain = Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, [...bytes]]));
  await page.evaluate((contents, failingName) => {
    const folder = new Map(Object.entries(contents).map(([name, bytes]) => [name, new Uint8Array(bytes)]));
    const fileHandle = (name) => ({
      kind: 'file',
      name,
      getFile: async () => new File([folder.get(name)], name),
      createWritable: async () => {
        if (name === failingName) throw new DOMException('the disk is full', 'QuotaExceededError');
        let parts = [];
        return {
          write: async (data) => { parts.push(new Uint8Array(await new Blob([data]).arrayBuffer())); },
          close: async () => { folder.set(name, new Uint8Array(await new Blob(parts).arrayBuffer())); },
          abort: async () => { parts = []; },
        };
      },
    });
    const directory = {
      kind: 'directory',
      name: 'league',
      getFileHandle: async (name, { create = false } = {}) => {
        if (!folder.has(name)) {
          if (!create) throw new DOMException(`${name} is not in the folder`, 'NotFoundError');
          folder.set(name, new Uint8Array());
        }
        return fileHandle(name);
      },
    };
    window.testFolder = folder;
    window.showDirectoryPicker = async () => directory;
  }, plain, failing);
}

async function folderFiles(page) {
  const files = await page.evaluate(() =>
    Object.fromEntries([...window.testFolder].map(([name, bytes]) => [name, [...bytes]])));
  return Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes)]));
}

// The folder as the game may leave it between the import and a run.
async function putInFolder(page, name, bytes) {
  await page.evaluate((file, data) => { window.testFolder.set(file, new Uint8Array(data)); }, name, [...bytes]);
}

// Picks the stubbed folder with Get OOTP League Layout and waits for its lists.
async function importFolder(page) {
  await page.evaluate(() => { window.calvora.state.folder = null; });
  await page.click('#btnLayout');
  await page.waitForFunction(() => window.calvora.state.folder !== null);
}

describe('the OOTP3 export into the league\'s folder', () => {
  let browser;
  let page;
  let errors;
  before(async () => {
    browser = await launchBrowser();
    ({ page, errors } = await openPage(browser));
  });
  after(async () => {
    await browser?.close();
  });

  it('writes calvora-cli --ootp\'s schedule.dat and league.dat, from league.dat as it is now', async () => {
    const league = leagueFolder();
    await stubFolder(page, league);
    await setSettings(page, { ...Defaults, lists: [[''], [''], [''], [''], [''], ['']] });
    await importFolder(page);
    assert.deepEqual(await page.evaluate(() => window.calvora.readSettings().lists),
      Defaults.lists.map((list) => list.filter((code) => code !== '')));
    // The game changes league.dat after the import: the run updates the file as it is now.
    const changed = Buffer.from(league['league.dat']);
    changed[1500] = 0x33;
    await putInFolder(page, 'league.dat', changed);
    await setSettings(page, { ...Defaults, createOOTP: true });
    const result = await generate(page);
    assert.equal(result.status, 'schedule.txt file created, with schedule.dat and league.dat');
    const written = await folderFiles(page);
    const expected = cliExport(changed);
    assert.ok(written['schedule.dat'].equals(expected['schedule.dat']));
    assert.ok(written['league.dat'].equals(expected['league.dat']));
    assert.ok(written['teams.dat'].equals(league['teams.dat']));
  });

  it('leaves the folder as it was when the export is refused', async () => {
    await stubFolder(page, leagueFolder());
    await importFolder(page);
    const short = Buffer.alloc(100, 7);
    await putInFolder(page, 'league.dat', short);
    await putInFolder(page, 'schedule.dat', Buffer.from('the last season'));
    const before = await folderFiles(page);
    let cliMessage = '';
    try {
      cliExport(short);
    } catch (error) {
      cliMessage = error.stderr.toString().trim();
    }
    await setSettings(page, { ...Defaults, createOOTP: true });
    const result = await generate(page);
    assert.equal(result.message, cliMessage);
    await closeMessage(page);
    assert.deepEqual(await folderFiles(page), before);
  });

  it('writes neither file when the folder takes only one', async () => {
    await stubFolder(page, leagueFolder(), 'league.dat');
    await importFolder(page);
    await putInFolder(page, 'schedule.dat', Buffer.from('the last season'));
    const before = await folderFiles(page);
    await setSettings(page, { ...Defaults, createOOTP: true });
    await page.evaluate(() => { document.getElementById('resultStatus').textContent = ''; });
    await page.click('#btnGenerate');
    await page.waitForFunction(() => document.getElementById('messageBox').open, { timeout: 120000 });
    assert.equal(await page.$eval('#messageText', (e) => e.textContent),
      'Cannot write into the league\'s folder: the disk is full');
    await closeMessage(page);
    assert.deepEqual(await folderFiles(page), before);
  });

  it('logs no console errors', () => {
    assert.deepEqual(errors, []);
  });
});
