// Packs the page into one file: the template with its style, its script and the worker
// (the engine's module followed by worker.js) written inline.
// Usage: node web/pack.mjs <calvora.js of the module> <calvora.html to write>
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [modulePath, outputPath] = process.argv.slice(2);
const page = join(dirname(fileURLToPath(import.meta.url)), 'page');
const read = (name) => readFileSync(join(page, name), 'utf8');
// Text inside a script element must not close it early.
const inline = (text) => text.replaceAll('</script', '<\\/script');

const parts = {
  '/*STYLE*/': read('style.css'),
  '/*WORKER*/': inline(`${readFileSync(modulePath, 'utf8')}\n${read('worker.js')}`),
  '/*APP*/': inline(read('app.js')),
};
let html = read('calvora.html');
for (const [marker, text] of Object.entries(parts)) {
  const at = html.indexOf(marker);
  html = html.slice(0, at) + text + html.slice(at + marker.length);
}
writeFileSync(outputPath, html);
