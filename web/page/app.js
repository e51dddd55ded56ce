// The page: the main window's settings and lists, "Generate Schedule!" in a worker with its
// three bars, the grid, Season and Team views, Find Best Seed on a worker per core, the
// downloads and the OOTP3 layout import. Everything runs from this one file.
'use strict';

const Defaults = {
  games: '162', seed: '5000', divGames: '18', interleagueSeries: '6', balanced: true,
  interleague: false, allStarBreak: true, stopAtFirst: false, createOOTP: false,
  leagueRules: false, exactMatchups: false, fileName: 'schedule.txt', startDate: '2001-04-01',
  lists: [['BOS', 'BAL', 'NYA', 'TAM', 'TOR'], ['CHA', 'CLE', 'DET', 'KC ', 'MIN'],
    ['ANA', 'OAK', 'SEA', 'TEX', ''], ['ATL', 'PHI', 'MON', 'NYN', 'FLA'],
    ['CHN', 'CIN', 'HOU', 'PIT', 'MIL', 'STL'], ['ARZ', 'COL', 'LA ', 'SD ', 'SF ']],
};
const ListIds = ['ALE', 'ALC', 'ALW', 'NLE', 'NLC', 'NLW'];
const StorageKey = 'calvora.settings';
const MatchupStorageKey = 'calvora.matchupTable';
const GameDayRunBar = 20;
// MLB's 2001 season by the same measures: min / median / max over its 30 teams.
const RealLeagueFigures = {
  longest_game_day_run: '16 / 20 / 20', weekend_home_games: '24 / 26 / 28',
  home_stand_games: '8 / 12 / 13', road_trip_games: '9 / 10 / 13', off_days: '19 / 20 / 21',
};
const ShownSeasons = 10;
const RankedSeasonsKept = 100;
const MostListedSeeds = 8;
const LargestSeed = 2147483647;
const NoSolution = 'Error - No Solution Found! - Try a different Rand Seed.';

const $ = (id) => document.getElementById(id);
const byteText = new TextDecoder('utf-8');

// ---- Settings ------------------------------------------------------------------------

const Fields = {
  games: 'edtNumGames', seed: 'edtSeed', divGames: 'edtAgainstDivTeam',
  interleagueSeries: 'edtInterleagueSeries', fileName: 'edtFileName', startDate: 'edtStartDate',
};
const Boxes = {
  interleague: 'chkInterleague', allStarBreak: 'chkAllStarBreak', stopAtFirst: 'chkStop',
  createOOTP: 'chkCreateOOTP', leagueRules: 'chkLeagueRules',
};

// The lists' lines as typed; a CR the clipboard brought is dropped, as a league file's is.
function listLines(text) {
  return text.split('\n').map((line) => line.replace(/\r$/, ''));
}

function readSettings() {
  const settings = {};
  for (const [key, id] of Object.entries(Fields)) settings[key] = $(id).value;
  for (const [key, id] of Object.entries(Boxes)) settings[key] = $(id).checked;
  settings.balanced = $('rbBalanced').checked;
  settings.exactMatchups = $('rbExact').checked;
  settings.lists = ListIds.map((id) => listLines($(id).value));
  return settings;
}

function writeSettings(settings) {
  for (const [key, id] of Object.entries(Fields)) $(id).value = settings[key] ?? Defaults[key];
  for (const [key, id] of Object.entries(Boxes)) $(id).checked = settings[key] ?? Defaults[key];
  const balanced = settings.balanced ?? Defaults.balanced;
  $('rbBalanced').checked = balanced;
  $('rbUnbalanced').checked = !balanced;
  const exact = settings.exactMatchups ?? Defaults.exactMatchups;
  $('rbExact').checked = exact;
  $('rbWeekly').checked = !exact;
  const lists = settings.lists ?? Defaults.lists;
  ListIds.forEach((id, i) => { $(id).value = (lists[i] ?? []).join('\n'); });
}

function storeSettings() {
  try {
    localStorage.setItem(StorageKey, JSON.stringify(readSettings()));
  } catch (error) {
    // a browser that keeps nothing for file:// pages: the settings last for the visit
  }
}

function storedSettings() {
  try {
    const stored = JSON.parse(localStorage.getItem(StorageKey) ?? 'null');
    return stored && typeof stored === 'object' ? stored : Defaults;
  } catch (error) {
    return Defaults;
  }
}

// ---- The browser's locale --------------------------------------------------------------

