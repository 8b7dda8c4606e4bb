// The page against the command line, field by field: random data set files
// (seeded, so a failure can be repeated) are loaded into the page through
// its file picker in one Chromium session, and for every quantity the gear
// table, its steps and ranges, the hub's hint, the shift sequence and the
// summary it shows must equal what `zapfel --tabelle FILE --csv`, `zapfel
// --tabelle FILE` and `zapfel --schaltfolge FILE --csv` print; a file either
// refuses gives the same message in both.
//
//   node differential.mjs PAGE ZAPFEL [COUNT] [SEED]
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launch, openPage } from "./browsers.mjs";
import { csvTables, parseCsv, shownOn, stepLines } from "./read_page.mjs";
import { randomFile, randomSource } from "./setups.mjs";

const [page, zapfel, count = "200", seed = "20261218"] = process.argv.slice(2);
if (!page || !zapfel) {
  console.error("usage: node differential.mjs PAGE ZAPFEL [COUNT] [SEED]");
  process.exit(2);
}
// Each file in the quantity a loaded file shows first, and in one of the
// four others, in turn.
const OTHER_QUANTITIES = ["übersetzung", "tempo", "zoll", "gainratio"];
const quantitiesOf = (i) => ["entfaltung", OTHER_QUANTITIES[i % 4]];
const folder = mkdtempSync(join(tmpdir(), "zapfel-differential-"));

// The command line in the files' folder, so that it names a file as the page
// does: by its name. A few run at once, beside the browser.
const waiting = [];
let running = 0;
function run(args) {
  return new Promise((done, fail) => {
    const start = () => {
      running++;
      execFile(resolve(zapfel), args, { cwd: folder, encoding: "utf8" }, (e, out, err) => {
        running--;
        if (waiting.length) waiting.shift()();
        if (e && typeof e.code !== "number") fail(e);
        else done({ status: e ? e.code : 0, out, err });
      });
    };
    if (running < 3) start();
    else waiting.push(start);
  });
}

// Everything the command line says of a file, asked for at once.
function lineReplies(file, i) {
  // The steps and ranges are the same in every quantity; ratios need the
  // least of a set-up.
  const replies = { text: run(["--tabelle", file.name, "--anzeige", "übersetzung"]) };
  for (const q of quantitiesOf(i)) {
    replies[q] = {
      csv: run(["--tabelle", file.name, "--anzeige", q, "--csv"]),
      sequence: run(["--schaltfolge", file.name, "--anzeige", q, "--csv"]),
    };
  }
  return replies;
}

function same(what, pageValue, lineValue, faults) {
  const a = JSON.stringify(pageValue);
  const b = JSON.stringify(lineValue);
  if (a !== b) faults.push(`${what}\n    page:         ${a}\n    command line: ${b}`);
}

// The lines the command line wrote on standard error about the file, without
// "zapfel: NAME: ".
function messages(err, name) {
  return err.split("\n").filter(Boolean).map((l) => l.replace("zapfel: " + name + ": ", ""));
}

async function compareTable(file, quantity, shown, replies, faults) {
  const csv = await replies[quantity].csv;
  const where = `${file.name} (${file.kind}) ${quantity}`;
  if (csv.status !== 0) {
    const message = messages(csv.err, file.name)[0] || "";
    same(where + ": no table", shown.missing, message, faults);
    return;
  }
  same(where + ": table", shown.table, parseCsv(csv.out), faults);
  const warning = messages(csv.err, file.name)[0];
  same(where + ": hint", shown.warning, warning ? "Hinweis: " + warning : null, faults);
  same(where + ": steps", shown.steps, stepLines((await replies.text).out), faults);
}

async function compareSequence(file, quantity, shown, replies, faults) {
  const where = `${file.name} (${file.kind}) ${quantity}`;
  const result = await replies[quantity].sequence;
  const sequence = shown.sequences[0];
  if (result.status !== 0) {
    same(where + ": no sequence", sequence.missing, messages(result.err, file.name)[0], faults);
    return;
  }
  const [rows, summary] = csvTables(result.out);
  same(where + ": sequence", sequence.rows, rows, faults);
  same(where + ": summary", shown.summary, summary, faults);
}

async function main() {
  const r = randomSource(Number(seed));
  const files = [];
  for (let i = 0; i < Number(count); i++) {
    const file = randomFile(r, i);
    writeFileSync(join(folder, file.name), Buffer.from(file.bytes, "latin1"));
    files.push(file);
  }
  const replies = files.map(lineReplies);
  const browser = await launch("chromium");
  const faults = [];
  let compared = 0, refused = 0;
  const started = Date.now();
  try {
    const tab = await openPage(browser, pathToFileURL(resolve(page)).href);
    const input = await tab.$("#file-input");
    for (const [i, file] of files.entries()) {
      await tab.evaluate(() => { document.getElementById("file-input").dataset.replace = "1"; });
      await input.uploadFile(join(folder, file.name));
      await tab.waitForFunction((name) => document.getElementById("status").textContent.includes(name),
        {}, file.name);
      const status = await tab.$eval("#status", (e) => e.textContent);
      const loaded = await replies[i].entfaltung.csv;
      if (status !== "Geladen: " + file.name) {
        // Refused: the same message as the command line's, naming the line.
        refused++;
        same(file.name + ": refused", status, file.name + ": " + messages(loaded.err, file.name)[0], faults);
        continue;
      }
      for (const quantity of quantitiesOf(i)) {
        await tab.evaluate((q) => {
          const select = document.getElementById("quantity");
          select.value = q;
          select.dispatchEvent(new Event("input", { bubbles: true }));
        }, quantity);
        const shown = await shownOn(tab);
        await compareTable(file, quantity, shown, replies[i], faults);
        await compareSequence(file, quantity, shown, replies[i], faults);
        compared++;
      }
    }
    if (tab.errors.length) faults.push("page errors: " + tab.errors.join("; "));
  } finally {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
  }
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(`differential: ${files.length} files (seed ${seed}), ${refused} refused alike, ` +
    `${compared} tables, sequences and summaries compared in ${seconds} s`);
  if (faults.length) {
    console.error(faults.slice(0, 20).join("\n"));
    console.error(`${faults.length} differences`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
