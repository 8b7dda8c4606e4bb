// What the page shows, read back from its DOM as the rider sees it, and the
// command line's CSV read into rows, so that the two compare field by field.

// Runs in the page: the gear table as the rows of its CSV (a header row of
// "Nabe", "Zähne" and each column's chainring, "Getriebe 2 · 52" with a
// gearbox), the steps, the message instead of a table, the hint, the shift
// sequences and the summary, and the status line.
export function readPage() {
  const text = (e) => e.textContent;
  const rowsOf = (table) => [...table.rows].map((r) => [...r.cells].map(text));
  const shown = (id) => {
    const e = document.getElementById(id);
    return e.hidden ? null : e.textContent;
  };
  const result = {
    status: document.getElementById("status").textContent,
    missing: shown("table-missing"),
    warning: shown("table-warning"),
    lines: [...document.querySelectorAll("#table-lines p")].map(text),
    caption: document.getElementById("gear-table-caption").textContent,
  };
  const table = document.getElementById("gear-table");
  if (result.missing === null && table.tHead) {
    const head = [...table.tHead.rows];
    let header = [...head[head.length - 1].cells].map(text);
    if (head.length === 2) {
      const gears = [...head[0].cells].slice(1).map(text);
      const labels = header.length - gears.length;
      header = header.map((h, k) => (k < labels ? h : "Getriebe " + gears[k - labels] + " · " + h));
    }
    result.table = [header, ...rowsOf(table.tBodies[0])];
    result.steps = [...document.querySelectorAll("#steps dt")].map((dt) =>
      [dt.textContent, ...[...dt.nextElementSibling.querySelectorAll("span")].map(text)]);
  }
  result.sequences = [...document.querySelectorAll("#sequences .sequence")].map((box) => {
    const missing = box.querySelector(".missing");
    const t = box.querySelector("table");
    return { caption: t.caption.textContent, missing: missing ? missing.textContent : null,
      rows: missing ? [] : rowsOf(t) };
  });
  result.summary = rowsOf(document.getElementById("summary"));
  return result;
}

// What the page shows once it has also laid out the shift sequences and the
// summary, which follow the table and the chart in the moment after.
export async function shownOn(page) {
  await page.waitForFunction(() => document.documentElement.dataset.pending === "0");
  return page.evaluate(readPage);
}

// RFC 4180 records (CR LF ends a record; quoted fields may hold commas,
// quotes and line ends).
export function parseCsv(text) {
  const records = [];
  let record = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        field += '"';
        i++;
      } else if (c === '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c === '"') {
      quoted = true;
    } else if (c === ",") {
      record.push(field);
      field = "";
    } else if (c === "\r" && text[i + 1] === "\n") {
      record.push(field);
      records.push(record);
      record = [];
      field = "";
      i++;
    } else {
      field += c;
    }
  }
  if (field !== "" || record.length) {
    record.push(field);
    records.push(record);
  }
  return records;
}

// The tables of a CSV text whose tables are separated by an empty record.
export function csvTables(text) {
  const tables = [[]];
  for (const record of parseCsv(text)) {
    if (record.length === 1 && record[0] === "") tables.push([]);
    else tables[tables.length - 1].push(record);
  }
  return tables;
}

// The steps lines of the command line's text table ("Sprünge Zapfel:     8 %
// 12 %", "gesamt:   332 %") as [label, cell, ...].
export function stepLines(text) {
  const lines = [];
  for (const line of text.split("\n")) {
    const m = /^(Sprünge [^:]+:|Bereich [^:]+:|gesamt:)(.*)$/.exec(line);
    if (m) lines.push([m[1], ...(m[2].match(/\S+ %/g) || [])]);
  }
  return lines;
}