// The report's day names and short date in the browser's locale, as the engine's TDateLocale
// takes them: the abbreviated names of 1 to 7 April 2001, a Sunday to a Saturday, and the
// locale's short date of 2 April 2001 taken apart, its day and month two digits or one as the
// locale writes them. The year is always written whole (the report's dates span four
// centuries); en-US gives the C locale's "Mon 4/2/2001".
function browserDateLocale(locale = navigator.language) {
  const options = { timeZone: 'UTC', calendar: 'gregory', numberingSystem: 'latn' };
  const days = new Intl.DateTimeFormat(locale, { ...options, weekday: 'short' });
  const dayNames = [0, 1, 2, 3, 4, 5, 6].map((day) => days.format(Date.UTC(2001, 3, 1 + day)));
  const parts = new Intl.DateTimeFormat(locale, options).formatToParts(Date.UTC(2001, 3, 2));
  const conversion = {
    day: (value) => (value.length === 2 ? '%d' : '%-d'),
    month: (value) => (value.length === 2 ? '%m' : '%-m'),
    year: () => '%Y',
    literal: (value) => value.replaceAll('%', '%%'),
  };
  const datePattern = parts.map(({ type, value }) => conversion[type]?.(value) ?? '').join('');
  return { dayNames, datePattern };
}

// ---- Matchup table ----------------------------------------------------------------------

// The open table as {name, bytes}, its bytes a string of one character per byte, kept as
// the window keeps the name of its file.
function storedMatchupTable() {
  try {
    const stored = JSON.parse(localStorage.getItem(MatchupStorageKey) ?? 'null');
    return stored && typeof stored.name === 'string' && typeof stored.bytes === 'string' ? stored : null;
  } catch (error) {
    return null;
  }
}

function keepMatchupTable(table) {
  state.matchupTable = table;
  $('lblMatchupTable').textContent = table
    ? `Matchup table: ${table.name}` : 'The pairs\' games come from the settings.';
  try {
    if (table) localStorage.setItem(MatchupStorageKey, JSON.stringify(table));
    else localStorage.removeItem(MatchupStorageKey);
  } catch (error) {
    // kept for the visit only
  }
}

// The table as the exact matchups will use it: a line per pair, with its home games when set.
function describeTable(name, rows) {
  let text = `Exact matchups will use ${name}:\n\n`;
  for (const row of rows) {
    text += `${row.team} - ${row.opponent}: ${row.games} games`;
    if (row.home_games !== undefined) text += `, ${row.home_games} at ${row.team}`;
    text += '\n';
  }
  return text;
}

async function openMatchupTable(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const answer = await state.engine.ask('openMatchupTable', { bytes });
  if (!answer.ok) {
    await messageBox(answer.message);
    return;
  }
  let latin1 = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    latin1 += String.fromCharCode(...bytes.subarray(i, i + 8192));
  }
  keepMatchupTable({ name: file.name, bytes: latin1 });
  $('rbExact').checked = true;
  storeSettings();
  await messageBox(describeTable(file.name, answer.rows));
}

async function clearMatchupTable() {
  keepMatchupTable(null);
  await messageBox('Exact matchups will take the pairs\' games from the settings.');
}

// What a run sends the engine beyond the form: the locale's dates and, for exact matchups,
// the open table.
function runRequest(settings) {
  const request = { ...settings, dateLocale: state.dateLocale };
  if (settings.exactMatchups && state.matchupTable) request.matchupTable = state.matchupTable;
  return request;
}

// The date box may be emptied, or given a year beyond its range by typing; the run is then
// refused as the command line refuses such a --start-date.
function startDateRefusal(settings) {
  const text = settings.startDate;
  const valid = /^\d{4}-\d{2}-\d{2}$/.test(text) && text >= '1820-01-01' && text <= '2200-01-01' &&
    new Date(`${text}T00:00:00Z`).toISOString().startsWith(text);
  return valid ? null : `"${text}" is not a date YYYY-MM-DD from 1820-01-01 to 2200-01-01`;
}

// ---- Message boxes --------------------------------------------------------------------

// Resolves true for OK. With `offer`, the second button bears its text instead of Cancel,
// and the box resolves 'offer' when it is pressed.
function messageBox(text, withCancel = false, offer = null) {
  const box = $('messageBox');
  $('messageText').textContent = text;
  $('messageCancel').hidden = !withCancel && !offer;
  $('messageCancel').textContent = offer ?? 'Cancel';
  return new Promise((resolve) => {
    const close = (answer) => {
      $('messageOk').onclick = null;
      $('messageCancel').onclick = null;
      box.onclose = null;
      box.close();
      resolve(answer);
    };
    $('messageOk').onclick = () => close(true);
    $('messageCancel').onclick = () => close(offer ? 'offer' : false);
    box.onclose = () => close(false);
    box.showModal();
    $('messageOk').focus();
  });
}

// ---- Workers --------------------------------------------------------------------------

// The single file carries the worker's script inline; the hosted page names its file.
const workerUrl = $('worker-source').dataset.src ?? URL.createObjectURL(
  new Blob([$('worker-source').textContent], { type: 'text/javascript' }));

// The engine's code, compiled once for all workers: each worker is handed the compiled module
// and makes its own instance of it. The browser then compiles the code once rather than once
// a worker, and code that one worker's runs have had optimised is optimised for the others.
// The single file carries the wasm as base64; the hosted page fetches it, and the browser
// compiles it as it downloads when the server sends it as application/wasm.
const engineCode = compileEngine($('engine-code'));

