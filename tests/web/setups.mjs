// Random data set files for the differential test, reproducible from a
// seed: set-ups the main window holds whole, ones with 10 to 15 sprockets,
// hubs, gearboxes and stepless units, wheels given every way, crank lengths,
// and a few malformed ones. Each file is a string of one character per
// byte (Windows-1252), lines ended by CR LF.

// A small fast generator (mulberry32): the same seed gives the same files.
export function randomSource(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    int: (low, high) => low + Math.floor(next() * (high - low + 1)),
    pick: (list) => list[Math.floor(next() * list.length)],
    chance: (p) => next() < p,
  };
}

const ROHLOFF = "3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 " +
  "15/22 24/31 155/176 1 176/155 31/24 22/15";
const TIRES = ["47-622 (28x1.75)", "37-622 (28\")", "25-571 (26\" Tria)", "53-559 (26x2.1 MTB)",
  "47-305 (16x1.75)"];

// n different whole numbers from low to high, ascending.
function distinct(r, n, low, high) {
  const set = new Set();
  while (set.size < n) set.add(r.int(low, high));
  return [...set].sort((a, b) => a - b);
}

// Ratios ascending: whole numbers, decimals and fractions as a rider types
// them.
function ratios(r, n) {
  const values = distinct(r, n, 200, 4000).map((v) => v / 1000);
  return values.map((v) => {
    const kind = r.int(0, 3);
    if (kind === 0) return v.toFixed(3).replace(/0+$/, "").replace(/\.$/, "");
    if (kind === 1) return (Math.round(v * 1000) + "/1000");
    if (kind === 2) return v.toFixed(2).replace(".", ",");
    return Math.round(v * 48) + "/48";
  });
}

function unitLines(r, key, stepless) {
  const lines = [];
  if (stepless) {
    lines.push(key + "=" + r.pick(["NuVinci N380", "Enviolo Trekking", "Stufenlos " + r.int(1, 9)]));
    const [low, high] = distinct(r, 2, 300, 2500).map((v) => (v / 1000).toFixed(3));
    lines.push(key + "-Stufenlos=" + low + " " + high);
  } else if (key === "Nabe" && r.chance(0.3)) {
    lines.push("Nabe=Rohloff Speedhub 500/14", "Nabe-Stufen=" + ROHLOFF);
  } else {
    lines.push(key + "=" + r.pick(["Alfine", "Pinion P", "Eigen", "Nexus"]) + " " + r.int(2, 18));
    lines.push(key + "-Stufen=" + ratios(r, r.int(2, 18)).join(" "));
  }
  if (key === "Nabe" && r.chance(0.4)) {
    lines.push("Nabe-Grenze=" + r.pick(["1.9", "2.5", "1.8", "2"]));
    if (r.chance(0.5)) lines.push("Nabe-Quelle=Handbuch");
  }
  return lines;
}

function wheelLine(r) {
  switch (r.int(0, 3)) {
    case 0: return "Rad=ETRTO " + r.int(18, 62) + "-" + r.pick([622, 571, 559, 406, 305, 584]);
    case 1: return "Rad=Umfang " + r.int(900, 2400);
    case 2: return "Rad=Reifen " + r.pick(TIRES);
    default: return null;
  }
}

// Spoils one line of an extension the way a hand edit would.
function spoil(r, lines) {
  switch (r.int(0, 4)) {
    case 0: lines.push("Farbe=rot"); break;
    case 1: lines.push("Kurbel=" + r.pick([40, 300, "17x"])); break;
    case 2: lines.push("Nabe=Doppelt", "Nabe-Stufen=1 0.5"); break;
    case 3: lines.push("Rad=ETRTO 37"); break;
    default: lines.push("Getriebe-Stufen=1 2", "Getriebe-Stufenlos=0.5 2"); break;
  }
}

// The i-th file of the seed: its kind, its name and its bytes.
export function randomFile(r, i) {
  const kind = i % 10 < 4 ? "window" : i % 10 < 6 ? "many" : i % 10 < 9 ? "units" : "odd";
  const chainrings = distinct(r, r.int(1, 4), 20, kind === "odd" ? 999 : 60).reverse();
  let sprocketCount = kind === "window" ? r.int(1, 9) : r.int(10, 15);
  if (kind === "units") sprocketCount = r.int(1, 15);
  const sprockets = distinct(r, sprocketCount, 9, kind === "odd" ? 998 : 52);
  // Now and then an entry that breaks the order, which the window's rule drops.
  if (kind === "window" && r.chance(0.15)) sprockets.splice(r.int(0, sprockets.length), 0, r.int(1, 60));
  if (kind === "window" && r.chance(0.05)) sprockets.length = 0;
  const radius = kind === "window" && r.chance(0.05) ? 0 : r.int(150, 400);
  const cadence = r.chance(0.1) ? r.int(0, 260) : r.int(40, 140);
  const name = r.pick(["Rennrad", "Tour", "Stadtrad ä", "MTB", "Reise", ""]) + (r.chance(0.5) ? " " + i : "");
  const lines = [name, String(radius), String(cadence), String(chainrings.length), ...chainrings.map(String),
    String(sprockets.length), ...sprockets.map(String)];
  const extension = [];
  if (kind === "units" || kind === "odd") {
    if (r.chance(0.7)) extension.push(...unitLines(r, "Nabe", r.chance(0.25)));
    if (r.chance(0.4)) extension.push(...unitLines(r, "Getriebe", r.chance(0.2)));
  }
  if (kind !== "window") {
    const wheel = wheelLine(r);
    if (wheel) extension.push(wheel);
    if (r.chance(0.4)) extension.push("Kurbel=" + r.int(100, 250));
  }
  if (kind === "odd" && r.chance(0.6)) spoil(r, extension);
  if (extension.length) lines.push("[Zapfel-Antrieb]", ...extension);
  const text = lines.map((l) => l + "\r\n").join("");
  // Windows-1252 is Latin-1 for "ä".
  return { kind, name: "r" + String(i).padStart(3, "0") + ".zpf", bytes: text };
}
