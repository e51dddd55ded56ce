// The engine's worker: one module instance, its own in-memory file system. The page sends
// {id, kind, ...}; each answer carries the id back. Progress goes out as {kind: "progress"}.
/* global CalvoraModule */
'use strict';

const RunFolder = '/run';
const ExportFolder = '/exports';
// The open matchup table, apart from the report's folder as the exports are.
const MatchupFolder = '/matchups';
// The exports every run makes, none of which a season's contents can refuse, beside each
// other and apart from the report's folder, so that no report name the user types can take
// one of their names. The Retrosheet file and the calendars, which can be refused, are made
// by a run of their own when asked for, with the command line's message when refused.
const ExportFiles = {
  csv: 'schedule.csv',
  json: 'schedule.json',
  qualityJson: 'schedule-quality.json',
};

let modulePromise = null;

// The engine's code as the page compiled it, handed over before the first request.
let receiveCode;
const engineCode = new Promise((resolve) => {
  receiveCode = resolve;
});

// An instance of the page's compiled code, rather than the module's own fetch and compile.
function instantiateWasm(imports, receiveInstance) {
  engineCode
    .then((code) => WebAssembly.instantiate(code, imports).then((instance) => receiveInstance(instance, code)))
    .catch((error) => console.error(`the engine did not start: ${error}`));
  return {};
}

function loadModule() {
  if (!modulePromise) {
    modulePromise = CalvoraModule({ instantiateWasm }).then((module) => {
      module.FS.mkdir(RunFolder);
      module.FS.mkdir(ExportFolder);
      module.FS.mkdir(MatchupFolder);
      module.FS.chdir(RunFolder);
      return module;
    });
  }
  return modulePromise;
}

// The folder part of the report's name, as the run resolves it from /run.
function reportFolder(fileName) {
  const slash = fileName.lastIndexOf('/');
  return slash < 0 ? '' : fileName.slice(0, slash);
}

function inFolder(folder, name) {
  return folder === '' ? name : `${folder}/${name}`;
}

function makeFolders(FS, folder) {
  let path = folder.startsWith('/') ? '' : RunFolder;
  for (const part of folder.split('/').filter((p) => p !== '')) {
    path += `/${part}`;
    try {
      FS.mkdir(path);
    } catch (error) {
      // it exists already
    }
  }
}

function readIfThere(FS, path) {
  try {
    return FS.readFile(path);
  } catch (error) {
    return null;
  }
}

function removeIfThere(FS, path) {
  try {
    FS.unlink(path);
  } catch (error) {
    // nothing there
  }
}

// The settings as the engine reads them: the open matchup table ({name, bytes}, a character
// per byte) put into the file system, its path given as the command line's --matchups.
function engineSettings(FS, settings) {
  const request = { ...settings };
  delete request.matchupTable;
  delete request.leagueFile;
  if (settings.matchupTable) {
    request.matchupFile = `${MatchupFolder}/table.csv`;
    const bytes = Uint8Array.from(settings.matchupTable.bytes, (c) => c.charCodeAt(0));
    FS.writeFile(request.matchupFile, bytes);
  }
  return request;
}

function generate(module, settings) {
  const FS = module.FS;
  const folder = reportFolder(settings.fileName);
  // Each run starts from the league's own files: the last run's outputs are not kept, so
  // that no download offers a file this run did not write.
  removeIfThere(FS, settings.fileName);
  removeIfThere(FS, inFolder(folder, 'schedule.dat'));
  const league = settings.leagueFile ? new Uint8Array(settings.leagueFile) : null;
  if (league) {
    makeFolders(FS, folder);
    FS.writeFile(inFolder(folder, 'league.dat'), league);
  } else {
    removeIfThere(FS, inFolder(folder, 'league.dat'));
  }
  const exports = {};
  for (const [kind, name] of Object.entries(ExportFiles)) {
    removeIfThere(FS, `${ExportFolder}/${name}`);
    exports[kind] = `${ExportFolder}/${name}`;
  }
  for (const kind of ['ical', 'retrosheet']) {
    if (settings[kind]) exports[kind] = settings[kind];
  }
  const request = { ...engineSettings(FS, settings), exports };
  const answer = JSON.parse(
    module.generate(JSON.stringify(request), (what, value) =>
      postMessage({ kind: 'progress', what, value })
    )
  );
  answer.files = {};
  if (answer.status === 'created') {
    answer.files.report = readIfThere(FS, settings.fileName);
    if (settings.createOOTP) {
      answer.files.schedule = readIfThere(FS, inFolder(folder, 'schedule.dat'));
      if (league) {
        answer.files.league = readIfThere(FS, inFolder(folder, 'league.dat'));
      }
    }
    for (const [kind, name] of Object.entries(ExportFiles)) {
      answer.files[kind] = readIfThere(FS, `${ExportFolder}/${name}`);
    }
    if (settings.retrosheet) answer.files.retrosheet = readIfThere(FS, settings.retrosheet);
  }
  return answer;
}