function compileEngine(source) {
  if (source.dataset.src) {
    return WebAssembly.compileStreaming(fetch(source.dataset.src))
      .catch(() => fetch(source.dataset.src).then((response) => response.arrayBuffer())
        .then((bytes) => WebAssembly.compile(bytes)));
  }
  const text = atob(source.textContent.trim());
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return WebAssembly.compile(bytes);
}

// A worker with its own engine; ask() sends a request and resolves with its answer. The
// compiled code goes first, before any request.
class EngineWorker {
  constructor(onProgress) {
    this.worker = new Worker(workerUrl);
    this.started = engineCode.then((code) => this.worker.postMessage({ kind: 'code', code }));
    this.pending = new Map();
    this.nextId = 1;
    this.onProgress = onProgress;
    this.warm = false;
    this.worker.onmessage = (event) => {
      const message = event.data;
      if (message.kind === 'warm') {
        this.warm = true;
        if (this === state.engine) state.warm = true;
        return;
      }
      if (message.kind === 'progress') {
        if (this.onProgress) this.onProgress(message.what, message.value);
        return;
      }
      const resolve = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (resolve) resolve(message.answer);
    };
    this.worker.onerror = (event) => {
      console.error(event.message);
    };
  }

  ask(kind, request = {}, transfer = []) {
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.pending.set(id, resolve);
      this.started.then(() => this.worker.postMessage({ ...request, kind, id }, transfer));
    });
  }

  end() {
    this.worker.terminate();
  }
}

const state = {
  engine: null,
  dateLocale: null,  // the browser's day names and short date (browserDateLocale)
  matchupTable: null, // the open matchup table, {name, bytes}
  files: {},       // the last run's outputs as bytes
  season: null,    // the last run's season (the JSON export, parsed)
  league: null,    // league.dat and teams.dat of the imported layout
  folder: null,    // the league's folder, where the browser lets a page write it
  search: null,
  seedWorkers: [], // Find Best Seed's workers, kept between searches
};

function progressShown(what, value) {
  if (what === 'weeks') $('barWeek').max = value;
  if (what === 'attempt') {
    $('barAttempt').value = value;
    $('lblAttempt').textContent = `Attempt ${value}`;
  }
  if (what === 'week') {
    $('barWeek').value = value;
    $('lblWeek').textContent = `Week ${value}`;
  }
  if (what === 'leftovers') $('barLeftovers').value = value;
}

function setBusy(busy) {
  for (const id of ['btnGenerate', 'btnSeedSearch', 'btnLayout', 'btnReset', 'btnSearchStart',
    'btnOpenLeague', 'btnSaveLeague', 'btnOpenMatchups', 'btnClearMatchups']) {
    $(id).disabled = busy;
  }
}

// ---- Generate -------------------------------------------------------------------------

async function generate(extra = {}) {
  const settings = readSettings();
  storeSettings();
  const badDate = startDateRefusal(settings);
  if (badDate) {
    await messageBox(badDate);
    return null;
  }
  const warning = await state.engine.ask('duplicates', { settings });
  if (warning && !(await messageBox(warning, true))) return null;
  setBusy(true);
  $('progress').hidden = false;
  progressShown('attempt', 0);
  progressShown('week', 0);
  progressShown('leftovers', 0);
  const request = { ...runRequest(settings), ...extra };
  const transfer = [];
  let league;
  try {
    league = await currentLeagueFile();
  } catch (error) {
    setBusy(false);
    $('progress').hidden = true;
    await messageBox(`Cannot read "league.dat": ${error.message}`);
    return null;
  }
  if (league) {
    request.leagueFile = league.buffer;
    transfer.push(request.leagueFile);
  }
  const started = performance.now();
  const answer = await state.engine.ask('generate', { settings: request }, transfer);
  state.lastRunMs = performance.now() - started;
  setBusy(false);
  $('progress').hidden = true;
  return answer;
}

async function generateClick() {
  const answer = await generate();
  if (!answer) return;
  if (answer.status === 'search') {
    // Another seed may solve what this one did not.
    if (await messageBox(answer.message, false, 'Find Best Seed...') === 'offer') openSeedSearch();
    return;
  }
  if (answer.error || answer.status !== 'created') {
    await messageBox(answer.error ?? answer.message);
    return;
  }
  state.files = answer.files;
  state.season = JSON.parse(byteText.decode(answer.files.json));
  let status = answer.message;
  if (answer.files.schedule) {
    status += answer.files.league ? ', with schedule.dat and league.dat' : ', with schedule.dat';
    await writeIntoFolder();
  }
  $('resultStatus').textContent = status;
  showResult();
}

