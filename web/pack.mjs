// Packs the page into one file: the template with its style, its script and the worker
// (the engine's module followed by worker.js) written inline.
// Usage: node web/pack.mjs <calvora.js of the module> <calvora.html to write>
// With --hosted, the worker is a file of its own beside the page, named as the module is
// (the module with worker.js after it), which the page loads; the module then finds its wasm
// beside it, where the caller copies it.
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const hosted = process.argv.includes('--hosted');
const [modulePath, outputPath] = process.argv.slice(2).filter((arg) => arg !== '--hosted');
const page = join(dirname(fileURLToPath(import.meta.url)), 'page');
const read = (name) => readFileSync(join(page, name), 'utf8');
// Text inside a script element must not close it early.
const inline = (text) => text.replaceAll('</script', '<\\/script');

const worker = `${readFileSync(modulePath, 'utf8')}\n${read('worker.js')}`;
const parts = {
  '/*STYLE*/': read('style.css'),
  '/*WORKER*/': hosted ? '' : inline(worker),
  '/*APP*/': inline(read('app.js')),
};
let html = read('calvora.html');
if (hosted) {
  writeFileSync(join(dirname(outputPath), basename(modulePath)), worker);
  html = html.replace('id="worker-source">', `id="worker-source" data-src="${basename(modulePath)}">`);
}
for (const [marker, text] of Object.entries(parts)) {
  const at = html.indexOf(marker);
  html = html.slice(0, at) + text + html.slice(at + marker.length);
}
writeFileSync(outputPath, html);
