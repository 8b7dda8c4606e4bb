// The page as a rider uses it, in headless Chromium and Firefox, by keys and
// clicks: a set-up typed gives the command line's cells, a wrong entry its
// message beside the field with nothing typed lost, a file through the file
// picker and by dropping it, a malformed one refused with the page as it
// was, a download with the desktop program's bytes, a link that opens the
// same set-ups and one edited by hand that changes nothing; in Chromium also
// the accessibility tree of the form and the table, and the printed page.
// The page asks for nothing over the network.
//
//   node page_test.mjs PAGE ZAPFEL [chromium|firefox]...
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { BROWSERS, launch, openPage } from "./browsers.mjs";
import { parseCsv, shownOn, stepLines } from "./read_page.mjs";

const [pagePath, zapfel, ...only] = process.argv.slice(2);
if (!pagePath || !zapfel) {
  console.error("usage: node page_test.mjs PAGE ZAPFEL [chromium|firefox]...");
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const fixture = (name) => join(here, "fixtures", name);
const pageUrl = pathToFileURL(resolve(pagePath)).href;

class Fault extends Error {}
function expect(what, actual, wanted) {
  const a = JSON.stringify(actual), b = JSON.stringify(wanted);
  if (a !== b) throw new Fault(`${what}\n      page:   ${a}\n      wanted: ${b}`);
}
function expectTrue(what, value) {
  if (!value) throw new Fault(what);
}

// The command line in the fixtures' folder, so that it names a file as the
// page does.
function commandLine(...args) {
  return execFileSync(resolve(zapfel), args, { cwd: join(here, "fixtures"), encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"] });
}

// A file the browser downloads into `folder`, once it is complete.
async function downloaded(folder, name, timeout = 15000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const files = readdirSync(folder).filter((f) => !/\.(part|crdownload)$/.test(f));
    const file = name ? files.find((f) => f === name) : files[0];
    if (file && statSync(join(folder, file)).size > 0) {
      await new Promise((r) => setTimeout(r, 200));
      return { name: file, bytes: readFileSync(join(folder, file)) };
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Fault(`no download ${name || ""} in ${folder}: ${readdirSync(folder).join(", ")}`);
}

async function replaceText(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.focus(selector);
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

// A button below the fold, brought into view and clicked. (Not by the
// keyboard: headless Firefox gives the keyboard to its downloads after the
// first download.)
async function press(page, selector) {
  await page.$eval(selector, (e) => e.scrollIntoView());
  await page.click(selector);
}

async function pickOption(page, selector, text) {
  const value = await page.$eval(selector, (s, t) =>
    [...s.options].find((o) => o.textContent === t)?.value, text);
  if (value === undefined) throw new Fault(`${selector} has no entry ${text}`);
  await page.select(selector, value);
}

// The table, steps and lines the command line gives for `file` in `quantity`.
function lineTable(file, quantity) {
  return {
    table: parseCsv(commandLine("--tabelle", file, "--anzeige", quantity, "--csv")),
    steps: stepLines(commandLine("--tabelle", file, "--anzeige", quantity)),
  };
}

// ---------------------------------------------------------------- the tests

const tests = {
  async "types a set-up and shows the command line's cells"(page) {
    await replaceText(page, "#f-name", "Reiserad Rohloff");
    await replaceText(page, "#f-chainrings", "40");
    await replaceText(page, "#f-sprockets", "16");
    await pickOption(page, "#f-hub", "Rohloff Speedhub 500/14");
    await pickOption(page, "#f-wheelKind", "Umfang in mm");
    await replaceText(page, "#f-circumference", "2150");
    await pickOption(page, "#quantity", "Zoll");
    const shown = await shownOn(page);
    const line = lineTable(fixture("reiserad-rohloff.zpf"), "zoll");
    expect("table", shown.table, line.table);
    expect("steps", shown.steps, line.steps);
    expect("lines", shown.lines, ["Anzeige von: Zoll", "Nabe: Rohloff Speedhub 500/14"]);
    expect("caption", shown.caption, "Gangtabelle: Reiserad Rohloff");
  },

  // A keystroke that keeps the table's rows and columns rewrites only the
  // cells that changed: what it shows must be what the table drawn anew
  // shows, headers and their names included.
  async "a chainring typed shows the table as if drawn anew"(page) {
    await page.$("#file-input").then((i) => i.uploadFile(fixture("tour.zpf")));
    await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Geladen"));
    await page.focus("#f-chainrings");
    await page.keyboard.press("End");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("2");
    const read = async () => {
      const { caption, lines, table, steps } = await shownOn(page);
      const names = await page.$$eval("#gear-table th[aria-label]",
        (ths) => ths.map((t) => t.getAttribute("aria-label")));
      return { caption, lines, table, steps, names };
    };
    const typed = await read();
    expectTrue("the chainring typed heads its column", typed.names.includes("Kettenblatt 32"));
    await page.click("#add-setup");
    await page.click("#setup-choices label:nth-child(1) input");
    expect("the table rewritten in place", typed, await read());
  },

  async "saves the set-up with the desktop program's bytes"(page, browser, downloads) {
    await replaceText(page, "#f-name", "Reiserad Rohloff");
    await replaceText(page, "#f-chainrings", "40");
    await replaceText(page, "#f-sprockets", "16");
    await pickOption(page, "#f-hub", "Rohloff Speedhub 500/14");
    await pickOption(page, "#f-wheelKind", "Umfang in mm");
    await replaceText(page, "#f-circumference", "2150");
    await page.click("#save-file");
    const file = await downloaded(downloads, "Reiserad Rohloff.zpf");
    expectTrue("the saved file holds the desktop program's bytes",
      file.bytes.equals(readFileSync(fixture("reiserad-rohloff.zpf"))));
  },

  async "saves the table as the command line's CSV"(page, browser, downloads) {
    await page.$("#file-input").then((i) => i.uploadFile(fixture("tour.zpf")));
    await page.waitForFunction(() => document.getElementById("status").textContent === "Geladen: tour.zpf");
    await page.click("#save-csv");
    const file = await downloaded(downloads, "tour.csv");
    expect("CSV", file.bytes.toString("utf8"), commandLine("--tabelle", fixture("tour.zpf"), "--csv"));
  },

  async "saves the shift sequence as the command line's CSV, the chart as SVG and PNG"(page, browser, downloads) {
    await page.$("#file-input").then((i) => i.uploadFile(fixture("tour.zpf")));
    await page.waitForFunction(() => document.getElementById("status").textContent === "Geladen: tour.zpf");
    await shownOn(page);
    await press(page, "#save-sequence");
    const csv = await downloaded(downloads, "tour-schaltfolge.csv");
    expect("sequence CSV", csv.bytes.toString("utf8"), commandLine("--schaltfolge", "tour.zpf", "--csv"));
    const description = await page.$eval("#chart-desc", (e) => e.textContent);
    expectTrue("the chart describes itself", description.startsWith("Entfaltung in m auf einer logarithmischen Achse"));
    await press(page, "#save-svg");
    const svg = (await downloaded(downloads, "tour.svg")).bytes.toString("utf8");
    expectTrue("an SVG file", svg.startsWith('<?xml version="1.0" encoding="UTF-8"?>\n<svg'));
    expectTrue("with the description", svg.includes("<desc id=\"chart-desc\">" + description.replace(/&/g, "&amp;") + "</desc>"));
    expectTrue("1000 wide", svg.includes('width="1000"'));
    await press(page, "#save-png");
    const png = (await downloaded(downloads, "tour.png")).bytes;
    expect("PNG signature", [...png.subarray(1, 4)].map((b) => String.fromCharCode(b)).join(""), "PNG");
    expect("PNG width", png.readUInt32BE(16), 1000);
  },

  async "goes through the form by Tab in the editor's order"(page) {
    await page.focus("#f-name");
    const order = ["f-name"];
    for (let i = 0; i < 10; i++) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    expect("Tab order", order, ["f-name", "f-chainrings", "f-sprockets", "f-cassette", "f-hub", "f-gearbox",
      "f-wheelKind", "f-radius", "f-cadence", "f-crank", "save-file"]);
  },

  async "fits a phone upright without sideways scrolling"(page) {
    await page.setViewport({ width: 360, height: 740 });
    await page.$("#file-input").then((i) => i.uploadFile(fixture("reiserad-rohloff.zpf")));
    await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Geladen"));
    await shownOn(page);
    expect("page width", await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true);
  },

  async "shows a wrong entry's message beside its field and keeps what was typed"(page) {
    const before = (await shownOn(page)).table;
    await page.focus("#f-sprockets");
    await page.keyboard.press("End");
    await page.keyboard.type("-4x");
    const state = await page.evaluate(() => {
      const field = document.getElementById("f-sprockets");
      const ids = field.getAttribute("aria-describedby").split(" ");
      const error = document.getElementById(ids[0]);
      return { value: field.value, invalid: field.getAttribute("aria-invalid"),
        error: error && error.textContent, inField: error && error.closest(".field") === field.closest(".field"),
        announced: document.getElementById("announce").textContent,
        stale: !document.getElementById("table-stale").hidden };
    });
    expect("field", state.value, "11-12-13-14-15-17-19-21-24-27-30-34-4x");
    expect("aria-invalid", state.invalid, "true");
    expect("message", state.error, "Zapfel: „4x“ ist keine Zähnezahl.");
    expectTrue("the message stands beside its field", state.inField);
    expect("announced", state.announced, "Zapfel: „4x“ ist keine Zähnezahl.");
    expectTrue("the table says it shows the last right input", state.stale);
    expect("table kept", (await shownOn(page)).table, before);
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    const mended = await page.evaluate(() => ({
      invalid: document.getElementById("f-sprockets").getAttribute("aria-invalid"),
      errors: document.querySelectorAll("#setup-form .error").length }));
    expect("mended", mended, { invalid: null, errors: 0 });
  },

  async "loads a file through the file picker and compares it"(page, browser) {
    if (browser === "chromium") {
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#compare-file")]);
      await chooser.accept([fixture("reiserad-rohloff.zpf")]);
    } else {
      await page.evaluate(() => { document.getElementById("file-input").dataset.replace = "0"; });
      await page.$("#file-input").then((i) => i.uploadFile(fixture("reiserad-rohloff.zpf")));
    }
    await page.waitForFunction(() => document.getElementById("status").textContent === "Geladen: reiserad-rohloff.zpf");
    const names = await page.$$eval("#setup-choices label", (ls) => ls.map((l) => l.textContent));
    expect("set-ups", names, ["Beispiel", "reiserad-rohloff.zpf"]);
    const shown = await shownOn(page);
    const line = lineTable(fixture("reiserad-rohloff.zpf"), "entfaltung");
    expect("table", shown.table, line.table);
    expect("form", await page.$eval("#f-hub", (s) => s.selectedOptions[0].textContent), "Rohloff Speedhub 500/14");
    expect("sequences", shown.sequences.map((s) => s.caption),
      ["Schaltfolge: Beispiel", "Schaltfolge: reiserad-rohloff.zpf"]);
  },

  async "loads a dropped file"(page) {
    const bytes = [...readFileSync(fixture("tour.zpf"))];
    await page.evaluate((data) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(data)], "tour.zpf"));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    await page.waitForFunction(() => document.getElementById("status").textContent === "Geladen: tour.zpf");
    const shown = await shownOn(page);
    expect("table", shown.table, lineTable(fixture("tour.zpf"), "entfaltung").table);
    expect("name", await page.$eval("#f-name", (e) => e.value), "Tour ä");
  },

  async "refuses a malformed file and keeps what it showed"(page) {
    const before = await shownOn(page);
    const form = await page.$eval("#f-sprockets", (e) => e.value);
    await page.$("#file-input").then((i) => i.uploadFile(fixture("kaputt.zpf")));
    await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("kaputt.zpf"));
    let message = "";
    try {
      commandLine("--tabelle", "kaputt.zpf");
    } catch (e) {
      message = e.stderr.trim().replace("zapfel: kaputt.zpf: ", "");
    }
    expect("message", await page.$eval("#status", (e) => e.textContent), "kaputt.zpf: " + message);
    expectTrue("the message names the line", message.startsWith("Zeile 9: "));
    const after = await shownOn(page);
    expect("table kept", after.table, before.table);
    expect("form kept", await page.$eval("#f-sprockets", (e) => e.value), form);
  },

  async "opens a link with the set-ups and refuses one edited by hand"(page, browser, downloads, context) {
    await page.$("#file-input").then((i) => i.uploadFile(fixture("reiserad-rohloff.zpf")));
    await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Geladen"));
    await page.click("#add-setup");
    await replaceText(page, "#f-chainrings", "48 36");
    await replaceText(page, "#f-sprockets", "11-34");
    await pickOption(page, "#quantity", "Tempo in km/h");
    const before = await shownOn(page);
    await page.click("#make-link");
    const link = await page.$eval("#link-text", (e) => e.value);
    expectTrue("the link holds the set-ups after #", /^file:.*zapfel\.html#anzeige=tempo&antrieb=/.test(link));
    const friend = await openPage(context, link);
    try {
      const shown = await shownOn(friend);
      const names = await friend.$$eval("#setup-choices label", (ls) => ls.map((l) => l.textContent));
      expect("set-ups", names, ["reiserad-rohloff.zpf", "Antrieb 2"]);
      await friend.click("#setup-choices label:nth-child(2) input");
      expect("table", (await shownOn(friend)).table, before.table);
      expect("quantity", await friend.$eval("#quantity", (s) => s.value), "tempo");
      expect("sequences and summary", { q: shown.sequences, s: shown.summary },
        { q: before.sequences, s: before.summary });
      // Edited by hand: a message, and the page as it was.
      await friend.evaluate(() => { location.hash = "#anzeige=tempo&antrieb=Zm9v!"; });
      await friend.waitForFunction(() => document.getElementById("status").textContent.startsWith("Der Link"));
      expect("message", await friend.$eval("#status", (e) => e.textContent),
        "Der Link lässt sich nicht öffnen: Antrieb 1 ist beschädigt.");
      expect("kept", (await shownOn(friend)).table, before.table);
    } finally {
      await friend.close();
    }
  },
};

const chromiumTests = {
  async "the accessibility tree names the form's fields and the table's headers"(page) {
    await page.focus("#f-sprockets");
    await page.keyboard.press("End");
    await page.keyboard.type("x");
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const nodes = [];
    const walk = (n, parent) => {
      nodes.push({ ...n, parent });
      for (const c of n.children || []) walk(c, n);
    };
    walk(tree, null);
    const named = (role, name) => nodes.find((n) => n.role === role && n.name === name);
    for (const name of ["Name", "Kettenblätter", "Zapfel", "Übersetzungen der Nabe", "Radgröße",
      "Trittfrequenz in 1/min", "Kurbellänge in mm"]) {
      expectTrue("a text field named " + name, named("textbox", name));
    }
    for (const name of ["Kassette", "Nabe", "Getriebe", "Rad", "Anzeige von"]) {
      expectTrue("a list named " + name, named("combobox", name));
    }
    const sprockets = named("textbox", "Zapfel");
    expect("the wrong field's description", sprockets.description?.startsWith("Zapfel: „34x“ ist keine Zähnezahl."), true);
    expect("the wrong field is invalid", sprockets.invalid, "true");
    await page.keyboard.press("Backspace");
    const table = (await page.accessibility.snapshot({ interestingOnly: false }));
    const all = [];
    const collect = (n) => { all.push(n); (n.children || []).forEach(collect); };
    collect(table);
    const grid = all.find((n) => n.role === "table" && n.name === "Gangtabelle: Beispiel");
    expectTrue("a table named by its caption", grid);
    const inGrid = [];
    const collectGrid = (n) => { inGrid.push(n); (n.children || []).forEach(collectGrid); };
    collectGrid(grid);
    expect("column headers", inGrid.filter((n) => n.role === "columnheader").map((n) => n.name),
      ["Zähne", "Kettenblatt 50", "Kettenblatt 34"]);
    expect("row headers", inGrid.filter((n) => n.role === "rowheader").map((n) => n.name).slice(0, 2),
      ["Zapfel 11", "Zapfel 12"]);
    expect("cells", inGrid.filter((n) => n.role === "cell").map((n) => n.name).slice(0, 2), ["9.57", "6.51"]);
  },

  async "prints the table and the chart on one page"(page) {
    const pdf = Buffer.from(await page.pdf({ format: "A4" }));
    const pages = pdf.toString("latin1").match(/\/Type\s*\/Page\b/g) || [];
    expect("printed pages", pages.length, 1);
  },
};

async function runBrowser(name) {
  const downloads = mkdtempSync(join(tmpdir(), "zapfel-downloads-"));
  const context = await launch(name, { downloads });
  let failed = 0;
  const all = { ...tests, ...(name === "chromium" ? chromiumTests : {}) };
  try {
    for (const [title, test] of Object.entries(all)) {
      for (const f of readdirSync(downloads)) rmSync(join(downloads, f), { force: true });
      const page = await openPage(context, pageUrl);
      try {
        await test(page, name, downloads, context);
        const network = page.requests.filter((u) => !/^(data|blob):/.test(u));
        expect("requests over the network", network, []);
        expect("script errors", page.errors, []);
        console.log(`ok    ${name}: ${title}`);
      } catch (e) {
        failed++;
        console.log(`FAIL  ${name}: ${title}\n      ${e instanceof Fault ? e.message : e.stack}`);
      } finally {
        await page.close();
      }
    }
  } finally {
    await context.close();
    rmSync(downloads, { recursive: true, force: true });
  }
  return failed;
}

let failed = 0;
for (const name of only.length ? only : BROWSERS) failed += await runBrowser(name);
if (failed) {
  console.log(`${failed} page tests failed`);
  process.exit(1);
}
console.log("page tests: all passed");