// league.dat as the run is to update it. From the league's folder as it is now, where the
// page may read it there: the game may have changed it since the import, and a run must not
// put back what it changed. A league.dat gone from the folder is not updated, as the command
// line leaves a missing one be. Elsewhere, the league.dat the import took.
async function currentLeagueFile() {
  if (!state.folder) return state.league?.['league.dat']?.slice() ?? null;
  try {
    const file = await (await state.folder.getFileHandle('league.dat')).getFile();
    return new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    if (error.name === 'NotFoundError') return null;
    throw error;
  }
}

// schedule.dat and league.dat straight into the league's folder, where the browser lets a
// page write a folder; elsewhere they are downloads. Both or neither, as the command line
// writes them: the browser writes each file aside and puts it in place at close(), so both
// are written before either is closed, and a failure aborts both.
async function writeIntoFolder() {
  if (!state.folder) return;
  const writables = [];
  try {
    for (const [key, name] of [['schedule', 'schedule.dat'], ['league', 'league.dat']]) {
      if (!state.files[key]) continue;
      const handle = await state.folder.getFileHandle(name, { create: true });
      const writable = await handle.createWritable();
      writables.push(writable);
      await writable.write(state.files[key]);
    }
    while (writables.length > 0) await writables.shift().close();
  } catch (error) {
    for (const writable of writables) await writable.abort().catch(() => {});
    await messageBox(`Cannot write into the league's folder: ${error.message}`);
  }
}

const DownloadNames = {
  schedule: 'schedule.dat', league: 'league.dat', csv: 'schedule.csv',
  retrosheet: 'schedule-retrosheet.txt', json: 'schedule.json', qualityJson: 'quality.json',
};

function download(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The Retrosheet file and the calendars are made when asked for, by a run of the same
// settings (the same season), as the command line makes them: a season it cannot write
// gets the command line's message.
async function exportRun(kind, name) {
  const answer = await generate({ [kind]: name });
  if (!answer) return null;
  if (answer.status !== 'created') {
    await messageBox(answer.error ?? answer.message);
    return null;
  }
  return answer.files[kind];
}

async function downloadClick(kind) {
  if (kind === 'ical') {
    await exportRun('ical', 'calendars');
    return;
  }
  if (kind === 'retrosheet') {
    const bytes = await exportRun('retrosheet', DownloadNames.retrosheet);
    if (bytes) download(bytes, DownloadNames.retrosheet);
    return;
  }
  const bytes = state.files[kind];
  if (!bytes) return;
  const reportName = $('edtFileName').value.split('/').pop() || 'schedule.txt';
  download(bytes, kind === 'report' ? reportName : DownloadNames[kind]);
}

// ---- Result views ---------------------------------------------------------------------

function cell(row, text, tag = 'td', className = '') {
  const element = document.createElement(tag);
  element.textContent = text;
  if (className) element.className = className;
  row.append(element);
  return element;
}

function showResult() {
  $('result').hidden = false;
  for (const button of $('downloads').querySelectorAll('button')) {
    const kind = button.dataset.file;
    button.hidden = kind === 'ical' || kind === 'retrosheet' ? false : !state.files[kind];
  }
  showGrid();
  showSeason();
  showTeamChoice();
}

// Each row a home team, each column a visitor; TOT holds the away and home totals.
function showGrid() {
  const season = state.season;
  const teams = season.teams;
  const count = teams.length;
  const games = Array.from({ length: count + 1 }, () => new Array(count + 1).fill(0));
  for (const day of season.days) {
    for (const game of day.games) games[game.home][game.visitor] += 1;
  }
  const table = $('grid');
  table.replaceChildren();
  const head = table.createTHead().insertRow();
  cell(head, '', 'th');
  for (const team of teams) cell(head, team.code, 'th');
  cell(head, 'TOT', 'th', 'total');
  const body = table.createTBody();
  const away = new Array(count + 1).fill(0);
  for (const home of teams) {
    const row = body.insertRow();
    cell(row, home.code, 'th');
    let total = 0;
    for (const visitor of teams) {
      const n = games[home.number][visitor.number];
      total += n;
      away[visitor.number] += n;
      cell(row, n === 0 ? '' : String(n));
    }
    cell(row, String(total), 'td', 'total');
  }
  const totals = body.insertRow();
  cell(totals, 'TOT', 'th', 'total');
  for (const team of teams) cell(totals, String(away[team.number]), 'td', 'total');
  cell(totals, '', 'td', 'total');
}

function figureTitle(name) {
  const title = name.replaceAll('_', ' ');
  return title.charAt(0).toUpperCase() + title.slice(1);
}

function medianText(median) {
  return Number.isInteger(median) ? String(median) : median.toFixed(1);
}

function showSeason() {
  const quality = state.season.quality;
  const summary = $('seasonSummary');
  summary.replaceChildren();
  const head = summary.createTHead().insertRow();
  for (const title of ['Figure', 'Min', 'Median', 'Max', 'MLB 2001 (min / median / max)']) {
    cell(head, title, 'th');
  }
  const body = summary.createTBody();
  for (const [name, figure] of Object.entries(quality.figures)) {
    const row = body.insertRow();
    cell(row, figureTitle(name)).style.textAlign = 'left';
    const over = name === 'longest_game_day_run';
    cell(row, String(figure.min), 'td', over && figure.min > GameDayRunBar ? 'over' : '');
    cell(row, medianText(figure.median), 'td', over && figure.median > GameDayRunBar ? 'over' : '');
    cell(row, String(figure.max), 'td', over && figure.max > GameDayRunBar ? 'over' : '');
    cell(row, RealLeagueFigures[name] ?? '');
  }
  showSeasonTeams(quality.per_team, 'team', 1);
}

function showSeasonTeams(teams, sortKey, direction) {
  const table = $('seasonTeams');
  table.replaceChildren();
  if (teams.length === 0) return;
  const keys = Object.keys(teams[0]);
  const head = table.createTHead().insertRow();
  for (const key of keys) {
    const th = cell(head, key === 'team' ? 'Team' : figureTitle(key), 'th');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = th.textContent;
    button.setAttribute('aria-label', `Sort by ${th.textContent}`);
    th.replaceChildren(button);
    button.onclick = () => showSeasonTeams(teams, key, key === sortKey ? -direction : 1);
  }
  const sorted = [...teams].sort((a, b) =>
    (a[sortKey] < b[sortKey] ? -1 : a[sortKey] > b[sortKey] ? 1 : 0) * direction);
  const body = table.createTBody();
  for (const team of sorted) {
    const row = body.insertRow();
    for (const key of keys) {
      const over = key === 'longest_game_day_run' && team[key] > GameDayRunBar;
      cell(row, String(team[key]), 'td', over ? 'over' : '');
    }
  }
}

function showTeamChoice() {
  const pick = $('teamPick');
  pick.replaceChildren();
  for (const team of state.season.teams) {
    const option = document.createElement('option');
    option.value = team.number;
    option.textContent = team.code;
    pick.append(option);
  }
  showTeam();
}

const MonthNames = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
  'September', 'October', 'November', 'December'];

