// Zapfel im Browser: the page's script. Every digit and every message comes
// from the calculator module (C++, the same rules as the desktop program);
// this script keeps the set-ups, moves texts between the form and the
// module, lays out the tables and draws the chart.
"use strict";

(function () {
  const MAX_SETUPS = 4;
  const COLORS = ["#1f4e9e", "#b34700", "#1e7a35", "#8a2b8f"];
  const SHAPES = ["circle", "square", "triangle", "diamond"];
  const FIELDS = ["name", "chainrings", "sprockets", "hub", "hubRatios", "gearbox",
    "gearboxRatios", "wheelSize", "cadence", "crank"];
  const EXAMPLE = { name: "Beispiel", chainrings: "50 34",
    sprockets: "11-12-13-14-15-17-19-21-24-27-30-34" };

  const $ = (id) => document.getElementById(id);
  let module = null;
  let presets = null;

  // ---------------------------------------------------------------- module

  function call(name, ...args) {
    const types = args.map((a) => (typeof a === "number" ? "number" : "string"));
    const pointer = module.ccall(name, "number", types, args);
    return JSON.parse(module.UTF8ToString(pointer));
  }

  function request(name, value) {
    return call(name, JSON.stringify(value));
  }

  // The bytes of a file handed to the module's reader.
  function loadBytes(fileName, bytes) {
    const pointer = module._malloc(Math.max(bytes.length, 1));
    try {
      module.HEAPU8.set(bytes, pointer);
      return call("zapfel_load_file", fileName, pointer, bytes.length);
    } finally {
      module._free(pointer);
    }
  }

  // ---------------------------------------------------------------- state

  // Each set-up: the module's entry (file name, whether changed, the set-up
  // or why there is none), the form as typed, the fields edited so far, and
  // its problems.
  const state = {
    setups: [],
    selected: 0,
    quantity: "entfaltung",
    nearPercent: 3,
    computed: null,
  };

  function newSetup(form, entry, touchedAll) {
    return {
      form: structuredClone(form),
      entry: entry || { fileName: null, changed: false, windowHeld: false, setup: null, missing: "" },
      fileSetup: entry && entry.setup ? JSON.stringify(entry.setup) : null,
      touched: new Set(touchedAll ? FIELDS : []),
      problems: [],
      warning: "",
      cassette: -1,
      stale: false,
      ownText: { hub: form.hub.pick === "own" ? form.hub.ratios : "",
        gearbox: form.gearbox.pick === "own" ? form.gearbox.ratios : "" },
      pristine: !touchedAll && !entry,
    };
  }

  function current() {
    return state.setups[state.selected];
  }

  // Reads the form of a set-up and keeps its set-up when it is right; else
  // the last right one stays, and the page says so.
  function readForm(setup) {
    const reply = request("zapfel_read_form", { form: setup.form });
    if (reply.error) throw new Error(reply.error);
    setup.problems = reply.problems;
    setup.warning = reply.warning;
    setup.cassette = reply.cassette;
    const entry = setup.entry;
    if (reply.setup) {
      entry.setup = reply.setup;
      entry.missing = "";
      setup.stale = false;
      if (entry.fileName !== null) {
        entry.changed = JSON.stringify(reply.setup) !== setup.fileSetup;
      }
    } else if (entry.setup) {
      setup.stale = true;
    } else {
      entry.missing = reply.problems.length ? reply.problems[0].message : "keine Eingabe";
    }
  }

  // ---------------------------------------------------------------- form

  const form = {
    name: $("f-name"), chainrings: $("f-chainrings"), sprockets: $("f-sprockets"),
    cassette: $("f-cassette"), hub: $("f-hub"), hubRatios: $("f-hubRatios"),
    gearbox: $("f-gearbox"), gearboxRatios: $("f-gearboxRatios"), wheelKind: $("f-wheelKind"),
    tire: $("f-tire"), etrto: $("f-etrto"), circumference: $("f-circumference"),
    radius: $("f-radius"), cadence: $("f-cadence"), crank: $("f-crank"),
  };

  function option(select, value, text) {
    const o = document.createElement("option");
    o.value = value;
    o.textContent = text;
    select.append(o);
  }

  // The form's labels, descriptions and list entries are the editor's own,
  // from the module.
  function labelForm() {
    const texts = presets.formTexts;
    const show = (key, text) => {
      $("f-" + key + "-label").textContent = text.name;
      $("f-" + key + "-hint").textContent = text.description;
    };
    for (const [key, text] of Object.entries(texts.fields)) {
      if (key !== "wheelSize") show(key, text);
    }
    $("f-wheelSize-label").textContent = texts.fields.wheelSize.name;
    show("cassette", texts.cassette);
    show("wheelKind", texts.wheelKind);
    for (const way of texts.wheelWays) {
      option(form.wheelKind, way.key, way.item);
      $("f-" + way.key + "-hint").textContent = way.description;
    }
    form.name.maxLength = texts.nameLimit;
  }

  function fillLists() {
    labelForm();
    const items = presets.formTexts.items;
    option(form.cassette, "-1", items.ownCassette);
    presets.cassettes.forEach((c, i) => option(form.cassette, String(i), c.name));
    option(form.hub, "none", items.noHub);
    presets.hubs.forEach((h) => option(form.hub, String(h.index), h.name));
    option(form.hub, "own", items.ownRatios);
    option(form.gearbox, "none", items.noGearbox);
    presets.gearboxes.forEach((g) => option(form.gearbox, String(g.index), g.name));
    option(form.gearbox, "own", items.ownRatios);
    presets.tires.forEach((t, i) => option(form.tire, String(i), t));
    presets.quantities.forEach((q) => option($("quantity"), q.word, q.name));
    for (let p = 0; p <= 20; p++) option($("near"), String(p), p === 0 ? "gleich" : p + " %");
  }

  function presetOf(kind, index) {
    const list = kind === "hub" ? presets.hubs : presets.gearboxes;
    return list.find((u) => u.index === index);
  }

  // The ratios field of a unit: a preset's ratios read-only, own ratios to
  // type (starting from those shown before), nothing for none.
  function showUnitRatios(setup, kind) {
    const unit = setup.form[kind];
    const field = form[kind + "Ratios"];
    if (unit.pick === "own") {
      if (setup.ownText[kind] === "") setup.ownText[kind] = field.value;
      field.value = setup.ownText[kind];
      unit.ratios = field.value;
      field.readOnly = false;
      field.disabled = false;
    } else if (unit.pick === "none") {
      field.value = "";
      field.readOnly = true;
      field.disabled = true;
    } else {
      const preset = presetOf(kind, unit.preset);
      field.value = preset ? preset.ratios : "";
      field.readOnly = true;
      field.disabled = false;
    }
  }

  function showWheelWay(way) {
    for (const el of document.querySelectorAll("#wheel-size [data-way]")) {
      el.hidden = el.dataset.way !== way;
    }
    $("f-wheelSize-label").htmlFor = "f-" + way;
  }

  // Puts a set-up's form into the fields.
  function showForm(setup) {
    const f = setup.form;
    form.name.value = f.name;
    form.chainrings.value = f.chainrings;
    form.sprockets.value = f.sprockets;
    for (const kind of ["hub", "gearbox"]) {
      const unit = f[kind];
      form[kind].value = unit.pick === "preset" ? String(unit.preset) : unit.pick;
      if (form[kind].selectedIndex < 0) form[kind].value = "none";
      showUnitRatios(setup, kind);
    }
    form.wheelKind.value = f.wheel.given;
    form.tire.value = String(Math.max(0, f.wheel.tire));
    form.etrto.value = f.wheel.etrto;
    form.circumference.value = f.wheel.circumference;
    form.radius.value = f.wheel.radius;
    showWheelWay(f.wheel.given);
    form.cadence.value = f.cadence;
    form.crank.value = f.crank;
  }

  // Takes the fields into the set-up's form.
  function takeForm(setup) {
    const f = setup.form;
    f.name = form.name.value;
    f.chainrings = form.chainrings.value;
    f.sprockets = form.sprockets.value;
    for (const kind of ["hub", "gearbox"]) {
      const value = form[kind].value;
      const unit = f[kind];
      if (value === "none" || value === "own") {
        unit.pick = value;
      } else {
        unit.pick = "preset";
        unit.preset = Number(value);
      }
      if (unit.pick === "own") {
        setup.ownText[kind] = form[kind + "Ratios"].value;
        unit.ratios = setup.ownText[kind];
      }
    }
    f.wheel.given = form.wheelKind.value;
    f.wheel.tire = Number(form.tire.value);
    f.wheel.etrto = form.etrto.value;
    f.wheel.circumference = form.circumference.value;
    f.wheel.radius = form.radius.value;
    f.cadence = form.cadence.value;
    f.crank = form.crank.value;
  }

  function fieldElement(key) {
    if (key === "wheelSize") return form[form.wheelKind.value];
    return form[key];
  }

  // Each field's first problem beside it, tied to it for screen readers; a
  // new message is announced.
  function showProblems(setup) {
    const shown = new Map();
    for (const p of setup.problems) {
      if (setup.touched.has(p.field) && !shown.has(p.field)) shown.set(p.field, p);
    }
    let announce = "";
    for (const key of FIELDS) {
      const el = fieldElement(key);
      const id = "error-" + key;
      let box = $(id);
      const problem = shown.get(key);
      for (const other of Object.values(form)) {
        if (other !== el && other.getAttribute("aria-describedby")?.includes(id)) {
          clearProblem(other, id);
        }
      }
      if (!problem) {
        if (box) box.remove();
        clearProblem(el, id);
        continue;
      }
      if (!box) {
        box = document.createElement("p");
        box.id = id;
        box.className = "error";
      }
      el.closest(".field").append(box);
      if (box.textContent !== problem.message) {
        box.textContent = problem.message;
        announce = problem.message;
      }
      el.setAttribute("aria-invalid", "true");
      const described = (el.getAttribute("aria-describedby") || "").split(" ").filter(Boolean);
      if (!described.includes(id)) el.setAttribute("aria-describedby", [id, ...described].join(" "));
    }
    if (announce) $("announce").textContent = announce;
    form.cassette.value = String(setup.cassette);
    $("form-warning").textContent = setup.warning;
    $("form-warning").hidden = !setup.warning;
  }

  function clearProblem(el, id) {
    el.removeAttribute("aria-invalid");
    const described = (el.getAttribute("aria-describedby") || "").split(" ")
      .filter((d) => d && d !== id);
    el.setAttribute("aria-describedby", described.join(" "));
  }

  function fieldOfElement(el) {
    if (el.dataset.way) return "wheelSize";
    if (el === form.wheelKind || el === form.tire) return "wheelSize";
    if (el === form.cassette) return "sprockets";
    return el.name;
  }

  function onFormInput(event) {
    const setup = current();
    const el = event.target;
    if (el === form.cassette && el.value !== "-1") {
      form.sprockets.value = presets.cassettes[Number(el.value)].teeth;
    }
    if (el === form.hub || el === form.gearbox) {
      const kind = el === form.hub ? "hub" : "gearbox";
      takeForm(setup);
      showUnitRatios(setup, kind);
      setup.touched.add(kind + "Ratios");
    }
    if (el === form.wheelKind) showWheelWay(el.value);
    setup.touched.add(fieldOfElement(el));
    setup.pristine = false;
    takeForm(setup);
    update();
  }

  // ---------------------------------------------------------------- results

  function update() {
    const setup = current();
    try {
      readForm(setup);
      showProblems(setup);
      compute();
    } catch (e) {
      status("Interner Fehler: " + e.message, true);
    }
  }

  // The table and the chart at once; the shift sequences and the summary,
  // which can run to thousands of rows, once the frame that shows them is
  // on the screen (a page out of sight gets no frames: then after 100 ms).
  let laterWork = null;
  let laterFrame = null;
  // Each step is marked for the browser's performance timeline (the
  // benchmark reads the marks).
  function compute() {
    performance.mark("zapfel-compute");
    const reply = request("zapfel_compute", {
      quantity: state.quantity,
      selected: state.selected,
      nearPercent: state.nearPercent,
      entries: state.setups.map((s) => s.entry),
    });
    if (reply.error) throw new Error(reply.error);
    state.computed = reply;
    performance.mark("zapfel-computed");
    renderChoices(reply.names);
    renderTable(reply.table, current().stale);
    performance.mark("zapfel-table");
    renderChart(reply.chart, reply.description);
    performance.mark("zapfel-chart");
    clearTimeout(laterWork);
    cancelAnimationFrame(laterFrame);
    document.documentElement.dataset.pending = "1";
    laterFrame = requestAnimationFrame(() => {
      clearTimeout(laterWork);
      laterWork = setTimeout(renderLater, 0);
    });
    laterWork = setTimeout(renderLater, 100);
  }

  function renderLater() {
    cancelAnimationFrame(laterFrame);
    const reply = call("zapfel_sequences");
    if (reply.error) {
      status("Interner Fehler: " + reply.error, true);
      document.documentElement.dataset.pending = "0";
      return;
    }
    state.computed.sequenceCsv = reply.sequenceCsv;
    renderSequences(reply.sequences);
    renderSummary(reply.summary);
    document.documentElement.dataset.pending = "0";
  }

  function el(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  // Text for markup; most texts are digits and pass as they are.
  const ESCAPES = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };
  const esc = (t) => {
    const text = String(t);
    return /[&<>"]/.test(text) ? text.replace(/[&<>"]/g, (c) => ESCAPES[c]) : text;
  };
  const cell = (tag, text, attrs) => `<${tag}${attrs || ""}>${esc(text)}</${tag}>`;

  let shownNames = "";
  function renderChoices(names) {
    const key = JSON.stringify([names, state.selected]);
    if (key === shownNames) return;
    shownNames = key;
    const box = $("setup-choices");
    box.replaceChildren();
    names.forEach((name, i) => {
      const label = el("label");
      const input = document.createElement("input");
      input.type = "radio";
      input.name = "setup";
      input.value = String(i);
      input.checked = i === state.selected;
      input.addEventListener("change", () => select(i));
      const swatch = svgMark(i, 16);
      swatch.classList.add("swatch");
      swatch.setAttribute("aria-hidden", "true");
      label.append(input, swatch, el("span", name));
      box.append(label);
    });
    $("add-setup").disabled = names.length >= MAX_SETUPS;
    $("compare-file").disabled = names.length >= MAX_SETUPS;
    $("remove-setup").disabled = names.length <= 1;
  }

  // The table shown: its shape (the gearbox and hub gears, the sprockets and
  // how many chainrings) with its header and body cells and their texts. A
  // keystroke that keeps the shape writes only the texts that changed (a
  // chainring typed changes its column), and the rest stays laid out.
  let shownTable = null;

  function renderTable(table, stale) {
    $("table-part").classList.toggle("stale", stale);
    $("table-stale").hidden = !stale;
    $("table-lines").innerHTML = table.lines.map((line) => cell("p", line)).join("");
    $("table-missing").hidden = table.complete;
    $("table-missing").textContent = table.complete ? "" : table.missing;
    $("table-warning").hidden = !table.warning;
    $("table-warning").textContent = table.warning ? "Hinweis: " + table.warning : "";
    $("table-scroll").hidden = !table.complete;
    $("save-csv").disabled = !table.complete;
    const caption = "Gangtabelle: " + table.name;
    if (!table.complete) {
      $("gear-table").innerHTML = cell("caption", caption, ' id="gear-table-caption"');
      shownTable = null;
      $("steps").innerHTML = "";
      return;
    }
    const shape = JSON.stringify([table.gearboxGears, table.hubGears, table.sprockets,
      table.chainrings.length]);
    if (shownTable && shownTable.shape === shape) {
      updateTable(table);
      if ($("gear-table-caption").textContent !== caption) $("gear-table-caption").textContent = caption;
    } else {
      $("gear-table").innerHTML = tableHtml(table, caption);
      const grid = $("gear-table");
      shownTable = { shape, chainrings: table.chainrings, cells: table.cells,
        heads: [...grid.tHead.rows[grid.tHead.rows.length - 1].cells].slice(-table.chainrings.length),
        rows: [...grid.tBodies[0].rows].map((row) => [...row.cells].slice(-table.chainrings.length)) };
    }
    const steps = table.steps.map((line) => cell("dt", line.label + ":") +
      "<dd>" + line.cells.map((c) => cell("span", c)).join(" ") + "</dd>").join("");
    if ($("steps").innerHTML !== steps) $("steps").innerHTML = steps;
  }

  // A chainring column's header: its teeth, named with the gearbox gear.
  function chainringName(table, i) {
    const gears = table.gearboxGears;
    return (gears.length ? "Getriebe " + gears[i] + ", " : "") + "Kettenblatt " + table.chainrings[i];
  }

  function tableHtml(table, caption) {
    const hub = table.hubGears.length > 0;
    const gears = table.gearboxGears;
    let html = cell("caption", caption, ' id="gear-table-caption"') + "<thead>";
    if (gears.length) {
      html += "<tr>" + cell("th", "Getriebe", ` scope="row" class="text"${hub ? ' colspan="2"' : ""}`) +
        gears.map((g) => cell("th", g, ' scope="col"')).join("") + "</tr>";
    }
    html += "<tr>" + (hub ? cell("th", "Nabe", ' scope="col" class="text"') : "") +
      cell("th", "Zähne", ' scope="col" class="text"');
    table.chainrings.forEach((c, i) => {
      html += cell("th", c, ` scope="col" aria-label="${esc(chainringName(table, i))}"`);
    });
    html += "</tr></thead><tbody>";
    table.cells.forEach((cells, r) => {
      const name = (hub ? "Nabe " + table.hubGears[r] + ", " : "") + "Zapfel " + table.sprockets[r];
      html += "<tr>" + (hub ? cell("th", table.hubGears[r], ' scope="row"') : "") +
        cell("th", table.sprockets[r], ` scope="row" aria-label="${esc(name)}"`) +
        cells.map((c) => cell("td", c)).join("") + "</tr>";
    });
    return html + "</tbody>";
  }

  // The shown table, of the same shape, given the texts of `table`.
  function updateTable(table) {
    const shown = shownTable;
    table.chainrings.forEach((c, i) => {
      if (shown.chainrings[i] === c) return;
      shown.heads[i].textContent = c;
      shown.heads[i].setAttribute("aria-label", chainringName(table, i));
    });
    table.cells.forEach((cells, r) => {
      const before = shown.cells[r];
      const tds = shown.rows[r];
      cells.forEach((c, k) => {
        if (before[k] !== c) tds[k].textContent = c;
      });
    });
    shown.chainrings = table.chainrings;
    shown.cells = table.cells;
  }

  // Columns of words on the left, of numbers on the right.
  const TEXT_COLUMNS = [false, true, false, false, true];

  function renderSequences(sequences) {
    $("sequences").innerHTML = sequences.map((seq, i) => {
      const id = "sequence-caption-" + i;
      let html = `<div class="sequence scroll" tabindex="0" role="region" aria-labelledby="${id}">` +
        `<table class="grid">${cell("caption", "Schaltfolge: " + seq.name, ` id="${id}"`)}`;
      if (!seq.complete) {
        return html + "</table>" + cell("p", seq.missing, ' class="missing"') + "</div>";
      }
      const [header, ...rows] = seq.rows;
      const cls = (k) => (TEXT_COLUMNS[k] ? ' class="text"' : "");
      html += "<thead><tr>" + header.map((h, k) => cell("th", h, ` scope="col"${cls(k)}`)).join("") +
        "</tr></thead><tbody>";
      for (const r of rows) {
        html += "<tr>" + r.map((c, k) => (k === 0 ? cell("th", c, ' scope="row"') : cell("td", c, cls(k)))).join("") + "</tr>";
      }
      return html + "</tbody></table></div>";
    }).join("");
  }

  function renderSummary(rows) {
    const [header, ...rest] = rows;
    let html = cell("caption", "Zusammenfassung", ' id="summary-caption"') + "<thead><tr>" +
      header.map((h, k) => (k === 0 ? cell("td", h) : cell("th", h, ' scope="col" class="text"'))).join("") +
      "</tr></thead><tbody>";
    for (const r of rest) {
      html += "<tr>" + r.map((c, k) => (k === 0 ? cell("th", c, ' scope="row"') : cell("td", c, ' class="text"'))).join("") + "</tr>";
    }
    $("summary").innerHTML = html + "</tbody>";
  }

  // ---------------------------------------------------------------- chart

  const SVG = "http://www.w3.org/2000/svg";

  function svg(tag, attrs, text) {
    const e = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, String(v));
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // A set-up's mark for its entry in the list of set-ups.
  function svgMark(setup, size) {
    const s = svg("svg", { width: size, height: size, viewBox: `0 0 ${size} ${size}` });
    const color = COLORS[setup % 4];
    s.append(svg("path", { d: shapePath(setup, size / 2, size / 2, size * 0.3), fill: color, stroke: color }));
    return s;
  }

  function fmt(v) {
    return Math.round(v * 10) / 10;
  }

  // Of labels along a line (x ascending), those that keep `gap` from the one
  // before: the others would be drawn over each other.
  function spaced(items, gap) {
    let last = -Infinity;
    return items.filter((item) => {
      if (item.x - last < gap) return false;
      last = item.x;
      return true;
    });
  }

  // A mark's outline as path data: the set-up's shape around (x, y). The
  // shapes other than the circle are a little larger, so that all look
  // equally heavy.
  function shapePath(setup, x, y, r) {
    const f = (v) => fmt(v);
    switch (SHAPES[setup % 4]) {
      case "square": {
        const h = r * 0.88;
        return `M${f(x - h)},${f(y - h)}h${f(2 * h)}v${f(2 * h)}h${f(-2 * h)}Z`;
      }
      case "triangle": {
        const o = r * 1.3;
        return `M${f(x)},${f(y - o)}L${f(x + o * 0.866)},${f(y + o * 0.5)}L${f(x - o * 0.866)},${f(y + o * 0.5)}Z`;
      }
      case "diamond": {
        const o = r * 1.25;
        return `M${f(x)},${f(y - o)}L${f(x + o)},${f(y)}L${f(x)},${f(y + o)}L${f(x - o)},${f(y)}Z`;
      }
      default:
        return circlePath(x, y, r);
    }
  }

  function circlePath(x, y, r) {
    return `M${fmt(x - r)},${fmt(y)}a${r},${r} 0 1,0 ${2 * r},0a${r},${r} 0 1,0 ${-2 * r},0Z`;
  }

  // An SVG element as markup: the chart's parts are written as one text
  // each and handed to the browser at once, which is quicker than building
  // them element by element.
  function svgMarkup(tag, attrs, text) {
    let markup = "<" + tag;
    for (const [k, v] of Object.entries(attrs)) markup += ` ${k}="${esc(v)}"`;
    return text === undefined ? markup + "/>" : markup + ">" + esc(text) + "</" + tag + ">";
  }

  // A group holding `markup`, parsed as SVG.
  function svgGroup(markup) {
    const group = svg("g");
    group.innerHTML = markup;
    return group;
  }

  // Labels of digits centred on their places, as one text: each digit has
  // its own place (the font's digits are all equally wide).
  function digitsText(labels, y, size) {
    const width = size * 0.556;
    const xs = [];
    let text = "";
    for (const l of labels) {
      const start = l.x - (l.text.length * width) / 2;
      for (let i = 0; i < l.text.length; i++) xs.push(fmt(start + i * width));
      text += l.text;
    }
    return svgMarkup("text", { x: xs.join(" "), y, "font-size": size, fill: "#444" }, text);
  }

  // The gears of a set-up (its "marks": "row,position,flags,high,label;"
  // each) as markup: marks filled, hollow (a crossed chain) and ringed (a
  // near-duplicate), a stepless unit's ranges as bars; a few paths, however
  // many gears.
  function drawGears(marks, s, rowY, X, markR) {
    const color = COLORS[s % 4];
    let filled = "", hollow = "", rings = "", bars = "", hollowBars = "";
    const labels = rowY.map(() => []);
    for (const mark of marks.split(";")) {
      if (!mark) continue;
      const [row, position, flagText, high, label] = mark.split(",");
      const flags = Number(flagText);
      const cy = rowY[Number(row)];
      const cx = X(Number(position));
      if (flags & 4) {
        const bar = `M${cx},${cy}H${Math.max(X(Number(high)), cx)}`;
        if (flags & 2) hollowBars += bar;
        else bars += bar;
      } else {
        if (flags & 2) hollow += shapePath(s, cx, cy, markR);
        else filled += shapePath(s, cx, cy, markR);
        if (flags & 1) rings += circlePath(cx, cy, markR + 3.5);
      }
      if (label) labels[Number(row)].push({ x: cx, text: label });
    }
    const round = { fill: "none", "stroke-linecap": "round" };
    let markup = "";
    if (bars) markup += svgMarkup("path", { d: bars, stroke: color, "stroke-width": 2 * markR, ...round });
    if (hollowBars) {
      markup += svgMarkup("path", { d: hollowBars, stroke: color, "stroke-width": 2 * markR, ...round });
      markup += svgMarkup("path", { d: hollowBars, stroke: "#fff", "stroke-width": 2 * markR - 3.2, ...round });
    }
    if (filled) markup += svgMarkup("path", { d: filled, fill: color, stroke: color, "stroke-width": 1 });
    if (hollow) markup += svgMarkup("path", { d: hollow, fill: "#fff", stroke: color, "stroke-width": 1.6 });
    if (rings) markup += svgMarkup("path", { d: rings, fill: "none", stroke: color, "stroke-width": 1.2 });
    labels.forEach((row, r) => {
      if (!row.length) return;
      row.sort((a, b) => a.x - b.x);
      markup += digitsText(spaced(row, 16), rowY[r] - markR - 4, 10);
    });
    return markup;
  }

  const CHART = { font: 13, rowH: 26, top: 8, markR: 5.5, right: 16 };

  const rowYs = (setup) => setup.rows.map((_, r) => 24 + r * CHART.rowH + CHART.rowH / 2 + 4);

  // One set-up's part of the chart that stays when the axis moves, from its
  // own top: its mark and name (or why it has no gears), its rows with their
  // labels, the line under it.
  function setupFrame(setup, s, W, left) {
    const { rowH, markR } = CHART;
    const color = COLORS[s % 4];
    let markup = svgMarkup("path", { d: shapePath(s, 9, 8, markR), fill: color, stroke: color }) +
      svgMarkup("text", { x: 22, y: 12.5, fill: color, "font-weight": "bold" }, setup.legend);
    if (!setup.complete) return { group: svgGroup(markup), height: 24 };
    const rowY = rowYs(setup);
    markup += svgMarkup("path", { d: rowY.map((y) => `M${left},${y}H${W - CHART.right}`).join(""),
      stroke: "#ececec", fill: "none" });
    markup += `<g fill="${color}" text-anchor="end">` + setup.rows.map((label, r) =>
      svgMarkup("text", { x: left - 8, y: rowY[r] + 4.5 }, label)).join("") + "</g>";
    const height = 24 + setup.rows.length * rowH + 10;
    markup += svgMarkup("path", { d: `M0,${height - 4}H${W}`, stroke: "#c8c8c8", fill: "none" });
    return { group: svgGroup(markup), height };
  }

  // One set-up's part of the chart as drawn: its frame, and its gears along
  // the axis in a group of their own. Either is drawn again only when what
  // it shows changed: a moving axis moves the gears, and the rows stay.
  function setupPart(part, setup, s, W, left, X, axisKey) {
    const frameKey = JSON.stringify([W, left, setup.legend, setup.complete, setup.rows]);
    const gearsKey = axisKey + "\n" + setup.rows.length + "\n" + setup.marks;
    const drawn = part || { group: svg("g"), y: null };
    if (drawn.frameKey !== frameKey) {
      const frame = setupFrame(setup, s, W, left);
      if (drawn.frame) drawn.frame.replaceWith(frame.group);
      else drawn.group.prepend(frame.group);
      Object.assign(drawn, { frame: frame.group, height: frame.height, frameKey });
    }
    if (drawn.gearsKey !== gearsKey) {
      const gears = svgGroup(setup.complete ? drawGears(setup.marks, s, rowYs(setup), X, CHART.markR) : "");
      if (drawn.gears) drawn.gears.replaceWith(gears);
      else drawn.group.append(gears);
      Object.assign(drawn, { gears, gearsKey });
    }
    return drawn;
  }

  // The chart as an SVG `W` units wide (one unit a pixel on the page): a
  // row per chainring (and gearbox gear, hub gear) of each set-up, its gears
  // as marks along a logarithmic axis, the description for screen readers.
  // With `kept` (the chart drawn before), only the parts that changed are
  // drawn again: a set-up whose part is as before keeps it, and stays where
  // it is on the page.
  function chartSvg(chart, description, W, kept) {
    const { font, top, right } = CHART;
    const longest = Math.max(0, ...chart.setups.flatMap((s) => s.rows.map((r) => r.length)));
    const left = Math.min(Math.round(W * 0.4), longest * font * 0.6 + 16);
    const plotW = W - left - right;
    const X = (p) => fmt(left + p * plotW);
    let chartParts = kept && kept.width === W ? kept : null;
    if (!chartParts) {
      const root = svg("svg", { xmlns: SVG, width: W, viewBox: `0 0 ${W} 100`, role: "img",
        "aria-labelledby": "chart-title", "aria-describedby": "chart-desc",
        "font-family": "Liberation Sans, Arial, Helvetica, sans-serif", "font-size": font });
      const title = svg("title", { id: "chart-title" });
      const desc = svg("desc", { id: "chart-desc" });
      const background = svg("rect", { x: 0, y: 0, width: W, height: 100, fill: "#fff" });
      const grid = svg("g", { stroke: "#dcdcdc" });
      const body = svg("g");
      const axis = svg("g");
      root.append(title, desc, background, grid, body, axis);
      chartParts = { width: W, root, title, desc, background, grid, body, axis, setups: [] };
      if (kept) {
        for (const k of Object.keys(kept)) delete kept[k];
        chartParts = Object.assign(kept, chartParts);
      }
    }
    const c = chartParts;
    if (c.title.textContent !== "Gangübersicht: " + chart.axisTitle) c.title.textContent = "Gangübersicht: " + chart.axisTitle;
    if (c.desc.textContent !== description) c.desc.textContent = description;
    const axisKey = JSON.stringify([left, chart.ticks]);
    let y = top;
    chart.setups.forEach((setup, s) => {
      const part = setupPart(c.setups[s], setup, s, W, left, X, axisKey);
      if (!c.setups[s]) c.body.append(part.group);
      c.setups[s] = part;
      if (part.y !== y) {
        part.group.setAttribute("transform", `translate(0,${y})`);
        part.y = y;
      }
      y += part.height;
    });
    for (const gone of c.setups.splice(chart.setups.length)) gone.group.remove();
    const axisY = y + 4;
    const height = drawAxis(c, chart, axisY, left, plotW, X, W);
    if (c.height !== height) {
      c.root.setAttribute("viewBox", `0 0 ${W} ${height}`);
      c.root.setAttribute("height", height);
      c.background.setAttribute("height", height);
      c.height = height;
    }
    return c.root;
  }

  // The axis with its ticks and title, the grid above it and what the ring
  // and the hollow mark mean; redrawn only when it moves or changes.
  function drawAxis(c, chart, axisY, left, plotW, X, W) {
    const { font, top, markR, right } = CHART;
    const key = JSON.stringify([axisY, left, chart.ticks, chart.axisTitle, chart.nearLegend, chart.crossedLegend]);
    if (c.axisKey === key) return c.axisHeight;
    c.axisKey = key;
    const ticks = chart.ticks.map((t) => ({ x: X(t.position), text: t.label }));
    c.grid.replaceChildren(svg("path", { d: ticks.map((t) => `M${t.x},${top}V${axisY}`).join("") || "M0,0" }));
    const axis = c.axis;
    axis.replaceChildren(svg("path", { d: ticks.map((t) => `M${t.x},${axisY}v5`).join("") || "M0,0", stroke: "#333" }));
    const tickLabels = svg("g", { "text-anchor": "middle" });
    for (const t of spaced(ticks, font * 2.6)) {
      tickLabels.append(svg("text", { x: t.x, y: axisY + 19 }, t.text));
    }
    axis.append(tickLabels);
    axis.append(svg("path", { d: `M${left},${axisY}H${W - right}`, stroke: "#333" }));
    axis.append(svg("text", { x: fmt(left + plotW / 2), y: axisY + 38, "text-anchor": "middle",
      "font-weight": "bold" }, chart.axisTitle));
    let ly = axisY + 62;
    axis.append(svg("path", { d: shapePath(0, 14, ly - 4, markR), fill: "#444", stroke: "#444" }));
    axis.append(svg("path", { d: circlePath(14, ly - 4, markR + 3.5), fill: "none", stroke: "#444",
      "stroke-width": 1.2 }));
    axis.append(svg("text", { x: 30, y: ly, fill: "#444" }, chart.nearLegend));
    ly += 22;
    axis.append(svg("path", { d: shapePath(0, 14, ly - 4, markR), fill: "#fff", stroke: "#444",
      "stroke-width": 1.6 }));
    axis.append(svg("text", { x: 30, y: ly, fill: "#444" }, chart.crossedLegend));
    c.axisHeight = Math.ceil(ly + 10);
    return c.axisHeight;
  }

  // The chart as wide as its place on the page; its remarks below it.
  // The chart's width is measured when the page's width changes, never
  // while it is drawn: measuring then would lay out the page in between.
  const shownChart = {};
  let chartWidth = 0;
  function measureChart() {
    chartWidth = Math.max(280, Math.min(1100, Math.floor($("chart-box").clientWidth || 800)));
  }
  function renderChart(chart, description) {
    const box = $("chart-box");
    if (!chartWidth) measureChart();
    const root = chartSvg(chart, description, chartWidth, shownChart);
    if (box.firstChild !== root) box.replaceChildren(root);
    const remarks = $("chart-remarks");
    const html = chart.setups.map((setup) => {
      const text = [setup.note, setup.warning].filter(Boolean).join(" ");
      return text ? cell("p", setup.name + ": " + text) : "";
    }).join("");
    if (remarks.innerHTML !== html) remarks.innerHTML = html;
  }

  // ---------------------------------------------------------------- files

  function download(name, blob) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function bytesOf(latin1) {
    const bytes = new Uint8Array(latin1.length);
    for (let i = 0; i < latin1.length; i++) bytes[i] = latin1.charCodeAt(i);
    return bytes;
  }

  function baseName() {
    const entry = current().entry;
    const name = entry.fileName ? entry.fileName.replace(/\.zpf$/i, "") : "zapfel";
    return name;
  }

  function saveSetup() {
    const reply = request("zapfel_file_bytes", { entry: current().entry });
    if (reply.error) {
      status("Nicht gespeichert: " + reply.error, true);
      return;
    }
    download(reply.fileName, new Blob([bytesOf(reply.bytes)], { type: "application/octet-stream" }));
    status("Gespeichert als " + reply.fileName + ".");
  }

  function saveCsv() {
    const table = state.computed.table;
    download(baseName() + ".csv", new Blob([table.csv], { type: "text/csv;charset=utf-8" }));
  }

  function saveSequence() {
    download(baseName() + "-schaltfolge.csv",
      new Blob([state.computed.sequenceCsv], { type: "text/csv;charset=utf-8" }));
  }

  // The chart file: 1000 units wide, whatever the page's width.
  function chartSvgText() {
    const root = chartSvg(state.computed.chart, state.computed.description, 1000);
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(root);
  }

  function saveSvg() {
    download(baseName() + ".svg", new Blob([chartSvgText()], { type: "image/svg+xml" }));
  }

  function savePng() {
    const text = chartSvgText();
    const [w, h] = /viewBox="0 0 (\d+) (\d+)"/.exec(text).slice(1).map(Number);
    const scale = 1000 / w;
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = 1000;
      canvas.height = Math.round(h * scale);
      const context = canvas.getContext("2d");
      context.fillStyle = "#fff";
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => download(baseName() + ".png", blob), "image/png");
    };
    image.onerror = () => status("Das Bild ließ sich nicht erzeugen.", true);
    image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(text);
  }

  // Reads a chosen or dropped file: into the set-up shown (`replace`) or as
  // a further one. A file that cannot be read changes nothing.
  async function openFile(file, replace) {
    if (!replace && state.setups.length >= MAX_SETUPS) {
      status(file.name + ": Es sind schon " + MAX_SETUPS + " Antriebe da; erst einen entfernen.", true);
      return;
    }
    if (file.size > presets.maxFileBytes) {
      status(file.name + ": " + presets.tooLarge, true);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      status(file.name + ": Die Datei ließ sich nicht lesen.", true);
      return;
    }
    const reply = loadBytes(file.name, bytes);
    if (reply.error) {
      status(file.name + ": " + reply.error, true);
      return;
    }
    const setup = newSetup(reply.form, reply.entry, true);
    if (replace) {
      state.setups[state.selected] = setup;
    } else {
      state.setups.push(setup);
      state.selected = state.setups.length - 1;
    }
    showForm(setup);
    update();
    status("Geladen: " + file.name);
  }

  // A file dropped or picked while the page shows only the untouched first
  // set-up takes its place.
  function replacesFirst() {
    return state.setups.length === 1 && state.setups[0].pristine;
  }

  // ---------------------------------------------------------------- links

  function makeLink() {
    const reply = request("zapfel_link", { quantity: state.quantity,
      entries: state.setups.map((s) => s.entry) });
    if (reply.error) {
      status("Kein Link: " + reply.error, true);
      return;
    }
    const url = location.href.split("#")[0] + "#" + reply.fragment;
    history.replaceState(null, "", url);
    $("link-box").hidden = false;
    $("link-text").value = url;
    $("link-text").focus();
    $("link-text").select();
    status("Der Link steht in der Adresszeile und im Feld darunter.");
  }

  function copyLink() {
    const text = $("link-text").value;
    const done = () => status("Link kopiert.");
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text).then(done, () => {
        $("link-text").select();
        status("Bitte mit Strg+C kopieren.");
      });
    } else {
      $("link-text").select();
      status(document.execCommand && document.execCommand("copy") ? "Link kopiert." : "Bitte mit Strg+C kopieren.");
    }
  }

  // Opens the set-ups of the link in the address; a link edited by hand
  // gives its message, and the page keeps what it showed.
  function openLink(hash) {
    if (!hash || hash === "#") return false;
    const reply = call("zapfel_open_link", hash);
    if (reply.error) {
      status(reply.error, true);
      return false;
    }
    state.setups = reply.entries.map((e) => newSetup(e.form, e.entry, true));
    state.selected = 0;
    state.quantity = reply.quantity;
    $("quantity").value = state.quantity;
    showForm(current());
    update();
    status("Geöffnet: " + state.setups.length + (state.setups.length === 1 ? " Antrieb" : " Antriebe") + " aus dem Link.");
    return true;
  }

  // ---------------------------------------------------------------- set-ups

  function select(index) {
    state.selected = index;
    showForm(current());
    update();
  }

  function addSetup() {
    if (state.setups.length >= MAX_SETUPS) return;
    state.setups.push(newSetup(presets.newForm, null, false));
    state.selected = state.setups.length - 1;
    showForm(current());
    update();
    form.name.focus();
  }

  function removeSetup() {
    if (state.setups.length <= 1) return;
    state.setups.splice(state.selected, 1);
    state.selected = Math.min(state.selected, state.setups.length - 1);
    showForm(current());
    update();
    status("Antrieb entfernt.");
  }

  // The line under the list of set-ups: what a load, a save or a link did,
  // read out by screen readers.
  function status(text, error) {
    const box = $("status");
    box.textContent = text;
    box.classList.toggle("error", Boolean(error));
  }

  function pickFile(replace) {
    const input = $("file-input");
    input.dataset.replace = replace ? "1" : "0";
    input.value = "";
    input.click();
  }

  // A file dropped anywhere on the page is read; while it is dragged over
  // the page, the page says so.
  function wireDrop() {
    let depth = 0;
    const overlay = $("drop-overlay");
    document.addEventListener("dragenter", (e) => {
      if (!e.dataTransfer || !Array.from(e.dataTransfer.types).includes("Files")) return;
      e.preventDefault();
      depth++;
      overlay.hidden = false;
    });
    document.addEventListener("dragleave", () => {
      depth = Math.max(0, depth - 1);
      if (depth === 0) overlay.hidden = true;
    });
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", async (e) => {
      e.preventDefault();
      depth = 0;
      overlay.hidden = true;
      const files = Array.from(e.dataTransfer ? e.dataTransfer.files : []);
      for (const file of files) await openFile(file, replacesFirst());
    });
  }

  function wire() {
    $("setup-form").addEventListener("input", onFormInput);
    $("setup-form").addEventListener("submit", (e) => e.preventDefault());
    $("quantity").addEventListener("input", () => {
      state.quantity = $("quantity").value;
      update();
    });
    $("near").addEventListener("input", () => {
      state.nearPercent = Number($("near").value);
      update();
    });
    $("add-setup").addEventListener("click", addSetup);
    $("remove-setup").addEventListener("click", removeSetup);
    $("open-file").addEventListener("click", () => pickFile(true));
    $("compare-file").addEventListener("click", () => pickFile(false));
    $("file-input").addEventListener("change", (e) => {
      const file = e.target.files[0];
      const how = e.target.dataset.replace;
      e.target.dataset.replace = "";
      if (file) openFile(file, how === "1" || (how !== "0" && replacesFirst()));
    });
    $("save-file").addEventListener("click", saveSetup);
    $("save-csv").addEventListener("click", saveCsv);
    $("save-sequence").addEventListener("click", saveSequence);
    $("save-svg").addEventListener("click", saveSvg);
    $("save-png").addEventListener("click", savePng);
    $("make-link").addEventListener("click", makeLink);
    $("copy-link").addEventListener("click", copyLink);
    $("print").addEventListener("click", () => window.print());
    window.addEventListener("hashchange", () => openLink(location.hash));
    let resizing = null;
    const redrawChart = () => {
      const before = chartWidth;
      measureChart();
      if (state.computed && chartWidth !== before) {
        renderChart(state.computed.chart, state.computed.description);
      }
    };
    window.addEventListener("resize", () => {
      cancelAnimationFrame(resizing);
      resizing = requestAnimationFrame(redrawChart);
    });
    window.addEventListener("beforeprint", redrawChart);
    window.addEventListener("afterprint", redrawChart);
    wireDrop();
  }

  function start(m) {
    module = m;
    presets = call("zapfel_presets");
    fillLists();
    wire();
    const example = structuredClone(presets.newForm);
    Object.assign(example, EXAMPLE);
    state.setups = [newSetup(example, null, false)];
    $("quantity").value = state.quantity;
    $("near").value = String(state.nearPercent);
    for (const id of ["setups", "editor", "results", "share"]) $(id).hidden = false;
    $("loading").remove();
    showForm(current());
    if (!openLink(location.hash)) update();
    document.documentElement.dataset.ready = "1";
    requestAnimationFrame(() => performance.mark("zapfel-first-frame"));
  }

  ZapfelModule().then(start, (e) => {
    $("loading").textContent = "Zapfel ließ sich nicht starten: " + e;
  });
})();
