// The page's report in the browser's locale, and its exact-matchups generator against the
// command line's: the same seasons, the same matchup tables, the same refusals.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { closeMessage, generate, launchBrowser, openPage, Root, setSettings } from './browser.mjs';

const Defaults = JSON.parse(readFileSync(join(Root, 'tests/web/default_settings.json'), 'utf8'));
const cli = process.env.CALVORA_CLI ?? join(Root, 'build/release/cli/calvora-cli');
const DefaultReport = readFileSync(join(Root, 'tests/data/default_schedule.txt')).toString('latin1');

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// Runs calvora-cli in a fresh folder holding `files`; its report (latin1) or its message.
function runCli(args, files = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'calvora-cli-'));
  for (const [name, text] of Object.entries(files)) writeFileSync(join(folder, name), text);
  try {
    execFileSync(cli, args, { cwd: folder, stdio: 'pipe' });
  } catch (error) {
    return { message: error.stderr.toString().trim() };
  }
  return { report: readFileSync(join(folder, 'schedule.txt')).toString('latin1') };
}

// Each locale with the first date of the default season as it must read there: the order of
// day, month and year is the locale's own. How the locale abbreviates a day's name, and pads
// a day or month, is the browser's to say (it follows the locale data it ships).
const Locales = [
  { locale: 'de-DE', firstDate: /^Mo\.? 0?2\.0?4\.2001 *$/ },
  { locale: 'en-GB', firstDate: /^Mon 02\/04\/2001$/ },
  { locale: 'ja-JP', firstDate: /^月 2001\/0?4\/0?2 *$/ },
];

// The C locale's report with every date field (a line's first 14 characters, in the day list
// and in the teams' lists) as the browser writes the date in `locale`: the short weekday and
// toLocaleDateString's short date, cut to 14 characters. The report's bytes are UTF-8; the
// test compares them as latin1, one character per byte.
async function reportIn(page, locale) {
  const lines = Buffer.from(DefaultReport, 'latin1').toString('utf8').split('\r\n');
  const dates = lines.map((line) => /^(?:Sun|Mon|Tue|Wed|Thu|Fri|Sat) (\d+)\/(\d+)\/(\d+)/.exec(line))
    .map((field) => (field ? [Number(field[3]), Number(field[1]), Number(field[2])] : null));
  const fields = await page.evaluate((language, days) => days.map((day) => {
    if (!day) return null;
    const date = new Date(Date.UTC(day[0], day[1] - 1, day[2]));
    const name = date.toLocaleDateString(language, { timeZone: 'UTC', weekday: 'short' });
    const short = date.toLocaleDateString(language, { timeZone: 'UTC' });
    return [...`${name} ${short}    `].slice(0, 14).join('');
  }), locale, dates);
  const written = lines.map((line, i) => (fields[i] === null ? line : fields[i] + line.slice(14)));
  return written.map((line) => Buffer.from(line, 'utf8').toString('latin1')).join('\r\n');
}

