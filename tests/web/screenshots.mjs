// Renders the page before and after a default Generate, at a laptop's 1366 x 768 and a
// phone's 390 x 844, into docs/screenshots/web-*.png. Usage: node tests/web/screenshots.mjs
import { join } from 'node:path';
import { generate, launchBrowser, openPage, Root } from './browser.mjs';

const Sizes = { desktop: { width: 1366, height: 768 }, phone: { width: 390, height: 844 } };

const browser = await launchBrowser();
for (const [name, size] of Object.entries(Sizes)) {
  const { page } = await openPage(browser, size);
  await page.evaluate(() => localStorage.clear());
  await page.screenshot({ path: join(Root, `docs/screenshots/web-${name}-before.png`) });
  await generate(page);
  await page.$eval('#result', (result) => result.scrollIntoView());
  await page.screenshot({ path: join(Root, `docs/screenshots/web-${name}-after.png`) });
  await page.close();
}
await browser.close();
