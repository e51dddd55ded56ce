// The page in headless chromium, opened from disk: its files against the command line's,
// its messages, the OOTP3 import, Find Best Seed and Cancel, and a clean console.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { closeMessage, generate, launchBrowser, openPage, Root, setSettings } from './browser.mjs';
import { pinnedRows, rowSettings } from './pinned_rows.mjs';

const sha256 = (latin1) => createHash('sha256').update(Buffer.from(latin1, 'latin1')).digest('hex');
const Defaults = JSON.parse(readFileSync(join(Root, 'tests/web/default_settings.json'), 'utf8'));
const cli = process.env.CALVORA_CLI ?? join(Root, 'build/release/cli/calvora-cli');

let browser;
let page;
let errors;

// A league.dat beside the report, as the pinned rows that have one put it there.
async function putLeagueFile(name) {
  const bytes = name ? [...readFileSync(join(Root, 'tests/data/settings_table', name))] : null;
  await page.evaluate((data) => {
    window.calvora.state.league = data ? { 'league.dat': new Uint8Array(data) } : null;
  }, bytes);
}

async function runRow(row) {
  const settings = rowSettings(row);
  await setSettings(page, { ...settings, lists: settings.lists ?? Defaults.lists });
  await putLeagueFile(row.league_dat);
  return generate(page);
}

before(async () => {
  browser = await launchBrowser();
  ({ page, errors } = await openPage(browser));
});

after(async () => {
  await browser?.close();
});

describe('the page runs the command line\'s season', () => {
  it('writes the default report byte for byte', async () => {
    await setSettings(page, Defaults);
    const result = await generate(page);
    assert.equal(result.status, 'schedule.txt file created');
    assert.equal(result.files.report,
      readFileSync(join(Root, 'tests/data/default_schedule.txt')).toString('latin1'));
  });

  it('keeps the league rules as calvora-cli --league-rules does', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'calvora-cli-'));
    execFileSync(cli, ['--league-rules', '--interleague', '--seed', '77'], { cwd: folder });
    await setSettings(page, { ...Defaults, leagueRules: true, interleague: true, seed: '77' });
    const result = await generate(page);
    assert.equal(result.files.report, readFileSync(join(folder, 'schedule.txt')).toString('latin1'));
  });

  // Every season's file the command line wrote for the row, by its hash: the report and, with
  // --ootp, schedule.dat and league.dat.
  const solved = pinnedRows().filter((row) => row.exit === 0 && rowSettings(row) !== null);
  const chosen = [
    ...solved.filter((row) => !row.args.includes('--ootp')).slice(0, 16),
    ...solved.filter((row) => row.args.includes('--ootp') && !row.league_dat).slice(0, 3),
    ...solved.filter((row) => row.args.includes('--ootp') && row.league_dat).slice(0, 3),
  ];
  for (const row of chosen) {
    it(`row ${row.id}: ${row.args.join(' ')}`, async () => {
      const result = await runRow(row);
      assert.equal(result.message, undefined);
      // The status line names the report as the command line does, then the OOTP3 files.
      assert.ok(result.status.startsWith(row.out.trim()), result.status);
      const output = rowSettings(row).fileName;
      const folder = output.includes('/') ? output.slice(0, output.lastIndexOf('/') + 1) : '';
      const written = { [output]: result.files.report };
      if (result.files.schedule) written[`${folder}schedule.dat`] = result.files.schedule;
      if (result.files.league) written[`${folder}league.dat`] = result.files.league;
      const hashes = Object.fromEntries(Object.entries(written).map(([n, b]) => [n, sha256(b)]));
      assert.deepEqual(hashes, row.files);
    });
  }
});

describe('the settings checks give the command line\'s messages', () => {
  const refused = new Map();
  for (const row of pinnedRows()) {
    if (row.exit === 1 && rowSettings(row) !== null && !refused.has(row.err)) refused.set(row.err, row);
  }
  it('covers every message of the table', () => assert.ok(refused.size >= 10));
  for (const [message, row] of refused) {
    it(message.trim(), async () => {
      const result = await runRow(row);
      assert.equal(result.message, message.trim());
      await closeMessage(page);
    });
  }
});

describe('the start date', () => {
  for (const date of ['', '1819-12-31', '2200-01-02']) {
    it(`refuses "${date}" as the command line refuses it`, async () => {
      await setSettings(page, { ...Defaults, startDate: date });
      const result = await generate(page);
      assert.equal(result.message,
        `"${date}" is not a date YYYY-MM-DD from 1820-01-01 to 2200-01-01`);
      await closeMessage(page);
    });
  }
});