describe('the report\'s dates come from the browser\'s locale', () => {
  it('en-US writes the command line\'s "Mon 4/2/2001", byte for byte', async () => {
    const { page, errors } = await openPage(browser, { locale: 'en-US' });
    await setSettings(page, Defaults);
    assert.equal((await generate(page)).files.report, DefaultReport);
    assert.deepEqual(errors, []);
    await page.close();
  });

  for (const { locale, firstDate } of Locales) {
    it(`${locale} writes its day names in its date order`, async () => {
      const { page, errors } = await openPage(browser, { locale });
      await setSettings(page, Defaults);
      const report = (await generate(page)).files.report;
      assert.equal(report, await reportIn(page, locale));
      assert.match(Buffer.from(report.split('\r\n')[1], 'latin1').toString('utf8'), firstDate);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// The page and the command line given the same matchup table file, the page through its
// Open Matchup Table… button. Resolves with the message box's text.
async function openTable(page, folder, text) {
  writeFileSync(join(folder, 'table.csv'), text);
  await (await page.$('#matchupFile')).uploadFile(join(folder, 'table.csv'));
  await page.waitForFunction(() => document.getElementById('messageBox').open);
  const shown = await page.$eval('#messageText', (e) => e.textContent);
  await closeMessage(page);
  return shown;
}

async function clearTable(page) {
  await page.click('#btnClearMatchups');
  await page.waitForFunction(() => document.getElementById('messageBox').open);
  await closeMessage(page);
}

const FourTeams = { games: '40', lists: [['A', 'B', 'C', 'D'], [''], [''], [''], [''], ['']] };
const FourTeamLeague = '[ALE]\nA\nB\nC\nD\n';
const FourTeamTable = 'team,opponent,games,home_games\nA,B,20,\nA,C,10,\nA,D,10,\nB,C,10,\nB,D,10,\nC,D,20,10\n';

describe('exact matchups', () => {
  let page;
  let errors;
  before(async () => {
    ({ page, errors } = await openPage(browser));
  });
  after(async () => {
    await page.close();
  });

  const Runs = [
    { args: [], settings: {} },
    { args: ['--interleague', '--games', '150', '--seed', '77'],
      settings: { interleague: true, games: '150', seed: '77' } },
    { args: ['--no-all-star-break', '--seed', '3', '--start-date', '2024-03-28'],
      settings: { allStarBreak: false, seed: '3', startDate: '2024-03-28' } },
    { args: ['--unbalanced', '--seed', '12'], settings: { balanced: false, seed: '12' } },
  ];
  for (const { args, settings } of Runs) {
    it(`gives calvora-cli --exact-matchups ${args.join(' ')}`, async () => {
      const expected = runCli(['--exact-matchups', ...args]);
      await setSettings(page, { ...Defaults, ...settings, exactMatchups: true });
      const result = await generate(page);
      if (expected.message) {
        assert.equal(result.message, expected.message);
        await closeMessage(page);
      } else {
        assert.equal(result.files.report, expected.report);
      }
    });
  }

  it('shows the table it opens and runs it as --matchups does', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'calvora-table-'));
    await setSettings(page, { ...Defaults, ...FourTeams, exactMatchups: false });
    const shown = await openTable(page, folder, FourTeamTable);
    assert.equal(shown, 'Exact matchups will use table.csv:\n\nA - B: 20 games\nA - C: 10 games\n' +
      'A - D: 10 games\nB - C: 10 games\nB - D: 10 games\nC - D: 20 games, 10 at C\n');
    // Opening a table chooses the exact matchups, as the window does.
    assert.equal(await page.$eval('#rbExact', (e) => e.checked), true);
    const expected = runCli(['--league', 'league.txt', '--games', '40', '--matchups', 'table.csv'],
      { 'league.txt': FourTeamLeague, 'table.csv': FourTeamTable });
    assert.ok(expected.report);
    assert.equal((await generate(page)).files.report, expected.report);
  });

  it('searches seeds as calvora-cli --exact-matchups --search-seeds does', async () => {
    await clearTable(page);
    await setSettings(page, { ...Defaults, exactMatchups: true, seed: '40' });
    await page.click('#btnSeedSearch');
    await page.$eval('#edtSeedCount', (e) => { e.value = '12'; });
    await page.click('#btnSearchStart');
    await page.waitForFunction(() => window.calvora.state.search?.ended === true, { timeout: 300000 });
    const out = execFileSync(cli, ['--exact-matchups', '--seed', '40', '--search-seeds', '12'],
      { cwd: mkdtempSync(join(tmpdir(), 'calvora-cli-')), encoding: 'latin1' });
    const expected = out.split('\n').filter((line) => /^ +\d+ +-?\d+ /.test(line)).map((line) => {
      const fields = line.trim().split(/ +/);
      return [...fields.slice(0, 6), fields.slice(6).join(' ')];
    });
    const shown = await page.$$eval('#seedTable tbody tr', (rows) =>
      rows.slice(0, 10).map((row) => [...row.cells].map((c) => c.textContent)));
    assert.ok(expected.length > 0);
    assert.deepEqual(shown, expected);
    await page.click('#btnSearchClose');
  });

  // A table the reading refuses is refused when opened; one whose pairs do not fit the lists
  // is opened and refused by the run. Either way, the command line's words.
  const BadTables = [
    { why: 'a bad header', text: 'team,opp\nA,B,20\n', refusedAtOpen: true },
    { why: 'a short row', text: 'team,opponent,games,home_games\nA,B,20\n', refusedAtOpen: true },
    { why: 'a count that is no number', text: 'team,opponent,games\nA,B,twenty\n', refusedAtOpen: true },
    { why: 'an unknown team', text: 'team,opponent,games\nA,B,20\nA,Z,20\n', refusedAtOpen: false },
    { why: 'home games no team can have', text: 'team,opponent,games,home_games\nA,B,20,\nA,C,10,6\nA,D,10,\nB,C,10,\nB,D,10,\nC,D,20,10\n', refusedAtOpen: false },
  ];
  for (const { why, text, refusedAtOpen } of BadTables) {
    it(`refuses a table with ${why} in the command line's words`, async () => {
      const expected = runCli(['--league', 'league.txt', '--games', '40', '--matchups', 'table.csv'],
        { 'league.txt': FourTeamLeague, 'table.csv': text });
      assert.ok(expected.message);
      const folder = mkdtempSync(join(tmpdir(), 'calvora-table-'));
      await setSettings(page, { ...Defaults, ...FourTeams, exactMatchups: true });
      const shown = await openTable(page, folder, text);
      if (refusedAtOpen) {
        assert.equal(shown, expected.message);
        return;
      }
      assert.match(shown, /^Exact matchups will use table\.csv:/);
      const result = await generate(page);
      assert.equal(result.message, expected.message);
      await closeMessage(page);
    });
  }

  it('remembers the choice and the table, and Reset puts back the weekly search', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'calvora-table-'));
    await setSettings(page, { ...Defaults, ...FourTeams });
    await openTable(page, folder, FourTeamTable);
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.$eval('#rbExact', (e) => e.checked), true);
    assert.equal(await page.$eval('#lblMatchupTable', (e) => e.textContent), 'Matchup table: table.csv');
    await page.click('#btnReset');
    await page.click('#messageOk');
    assert.equal(await page.$eval('#rbWeekly', (e) => e.checked), true);
    assert.equal(await page.evaluate(() => window.calvora.state.matchupTable), null);
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.$eval('#rbWeekly', (e) => e.checked), true);
    assert.equal(await page.evaluate(() => localStorage.getItem('calvora.matchupTable')), null);
  });

  it('logs no console errors', () => {
    assert.deepEqual(errors, []);
  });
});
