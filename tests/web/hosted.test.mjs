// The hosted page (build/web/hosted: index.html, calvora.js, calvora.wasm) served over HTTP by
// a small server, as a web host serves it: the default run's report is the command line's.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { generate, HostedFolder, launchBrowser, openPage, Root, setSettings } from './browser.mjs';

const Defaults = JSON.parse(readFileSync(join(Root, 'tests/web/default_settings.json'), 'utf8'));
const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the hosted folder's files, with the types a host gives them (the browser compiles
// the wasm as it downloads only when it comes as application/wasm).
function serveHosted() {
  const served = [];
  const server = createServer(async (request, response) => {
    const name = normalize(new URL(request.url, 'http://host').pathname).replace(/^\/+$/, '/index.html');
    served.push(name);
    try {
      const body = await readFile(join(HostedFolder, name));
      response.writeHead(200, { 'Content-Type': Types[extname(name)] ?? 'application/octet-stream' });
      response.end(body);
    } catch (error) {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, served }));
  });
}

describe('the hosted page', () => {
  let browser;
  let hosted;
  before(async () => {
    browser = await launchBrowser();
    hosted = await serveHosted();
  });
  after(async () => {
    await browser?.close();
    hosted?.server.close();
  });

  it('runs the default season from its three files', async () => {
    const url = `http://127.0.0.1:${hosted.server.address().port}/`;
    const { page, errors } = await openPage(browser, { url });
    await setSettings(page, Defaults);
    const result = await generate(page);
    assert.equal(result.files.report,
      readFileSync(join(Root, 'tests/data/default_schedule.txt')).toString('latin1'));
    for (const name of ['/index.html', '/calvora.js', '/calvora.wasm']) assert.ok(hosted.served.includes(name), name);
    assert.deepEqual(errors, []);
  });
});