function importLayout(module, request) {
  const FS = module.FS;
  const folder = reportFolder(request.fileName);
  makeFolders(FS, folder);
  for (const name of ['league.dat', 'teams.dat']) {
    const bytes = request.files[name];
    const path = inFolder(folder, name);
    if (bytes) {
      FS.writeFile(path, new Uint8Array(bytes));
    } else {
      removeIfThere(FS, path);
    }
  }
  return JSON.parse(module.importLayout(request.fileName));
}

function openMatchupTable(module, message) {
  const path = `${MatchupFolder}/opened.csv`;
  module.FS.writeFile(path, new Uint8Array(message.bytes));
  const answer = JSON.parse(module.openMatchupTable(path));
  removeIfThere(module.FS, path);
  return answer;
}

function rankSeeds(module, message) {
  const settings = engineSettings(module.FS, message.settings);
  return JSON.parse(module.rankSeeds(JSON.stringify(settings), message.first, message.count));
}

function openLeagueFile(module, message) {
  const path = '/league-file.txt';
  module.FS.writeFile(path, new Uint8Array(message.bytes));
  const answer = JSON.parse(module.openLeagueFile(path, message.name));
  removeIfThere(module.FS, path);
  return answer;
}

const handlers = {
  ready: (module) => ({ iCalendar: module.iCalendarSupported() }),
  defaults: (module) => JSON.parse(module.defaultSettings()),
  duplicates: (module, message) => module.duplicateWarning(JSON.stringify(message.settings)),
  generate: (module, message) => generate(module, message.settings),
  rank: rankSeeds,
  openMatchupTable,
  importLayout: (module, message) => importLayout(module, message),
  openLeagueFile,
  saveLeagueFile: (module, message) => JSON.parse(module.saveLeagueFile(JSON.stringify(message.settings))),
};

// The browser compiles the engine's code as it is first called, and optimises each function
// only once it has run for a while: a cold run takes several times a warm one, and the
// optimising takes the cores from the runs. Seeds of the page's settings (`warm`: how many,
// and the settings), run while the user looks at the settings, leave the code that reads the
// settings and searches optimised. They run a few at a time, so that a request waits for a
// few seeds at most, and a request to rank seeds ends them: a search then does the rest of
// the warming itself.
const WarmUpStep = 4;
const WarmUpFirstSeed = 5000;
let warmUpLeft = 0;

function warmUp(module, settingsJson, seed) {
  if (warmUpLeft <= 0) {
    postMessage({ kind: 'warm' });
    return;
  }
  const count = Math.min(WarmUpStep, warmUpLeft);
  module.rankSeeds(settingsJson, seed, count);
  warmUpLeft -= count;
  setTimeout(() => warmUp(module, settingsJson, seed + count), 0);
}

self.onmessage = async (event) => {
  const message = event.data;
  if (message.kind === 'code') {
    receiveCode(message.code);
    return;
  }
  const module = await loadModule();
  if (message.kind === 'rank') warmUpLeft = 0;
  const handler = handlers[message.kind];
  let answer;
  try {
    answer = handler ? handler(module, message) : { error: `unknown request ${message.kind}` };
  } catch (error) {
    answer = { error: String(error) };
  }
  postMessage({ kind: 'answer', id: message.id, answer });
  if (message.kind === 'ready' && message.warm) {
    warmUpLeft = message.warm.seeds;
    const settingsJson = JSON.stringify(engineSettings(module.FS, message.warm.settings));
    setTimeout(() => warmUp(module, settingsJson, WarmUpFirstSeed), 0);
  }
};