// The team's season as month calendars: home games by opponent, away games "@ host".
function showTeam() {
  const season = state.season;
  const number = Number($('teamPick').value);
  const code = new Map(season.teams.map((team) => [team.number, team.code]));
  const days = new Map();
  for (const day of season.days) {
    for (const game of day.games) {
      if (game.home === number) days.set(day.date, { text: code.get(game.visitor), kind: 'home' });
      if (game.visitor === number) days.set(day.date, { text: `@ ${code.get(game.home)}`, kind: 'away' });
    }
  }
  for (const date of season.calendar.all_star_break) days.set(date, { text: 'All-Star', kind: 'break' });
  const first = new Date(`${season.calendar.first_day}T00:00:00Z`);
  const last = new Date(`${season.days[season.days.length - 1].date}T00:00:00Z`);
  const months = $('months');
  months.replaceChildren();
  for (let month = new Date(Date.UTC(first.getUTCFullYear(), first.getUTCMonth(), 1));
    month <= last; month = new Date(Date.UTC(month.getUTCFullYear(), month.getUTCMonth() + 1, 1))) {
    const table = document.createElement('table');
    table.className = 'month';
    table.createCaption().textContent = `${MonthNames[month.getUTCMonth()]} ${month.getUTCFullYear()}`;
    const head = table.createTHead().insertRow();
    for (const name of ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun']) cell(head, name, 'th');
    const body = table.createTBody();
    let row = body.insertRow();
    for (let blank = (month.getUTCDay() + 6) % 7; blank > 0; --blank) cell(row, '');
    for (let day = new Date(month); day.getUTCMonth() === month.getUTCMonth();
      day = new Date(day.getTime() + 86400000)) {
      if (row.cells.length === 7) row = body.insertRow();
      const date = day.toISOString().slice(0, 10);
      const entry = days.get(date);
      const td = cell(row, String(day.getUTCDate()), 'td', entry ? entry.kind : '');
      if (entry) td.append(document.createElement('br'), entry.text);
    }
    months.append(table);
  }
}

function selectTab(tab) {
  for (const id of ['tabGrid', 'tabSeason', 'tabTeam']) {
    const selected = id === tab;
    $(id).setAttribute('aria-selected', String(selected));
    $($(id).getAttribute('aria-controls')).hidden = !selected;
  }
}

// ---- OOTP3 layout ---------------------------------------------------------------------

async function importLayout(files) {
  const request = { fileName: $('edtFileName').value, files };
  const answer = await state.engine.ask('importLayout', request);
  if (answer.status !== 'ok') {
    await messageBox(answer.message);
    return false;
  }
  state.league = files;
  writeSettings({ ...readSettings(), lists: answer.lists });
  storeSettings();
  return true;
}

async function filesOf(fileList) {
  const files = {};
  for (const file of fileList) {
    const name = file.name.toLowerCase();
    if (name === 'league.dat' || name === 'teams.dat') {
      files[name] = new Uint8Array(await file.arrayBuffer());
    }
  }
  return files;
}

async function layoutClick() {
  if (!window.showDirectoryPicker) {
    $('layoutFiles').click();
    return;
  }
  let folder;
  try {
    folder = await window.showDirectoryPicker({ id: 'ootp-league', mode: 'readwrite' });
  } catch (error) {
    return; // cancelled: nothing changes
  }
  const found = [];
  for (const name of ['league.dat', 'teams.dat']) {
    try {
      found.push(await (await folder.getFileHandle(name)).getFile());
    } catch (error) {
      // missing: the import names it
    }
  }
  if (await importLayout(await filesOf(found))) state.folder = folder;
}

// ---- League files -----------------------------------------------------------------------

// "Open League File...": the six lists from a file in calvora-cli's --league format.
async function openLeagueFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const answer = await state.engine.ask('openLeagueFile', { bytes, name: file.name });
  if (!answer.ok) {
    await messageBox(answer.message);
    return;
  }
  writeSettings({ ...readSettings(), lists: answer.lists });
  storeSettings();
}

