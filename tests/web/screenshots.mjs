// Screenshots of the page as a rider sees it, to look at by hand: a phone
// upright (360 px) and a desktop (1280 px), in Chromium and Firefox, with
// the example and with three set-ups compared (a file with a hub among
// them). Not part of the test command.
//
//   node screenshots.mjs PAGE FOLDER
import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { BROWSERS, launch, openPage } from "./browsers.mjs";

const [page, folder] = process.argv.slice(2);
if (!page || !folder) {
  console.error("usage: node screenshots.mjs PAGE FOLDER");
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
mkdirSync(folder, { recursive: true });

for (const name of BROWSERS) {
  const browser = await launch(name);
  try {
    for (const width of [360, 1280]) {
      const tab = await openPage(browser, pathToFileURL(resolve(page)).href);
      await tab.setViewport({ width, height: width === 360 ? 740 : 900 });
      await tab.screenshot({ path: join(folder, `${name}-${width}-start.png`) });
      await tab.screenshot({ path: join(folder, `${name}-${width}-full.png`), fullPage: true });
      for (const file of ["reiserad-rohloff.zpf", "tour.zpf"]) {
        await tab.evaluate(() => { document.getElementById("file-input").dataset.replace = "0"; });
        await tab.$("#file-input").then((i) => i.uploadFile(join(here, "fixtures", file)));
        await tab.waitForFunction((f) => document.getElementById("status").textContent.endsWith(f), {}, file);
      }
      await tab.focus("#f-sprockets");
      await tab.keyboard.type("x");
      // The chart and the sequences are laid out only while in view: a
      // window taller than the page (with them drawn) shows them all.
      for (let round = 0; round < 2; round++) {
        const tall = await tab.evaluate(() => document.documentElement.scrollHeight);
        await tab.setViewport({ width, height: tall + 1000 });
        await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      }
      await tab.screenshot({ path: join(folder, `${name}-${width}-compared.png`), fullPage: true });
      const chart = await tab.$("#chart-figure");
      await chart.screenshot({ path: join(folder, `${name}-${width}-chart.png`) });
      await tab.close();
    }
  } finally {
    await browser.close();
  }
}
console.log("screenshots in " + folder);