describe('files', () => {
  it('gives the command line\'s CSV, Retrosheet, JSON and quality JSON', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'calvora-cli-'));
    execFileSync(cli, ['--interleague', '--csv', 'schedule.csv', '--retrosheet', 'retro.txt',
      '--json', 'schedule.json', '--quality-json', 'quality.json'], { cwd: folder });
    await setSettings(page, { ...Defaults, interleague: true });
    const result = await generate(page);
    const expected = (name) => readFileSync(join(folder, name)).toString('latin1');
    assert.equal(result.files.csv, expected('schedule.csv'));
    assert.equal(result.files.json, expected('schedule.json'));
    assert.equal(result.files.qualityJson, expected('quality.json'));
    // The Retrosheet file is made when its download is asked for.
    const retrosheet = await page.evaluate(async () => {
      const bytes = await window.calvora.exportRun('retrosheet', 'schedule-retrosheet.txt');
      return Array.from(bytes, (byte) => String.fromCharCode(byte)).join('');
    });
    assert.equal(retrosheet, expected('retro.txt'));
  });

  it('refuses iCalendar with the command line\'s message', async () => {
    await setSettings(page, Defaults);
    await generate(page);
    await page.click('button[data-file=ical]');
    await page.waitForFunction(() => document.getElementById('messageBox').open);
    const message = await page.$eval('#messageText', (e) => e.textContent);
    assert.equal(message,
      'Cannot write "calendars": this build of Calvora cannot write iCalendar files');
    await closeMessage(page);
  });

  it('imports the lists of an OOTP3 league folder', async () => {
    // league.dat's first record names each division's teams by number; teams.dat holds a
    // 3000-byte record per team with its abbreviation at byte 300.
    const league = Buffer.alloc(1048);
    const divisions = [[1, 2], [3, 4], [5, 6], [7, 8], [9, 10], [11, 12]];
    [650, 660, 670, 824, 834, 844].forEach((at, d) => divisions[d].forEach((t, i) => { league[at + i] = t; }));
    const teams = Buffer.alloc(13 * 3000);
    for (let team = 1; team <= 12; ++team) teams.write(`T${team}`, team * 3000 + 300, 'latin1');
    teams.write('KC ', 3 * 3000 + 300, 'latin1');
    teams.write('Q\xc9\0', 4 * 3000 + 300, 'latin1');
    const folder = mkdtempSync(join(tmpdir(), 'calvora-ootp-'));
    writeFileSync(join(folder, 'league.dat'), league);
    writeFileSync(join(folder, 'teams.dat'), teams);
    const input = await page.$('#layoutFiles');
    await input.uploadFile(join(folder, 'league.dat'), join(folder, 'teams.dat'));
    await page.waitForFunction(() => document.getElementById('ALE').value.startsWith('T1'));
    const lists = await page.evaluate(() => window.calvora.readSettings().lists);
    assert.deepEqual(lists, [['T1', 'T2'], ['KC ', 'Q\u00c9'], ['T5', 'T6'], ['T7', 'T8'],
      ['T9', 'T10'], ['T11', 'T12']]);
  });

  it('opens a league file, and refuses a bad one with the command line\'s message', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'calvora-league-'));
    writeFileSync(join(folder, 'league.txt'), '[NLW]\r\nSEA\r\n[ALE]\nBOS\nNYA\n');
    await (await page.$('#leagueFile')).uploadFile(join(folder, 'league.txt'));
    await page.waitForFunction(() => document.getElementById('NLW').value === 'SEA');
    assert.deepEqual(await page.evaluate(() => window.calvora.readSettings().lists),
      [['BOS', 'NYA'], [''], [''], [''], [''], ['SEA']]);

    writeFileSync(join(folder, 'league.txt'), '[ALE]\nBOS\n[XYZ]\nNYA\n');
    let cliMessage = '';
    try {
      execFileSync(cli, ['--league', 'league.txt'], { cwd: folder, stdio: 'pipe' });
    } catch (error) {
      cliMessage = error.stderr.toString().trim();
    }
    await (await page.$('#leagueFile')).uploadFile(join(folder, 'league.txt'));
    await page.waitForFunction(() => document.getElementById('messageBox').open);
    assert.equal(await page.$eval('#messageText', (e) => e.textContent), cliMessage);
    await closeMessage(page);
  });

  it('names a missing teams.dat as the window does', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'calvora-ootp-'));
    writeFileSync(join(folder, 'league.dat'), Buffer.alloc(1048));
    await (await page.$('#layoutFiles')).uploadFile(join(folder, 'league.dat'));
    await page.waitForFunction(() => document.getElementById('messageBox').open);
    assert.equal(await page.$eval('#messageText', (e) => e.textContent), 'teams.dat does not exist! ');
    await closeMessage(page);
  });
});