async function saveLeagueFile() {
  const answer = await state.engine.ask('saveLeagueFile', { settings: readSettings() });
  if (answer.text === undefined) {
    await messageBox(answer.message);
    return;
  }
  download(new TextEncoder().encode(answer.text), 'league.txt');
}

// ---- Find Best Seed -------------------------------------------------------------------

// "186-188", "14", "3, 9-10 and 2 more", "-2 to 0": the other seeds of a season.
function otherSeedsText(season) {
  const runs = [];
  const seeds = season.others;
  for (let first = 0; first < seeds.length;) {
    let last = first;
    while (last + 1 < seeds.length && seeds[last + 1] === seeds[last] + 1) ++last;
    const to = seeds[first] < 0 ? ' to ' : '-';
    runs.push(String(seeds[first]) + (last > first ? to + seeds[last] : ''));
    first = last + 1;
  }
  let text = runs.join(', ');
  if (season.unlisted > 0) text += ` and ${season.unlisted} more`;
  return text;
}

// A total order: the figures in turn, then the lower seed.
function ranksBefore(a, b) {
  for (let i = 0; i < 4; ++i) {
    if (a.rank[i] !== b.rank[i]) return a.rank[i] < b.rank[i];
  }
  return a.seed < b.seed;
}

// The best seasons, each once under its lowest seed, fed in seed order.
class SeasonRanking {
  constructor() {
    this.entries = [];
    this.changes = 0; // counts the changes, so that the table is redrawn only after one
  }

  add(outcome) {
    const same = this.entries.find((entry) => entry.hash === outcome.hash);
    if (same) {
      if (same.others.length < MostListedSeeds) same.others.push(outcome.seed);
      else same.unlisted += 1;
      this.changes += 1;
      return;
    }
    let place = this.entries.findIndex((entry) => ranksBefore(outcome, entry));
    if (place < 0) place = this.entries.length;
    if (place >= RankedSeasonsKept) return;
    this.changes += 1;
    this.entries.splice(place, 0, { seed: outcome.seed, rank: outcome.rank, hash: outcome.hash,
      others: [], unlisted: 0 });
    if (this.entries.length > RankedSeasonsKept) this.entries.pop();
  }
}

function searchCount() {
  const text = $('edtSeedCount').value.trim();
  return /^[0-9]+$/.test(text) ? Number(text) : NaN;
}

async function startSearch() {
  const settings = readSettings();
  storeSettings();
  const badDate = startDateRefusal(settings);
  if (badDate) {
    await messageBox(badDate);
    return;
  }
  const count = searchCount();
  const first = /^-?[0-9]+$/.test(settings.seed.trim()) ? Number(settings.seed.trim()) : NaN;
  if (!(count >= 1)) {
    await messageBox('The number of seeds to search must be at least 1.');
    return;
  }
  if (Number.isFinite(first) && first > LargestSeed - (count - 1)) {
    await messageBox(`The last seed to search, ${first} + ${count} - 1, is beyond the largest seed, ${LargestSeed}.`);
    return;
  }
  const jobs = Math.max(1, Math.min(navigator.hardwareConcurrency || 1, count));
  const search = {
    settings: runRequest(settings), first, count, next: 0, done: 0, solved: 0, waiting: new Map(),
    ranking: new SeasonRanking(), earlierSolved: false, refusal: null, checkFailure: null,
    workers: [], started: performance.now(), ended: false,
  };
  state.search = search;
  setBusy(true);
  $('btnSearchCancel').disabled = false;
  $('btnUseSeed').disabled = true;
  $('edtSeedCount').disabled = true;
  $('barSeeds').max = count;
  $('barSeeds').value = 0;
  showRanking(search, true);
  await new Promise((resolve) => {
    search.finish = resolve;
    // A finished search leaves its workers warm for the next; Cancel ends them mid-seed.
    startSeedWorkers(jobs);
    search.workers = state.seedWorkers.slice(0, jobs);
    for (const worker of search.workers) runSeeds(search, worker);
  });
}

