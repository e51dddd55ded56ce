// Packs the page into one file: the template with its style, its script, the worker (the
// engine's module followed by worker.js) and the engine's wasm, as base64, written inline.
// Usage: node web/pack.mjs <calvora.js of the module> <calvora.html to write>
// With --hosted, the worker is a file of its own beside the page, named as the module is
// (the module with worker.js after it), which the page loads, and the page fetches the wasm
// (calvora.wasm) from beside it, where the caller copies it.
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const hosted = process.argv.includes('--hosted');
const [modulePath, outputPath] = process.argv.slice(2).filter((arg) => arg !== '--hosted');
const page = join(dirname(fileURLToPath(import.meta.url)), 'page');
const read = (name) => readFileSync(join(page, name), 'utf8');
// Text inside a script element must not close it early.
const inline = (text) => text.replaceAll('</script', '<\\/script');
const wasmPath = modulePath.replace(/\.js$/, '.wasm');

const worker = `${readFileSync(modulePath, 'utf8')}\n${read('worker.js')}`;
const parts = {
  '/*STYLE*/': read('style.css'),
  '/*WORKER*/': hosted ? '' : inline(worker),
  '/*WASM*/': hosted ? '' : readFileSync(wasmPath).toString('base64'),
  '/*APP*/': inline(read('app.js')),
};
let html = read('calvora.html');
if (hosted) {
  writeFileSync(join(dirname(outputPath), basename(modulePath)), worker);
  html = html.replace('id="worker-source">', `id="worker-source" data-src="${basename(modulePath)}">`);
  html = html.replace('id="engine-code">', `id="engine-code" data-src="${basename(wasmPath)}">`);
}
// One pass over the template, so that no text put in is searched for the markers.
html = html.replace(/\/\*(STYLE|WORKER|WASM|APP)\*\//g, (marker) => parts[marker]);
writeFileSync(outputPath, html);
