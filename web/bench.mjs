// The web page's speed and size, measured in headless Chromium (run by
// hand; not part of the test command):
//   - start: from the moment the page starts loading from disk until its
//     table is there, and until the frame that shows it;
//   - keystroke: a key typed into the form with four compared set-ups of
//     4 chainrings x 15 sprockets with a 14-speed hub (840 gears each), from
//     the key's input event until the table and the chart are redrawn and
//     laid out;
//   - the size of zapfel.html, and gzipped.
//
//   node web/bench.mjs build-web/zapfel.html [RUNS]
// (puppeteer-core from tests/web: run `npm ci` there first.)
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { launch, openPage } from "../tests/web/browsers.mjs";

const [pagePath, runsText = "20"] = process.argv.slice(2);
if (!pagePath) {
  console.error("usage: node web/bench.mjs PAGE [RUNS]");
  process.exit(2);
}
const runs = Number(runsText);
const url = pathToFileURL(resolve(pagePath)).href;

const ROHLOFF = "3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 " +
  "15/22 24/31 155/176 1 176/155 31/24 22/15";
const SPROCKETS = [11, 12, 13, 14, 15, 16, 17, 19, 21, 23, 25, 28, 31, 34, 38];

function quantiles(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, 90 % ${at(0.9).toFixed(1)} ms, max ${sorted[sorted.length - 1].toFixed(1)} ms`;
}

async function start(browser) {
  const shown = [], frame = [];
  for (let i = 0; i < runs; i++) {
    const page = await openPage(browser, url);
    await page.waitForFunction(() => performance.getEntriesByName("zapfel-first-frame").length > 0);
    const [table, painted] = await page.evaluate(() => [
      performance.getEntriesByName("zapfel-table")[0].startTime,
      performance.getEntriesByName("zapfel-first-frame")[0].startTime]);
    shown.push(table);
    frame.push(painted);
    await page.close();
  }
  console.log(`start, table there:        ${quantiles(shown)}`);
  console.log(`start, frame showing it:   ${quantiles(frame)}`);
}

async function keystroke(browser, folder) {
  const page = await openPage(browser, url);
  const input = await page.$("#file-input");
  for (let k = 0; k < 4; k++) {
    const lines = ["Vergleich " + (k + 1), "340", "90", "4", "52", "42", "32", String(22 + k), "15",
      ...SPROCKETS.map(String), "[Zapfel-Antrieb]", "Nabe=Rohloff Speedhub 500/14",
      "Nabe-Stufen=" + ROHLOFF];
    const file = join(folder, `vergleich-${k + 1}.zpf`);
    writeFileSync(file, lines.map((l) => l + "\r\n").join(""), "latin1");
    await page.evaluate((replace) => { document.getElementById("file-input").dataset.replace = replace; },
      k === 0 ? "1" : "0");
    await input.uploadFile(file);
    await page.waitForFunction((n) => document.getElementById("status").textContent.endsWith(n), {},
      `vergleich-${k + 1}.zpf`);
  }
  const gears = await page.$$eval("#gear-table td", (cells) => cells.length);
  // From the input event of the key to the table and the chart redrawn and
  // laid out (the page's own listener runs first; this one after it).
  await page.evaluate(() => {
    window.keystrokes = [];
    window.parts = [];
    const form = document.getElementById("setup-form");
    let began = 0;
    form.addEventListener("input", () => {
      performance.clearMarks();
      began = performance.now();
    }, { capture: true });
    document.addEventListener("input", () => {
      const laid = performance.now();
      document.body.offsetHeight;
      const end = performance.now();
      window.keystrokes.push(end - began);
      const at = (name) => performance.getEntriesByName(name)[0].startTime;
      window.parts.push([at("zapfel-computed") - at("zapfel-compute"), at("zapfel-table") - at("zapfel-computed"),
        at("zapfel-chart") - at("zapfel-table"), end - laid]);
    });
  });
  // A letter of the name (the marks stay), and the last digit of the
  // smallest chainring taken away and typed again (22 and 2 teeth: every
  // value of the set-up changes, and the axis with it).
  const kinds = [["#f-name", (i) => (i % 2 ? "b" : "a"), "a letter of the name"],
    ["#f-chainrings", (i) => (i % 2 ? "2" : "Backspace"), "a digit of a chainring"]];
  for (const [field, key, what] of kinds) {
    await page.evaluate(() => { window.keystrokes = []; window.parts = []; });
    await page.focus(field);
    await page.keyboard.press("End");
    for (let i = 0; i < runs; i++) {
      await page.keyboard.press(key(i));
      await page.waitForFunction(() => document.documentElement.dataset.pending === "0");
    }
    const [times, parts] = await page.evaluate(() => [window.keystrokes, window.parts]);
    console.log(`keystroke (${what}), 4 × (4 × 15 with a 14-speed hub), ${gears} cells in the table: ` +
      quantiles(times));
    ["the module computing", "the table", "the chart", "layout"].forEach((part, k) => {
      console.log(`  of which ${part}: ${quantiles(parts.map((p) => p[k]))}`);
    });
  }
  await page.close();
}

const bytes = readFileSync(pagePath);
console.log(`zapfel.html: ${statSync(pagePath).size} bytes (${gzipSync(bytes, { level: 9 }).length} gzipped)`);
console.log(`load average before: ${loadavg().map((l) => l.toFixed(2)).join(" ")}`);
const folder = mkdtempSync(join(tmpdir(), "zapfel-bench-"));
const browser = await launch("chromium");
try {
  await start(browser);
  await keystroke(browser, folder);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
console.log(`load average after: ${loadavg().map((l) => l.toFixed(2)).join(" ")}`);