// Each worker takes the next batch of seeds until none is left, with one more batch always
// waiting in its queue so that it never idles while the page ranks; outcomes are ranked in
// seed order. A batch is one message each way, and one reading of the settings, rather than
// one per seed; batches stay small enough for the bar to move several times a second. Near
// the end they shrink, a worker's share of what is left split in four, down to one seed, so
// that the workers finish together rather than one idling while another runs its last two
// batches.
const BatchesQueuedPerWorker = 2;
const LargestBatch = 8;
const BatchesPerWorkerLeft = 4;

function nextBatchSize(search) {
  const left = search.count - search.next;
  const share = Math.ceil(left / (search.workers.length * BatchesPerWorkerLeft));
  return Math.max(1, Math.min(LargestBatch, share, left));
}

function runSeeds(search, worker) {
  for (let i = 0; i < BatchesQueuedPerWorker; ++i) runNextBatch(search, worker);
}

async function runNextBatch(search, worker) {
  if (search.ended || search.next >= search.count || search.refusal !== null) return;
  const offset = search.next;
  const count = nextBatchSize(search);
  search.next += count;
  const outcomes = await worker.ask('rank', { settings: search.settings, first: search.first + offset, count });
  if (search.ended) return;
  outcomes.forEach((outcome, i) => search.waiting.set(offset + i, outcome));
  while (search.waiting.has(search.done)) {
    rankOutcome(search, search.waiting.get(search.done));
    search.waiting.delete(search.done);
    search.done += 1;
  }
  if (search.done === search.count || (search.refusal !== null && search.waiting.size === 0 &&
      search.done === search.next)) {
    endSearch(search, false);
    return;
  }
  scheduleRanking(search);
  runNextBatch(search, worker);
}

// The bar and the count move four times a second. The table is redrawn only when the
// ranking has changed, and at most once a second, in place: a row's cells are written only
// where they show something new. Each change costs the page a layout and a paint, and the
// page shares the cores with the workers.
const ProgressShownMs = 250;
const TableRedrawMs = 1000;

function scheduleRanking(search) {
  if (search.redraw) return;
  search.redraw = setTimeout(() => {
    search.redraw = null;
    if (!search.ended) showRanking(search);
  }, ProgressShownMs);
}

function rankOutcome(search, outcome) {
  if (!outcome.settings_ok && search.refusal === null) search.refusal = outcome.message;
  if (outcome.check_failed && search.checkFailure === null) search.checkFailure = outcome.message;
  search.earlierSolved ||= outcome.earlier_solved;
  if (outcome.hash) {
    search.solved += 1;
    search.ranking.add(outcome);
  }
}

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

function showRanking(search, always = false) {
  $('barSeeds').value = search.done;
  setText($('seedStatus'),
    `${search.done.toLocaleString('en-US')} of ${search.count.toLocaleString('en-US')} seeds searched, ${search.solved.toLocaleString('en-US')} solved`);
  const now = performance.now();
  const due = now - (search.tableDrawnAt ?? -Infinity) >= TableRedrawMs;
  if (!always && (!due || search.ranking.changes === search.tableChanges)) return;
  search.tableDrawnAt = now;
  search.tableChanges = search.ranking.changes;
  const body = $('seedTable').tBodies[0];
  const entries = search.ranking.entries;
  while (body.rows.length > entries.length) body.deleteRow(-1);
  entries.forEach((season, i) => {
    const row = body.rows[i] ?? seedRow(body);
    const seed = String(season.seed);
    if (row.dataset.seed !== seed) {
      row.dataset.seed = seed;
      row.classList.remove('selected');
    }
    const texts = [i + 1, season.seed, ...season.rank, otherSeedsText(season)];
    texts.forEach((text, column) => setText(row.cells[column], String(text)));
  });
}

// An empty row of the seed table, its cells ready for showRanking to fill.
function seedRow(body) {
  const row = body.insertRow();
  row.tabIndex = 0;
  for (let column = 0; column < 7; ++column) cell(row, '');
  row.cells[6].style.textAlign = 'left';
  row.onclick = () => selectSeedRow(row);
  row.onfocus = () => selectSeedRow(row);
  row.ondblclick = () => useSeed();
  row.onkeydown = (event) => { if (event.key === 'Enter') useSeed(); };
  return row;
}

// A worker's warming: `seeds` seeds of the settings shown, by the weekly search, whose seeds
// are quick (an exact-matchup seed warms the code in one).
function warmUp(seeds) {
  return { seeds, settings: runRequest({ ...readSettings(), exactMatchups: false }) };
}