// The rows of the ranking as the page shows them, in the command line's columns.
async function shownRanking() {
  return page.$$eval('#seedTable tbody tr', (rows) =>
    rows.slice(0, 10).map((row) => [...row.cells].map((c) => c.textContent)));
}

function cliRanking(args) {
  const out = execFileSync(cli, args, { cwd: mkdtempSync(join(tmpdir(), 'calvora-cli-')), encoding: 'latin1' });
  const rows = out.split('\n').filter((line) => /^ +\d+ +-?\d+ /.test(line));
  return rows.map((line) => {
    const fields = line.trim().split(/ +/);
    return [...fields.slice(0, 6), fields.slice(6).join(' ')];
  });
}

describe('Find Best Seed', () => {
  it('is offered when Generate finds no season', async () => {
    const row = pinnedRows().find((r) => r.exit === 3 && rowSettings(r) !== null);
    const result = await runRow(row);
    // The pinned failure, which now goes on to name the settings that give the plan room.
    assert.ok(result.message.startsWith(row.err.trim()), result.message);
    assert.equal(await page.$eval('#messageCancel', (e) => e.textContent), 'Find Best Seed...');
    await page.click('#messageCancel');
    assert.equal(await page.$eval('#seed-search', (e) => e.hidden), false);
    await page.click('#btnSearchClose');
  });

  it('ranks as calvora-cli --search-seeds does', async () => {
    await page.evaluate(() => { localStorage.clear(); });
    await setSettings(page, { ...Defaults, interleague: true, seed: '1' });
    await page.click('#btnSeedSearch');
    await page.$eval('#edtSeedCount', (e) => { e.value = '60'; });
    await page.click('#btnSearchStart');
    await page.waitForFunction(() => !document.getElementById('btnSearchStart').disabled, { timeout: 300000 });
    const expected = cliRanking(['--interleague', '--seed', '1', '--search-seeds', '60', '--jobs', '2']);
    assert.ok(expected.length > 0);
    assert.deepEqual(await shownRanking(), expected);
  });

  it('stops at Cancel and keeps the seeds done', async () => {
    await page.$eval('#edtSeedCount', (e) => { e.value = '100000'; });
    await page.click('#btnSearchStart');
    await page.waitForFunction(() => Number(document.getElementById('barSeeds').value) >= 5);
    await page.click('#btnSearchCancel');
    const status = await page.$eval('#seedStatus', (e) => e.textContent);
    assert.match(status, /^Search stopped after \d+ of 100000 seeds\./);
    assert.equal(await page.$eval('#btnSearchStart', (e) => e.disabled), false);
    assert.ok((await shownRanking()).length > 0);
  });
});

describe('the page', () => {
  it('keeps the settings and Reset puts the defaults back', async () => {
    await setSettings(page, { ...Defaults, games: '154', seed: '77' });
    await page.evaluate(() => document.getElementById('settings').dispatchEvent(new Event('change')));
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.$eval('#edtNumGames', (e) => e.value), '154');
    await page.click('#btnReset');
    await page.click('#messageOk');
    const settings = await page.evaluate(() => window.calvora.readSettings());
    assert.deepEqual(settings, Defaults);
  });

  it('shows the engine\'s own defaults', async () => {
    const engine = await page.evaluate(() => window.calvora.state.engine.ask('defaults'));
    const shown = await page.evaluate(() => window.calvora.readSettings());
    assert.deepEqual({ ...shown, lists: shown.lists }, engine);
  });

  it('names every control and presses the focused button on Enter', async () => {
    const unnamed = await page.$$eval('input, textarea, select, button', (controls) =>
      controls.filter((c) => c.labels?.length === 0 && !c.getAttribute('aria-label') &&
        c.textContent.trim() === '').map((c) => c.id || c.outerHTML));
    assert.deepEqual(unnamed, []);
    await page.evaluate(() => { document.getElementById('resultStatus').textContent = ''; });
    await page.focus('#btnGenerate');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('resultStatus').textContent !== '');
    assert.equal(await page.$eval('#resultStatus', (e) => e.textContent), 'schedule.txt file created');
  });

  it('logs no console errors', () => {
    assert.deepEqual(errors, []);
  });
});
