// The pinned table of command lines (tests/data/settings_table.json) as the page's settings.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Root } from './browser.mjs';

export function pinnedRows() {
  return JSON.parse(readFileSync(join(Root, 'tests/data/settings_table.json'), 'utf8')).rows;
}

const Lists = ['ALE', 'ALC', 'ALW', 'NLE', 'NLC', 'NLW'];

// A --league file's lists; null when its bytes are not UTF-8, which a page's text cannot hold.
function leagueLists(text) {
  const bytes = Buffer.from(text, 'latin1');
  const decoded = bytes.toString('utf8');
  if (!Buffer.from(decoded, 'utf8').equals(bytes)) return null;
  const lists = Lists.map(() => []);
  let current = null;
  const lines = decoded.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  for (const line of lines) {
    const header = /^\[(ALE|ALC|ALW|NLE|NLC|NLW)\]\r?$/.exec(line);
    if (header) current = lists[Lists.indexOf(header[1])];
    else if (current === null) return null; // refused before the lists are read
    else current.push(line.replace(/\r$/, ''));
  }
  return lists;
}

// The page's settings for a row's arguments, or null when the page has no way to say them.
export function rowSettings(row) {
  const settings = {
    games: '162', seed: '5000', divGames: '18', interleagueSeries: '6', balanced: true,
    interleague: false, allStarBreak: true, stopAtFirst: false, createOOTP: false,
    leagueRules: false, exactMatchups: false, fileName: 'schedule.txt', startDate: '2001-04-01',
  };
  const values = {
    '--games': 'games', '--seed': 'seed', '--div-games': 'divGames',
    '--interleague-series': 'interleagueSeries', '--output': 'fileName', '--start-date': 'startDate',
  };
  const flags = {
    '--unbalanced': ['balanced', false], '--interleague': ['interleague', true],
    '--no-all-star-break': ['allStarBreak', false], '--stop-first': ['stopAtFirst', true],
    '--ootp': ['createOOTP', true], '--league-rules': ['leagueRules', true], '--grid': null,
  };
  const args = row.args;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] in values) settings[values[args[i]]] = args[++i];
    else if (args[i] === '--league') ++i;
    else if (args[i] in flags) {
      if (flags[args[i]]) settings[flags[args[i]][0]] = flags[args[i]][1];
    } else return null;
  }
  settings.lists = row.league === undefined ? null : leagueLists(row.league);
  if (row.league !== undefined && settings.lists === null) return null;
  // The window refuses a name with a control character before it runs (a tab the --league
  // file keeps at a line's end): such a row is not the window's.
  if (settings.lists?.some((list) => list.some((line) => /[\x00-\x1f\x7f]/.test(line)))) return null;
  return settings;
}