// Find Best Seed's workers, one per core, kept between searches. Each starts its engine and
// runs seeds at once, so that the browser has compiled and optimised the engine's code by
// the time the user presses Search: on cold workers the first seeds run on the browser's
// quick first compilation while the optimised one is made on the same cores. The browser
// optimises the functions run once a seed after some sixty seeds.
const SeedWorkerWarmUp = 80;

function startSeedWorkers(count) {
  while (state.seedWorkers.length < count) {
    const worker = new EngineWorker();
    worker.ask('ready', { warm: warmUp(SeedWorkerWarmUp) });
    state.seedWorkers.push(worker);
  }
}

function openSeedSearch() {
  $('seed-search').hidden = false;
  $('edtSeedCount').focus();
  startSeedWorkers(navigator.hardwareConcurrency || 1);
}

function selectSeedRow(row) {
  for (const other of row.parentElement.rows) other.classList.remove('selected');
  row.classList.add('selected');
  $('btnUseSeed').disabled = false;
}

function useSeed() {
  const row = $('seedTable').querySelector('tr.selected');
  if (!row) return;
  $('edtSeed').value = row.dataset.seed;
  storeSettings();
}

async function endSearch(search, cancelled) {
  if (search.ended) return;
  search.ended = true;
  clearTimeout(search.redraw);
  if (cancelled) {
    for (const worker of state.seedWorkers) worker.end();
    state.seedWorkers = [];
  }
  setBusy(false);
  $('btnSearchCancel').disabled = true;
  $('edtSeedCount').disabled = false;
  showRanking(search, true);
  search.finish();
  search.elapsedMs = performance.now() - search.started;
  const seconds = (search.elapsedMs / 1000).toFixed(1);
  let status = `${$('seedStatus').textContent} in ${seconds} s`;
  if (cancelled) status = `Search stopped after ${search.done} of ${search.count} seeds. ${status}`;
  $('seedStatus').textContent = status;
  if (search.refusal !== null) {
    await messageBox(search.refusal);
  } else if (search.checkFailure !== null) {
    await messageBox(search.checkFailure);
  } else if (search.ranking.entries.length === 0 && search.done > 0) {
    await messageBox(search.earlierSolved
      ? 'Error! Please check the "Stop after first solution.." box and rerun!' : NoSolution);
  }
  const firstRow = $('seedTable').tBodies[0].rows[0];
  if (firstRow) selectSeedRow(firstRow);
}

// ---- Start ----------------------------------------------------------------------------

function connect() {
  $('btnGenerate').onclick = generateClick;
  $('btnReset').onclick = async () => {
    if (await messageBox('Put back the default team lists and settings? The lists and settings shown now are lost.', true)) {
      writeSettings(Defaults);
      keepMatchupTable(null);
      state.league = null;
      state.folder = null;
      storeSettings();
    }
  };
  $('btnLayout').onclick = layoutClick;
  $('btnOpenLeague').onclick = () => $('leagueFile').click();
  $('leagueFile').onchange = async (event) => {
    if (event.target.files[0]) await openLeagueFile(event.target.files[0]);
    event.target.value = '';
  };
  $('btnSaveLeague').onclick = saveLeagueFile;
  $('btnOpenMatchups').onclick = () => $('matchupFile').click();
  $('matchupFile').onchange = async (event) => {
    if (event.target.files[0]) await openMatchupTable(event.target.files[0]);
    event.target.value = '';
  };
  $('btnClearMatchups').onclick = clearMatchupTable;
  $('layoutFiles').onchange = async (event) => {
    await importLayout(await filesOf(event.target.files));
    event.target.value = '';
  };
  $('btnSeedSearch').onclick = openSeedSearch;
  $('btnSearchStart').onclick = startSearch;
  $('btnSearchCancel').onclick = () => { if (state.search) endSearch(state.search, true); };
  $('btnUseSeed').onclick = useSeed;
  $('btnSearchClose').onclick = () => { $('seed-search').hidden = true; };
  for (const button of $('downloads').querySelectorAll('button')) {
    button.onclick = () => downloadClick(button.dataset.file);
  }
  for (const id of ['tabGrid', 'tabSeason', 'tabTeam']) $(id).onclick = () => selectTab(id);
  $('teamPick').onchange = showTeam;
  $('settings').addEventListener('change', storeSettings);
  $('settings').addEventListener('input', storeSettings);
}

async function start() {
  writeSettings(storedSettings());
  keepMatchupTable(storedMatchupTable());
  state.dateLocale = browserDateLocale();
  connect();
  setBusy(true);
  state.engine = new EngineWorker(progressShown);
  await state.engine.ask('ready', { warm: warmUp(1) });
  setBusy(false);
  $('status-ready').textContent = 'Ready';
  state.readyAt = performance.now();
  document.body.dataset.ready = 'true';
}

// The tests and the benchmark drive the page through what a user does; they read the
// results here.
window.calvora = { state, readSettings, exportRun, browserDateLocale, Defaults };

start();
