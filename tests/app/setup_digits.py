#!/usr/bin/env python3
"""zapfel --tabelle and --schaltfolge on the set-ups riders have today, by
the real program, every digit checked against values computed here from
the exact fractions (Python's fractions, no code shared with the program):
a 1 x 12 mountain bike, a 2 x 12 road bike, a Rohloff touring bike and an
old 3 x 9 data set file, in gear inches and gain ratio, and in the three
quantities of the main window.

The program keeps every value as a 6-byte real and computes in the 80-bit
extended format; this script computes the exact value and rounds it half
away from zero at the shown place. The two agree unless the exact value
lies within a few units of the 12th digit of a rounding boundary, so each
expected text first checks that it does not (a case that close would be
no test of the digits, and is refused here).

usage: setup_digits.py PROGRAM
"""
import csv
import io
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_UP, Decimal
from fractions import Fraction
from pathlib import Path

PROGRAM = sys.argv[1]
failures = []

# 3.1415926 and 6.2831852, the program's factors, and 25.4 mm to the inch.
PI = Fraction(31415926, 10**7)
INCH = Fraction(254, 10)
MARGIN = Fraction(1, 10**9)  # relative distance a value keeps from a boundary

ROHLOFF = ("3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 "
           "4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15")


def round_half_even(x):
    floor = x.numerator // x.denominator
    rest = x - floor
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and floor % 2 == 1):
        return floor + 1
    return floor


def text(value, places):
    """The digits of a value, rounded half away from zero, after checking it
    keeps its distance from every boundary of that rounding."""
    scaled = value * 10**places
    nearest_boundary = Fraction(2 * round(scaled - Fraction(1, 2)) + 1, 2)
    if abs(scaled - nearest_boundary) <= abs(scaled) * MARGIN:
        raise AssertionError(f"{float(value)} lies on a rounding boundary: pick another case")
    quantized = Decimal(value.numerator) / Decimal(value.denominator)
    return str(quantized.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))


class Wheel:
    def __init__(self, radius=None, etrto=None, circumference=None):
        if radius is not None:
            self.line = None
            self.diameter = Fraction(2 * radius)
            self.circumference = round_half_even(radius * 2 * PI)
        elif etrto is not None:
            width, bead = etrto
            self.line = f"Rad=ETRTO {width}-{bead}"
            self.diameter = Fraction(bead + 2 * width)
            self.circumference = round_half_even(self.diameter * PI)
        else:
            self.line = f"Rad=Umfang {circumference}"
            self.diameter = Fraction(circumference) / PI
            self.circumference = circumference


class SetUp:
    def __init__(self, name, chainrings, sprockets, wheel, radius_line, cadence=90, crank=None,
                 hub=None):
        self.name, self.chainrings, self.sprockets = name, chainrings, sprockets
        self.wheel, self.radius_line, self.cadence = wheel, radius_line, cadence
        self.crank, self.hub = crank, hub

    def hub_ratios(self):
        if self.hub is None:
            return [None]
        return [Fraction(r) for r in self.hub.split()]

    def file_bytes(self):
        lines = [self.name, str(self.radius_line), str(self.cadence), str(len(self.chainrings))]
        lines += [str(c) for c in self.chainrings]
        lines += [str(len(self.sprockets))] + [str(s) for s in self.sprockets]
        extension = []
        if self.crank is not None:
            extension.append(f"Kurbel={self.crank}")
        if self.hub is not None:
            extension += ["Nabe=Rohloff Speedhub 500/14", "Nabe-Stufen=" + self.hub,
                          "Nabe-Grenze=1.9", "Nabe-Quelle=Rohloff-Handbuch"]
        if self.wheel.line:
            extension.append(self.wheel.line)
        if extension:
            lines += ["[Zapfel-Antrieb]"] + extension
        return ("\r\n".join(lines) + "\r\n").encode("cp1252")

    def value(self, ratio, quantity, crank):
        development = ratio * self.wheel.circumference / 1000
        return {
            "übersetzung": ratio,
            "entfaltung": development,
            "tempo": development * self.cadence * 60 / 1000,
            "zoll": ratio * self.wheel.diameter / INCH,
            "gainratio": ratio * self.wheel.diameter / 2 / crank,
        }[quantity]

    def gears(self, quantity, crank):
        """(chainring, hub gear, sprocket, exact value), in the program's order."""
        crank = self.crank or crank or 170
        result = []
        for c in self.chainrings:
            for h, hub in enumerate(self.hub_ratios(), start=1):
                for s in self.sprockets:
                    ratio = Fraction(c, s) * (hub if hub is not None else 1)
                    result.append((c, h if hub is not None else 0, s,
                                   self.value(ratio, quantity, crank)))
        return result


PLACES = {"übersetzung": 2, "entfaltung": 2, "tempo": 1, "zoll": 1, "gainratio": 2}

SETUPS = [
    SetUp("MTB 1x12", [32], [10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52],
          Wheel(etrto=(60, 622)), 371, crank=175),
    SetUp("Rennrad 2x12", [50, 34], [11, 12, 13, 14, 15, 17, 19, 21, 24, 27, 30, 34],
          Wheel(etrto=(25, 622)), 336, cadence=95),
    SetUp("Reiserad Rohloff", [40], [16], Wheel(circumference=2155), 343, hub=ROHLOFF),
    SetUp("Trekking 3x9", [48, 36, 26], [11, 13, 15, 17, 20, 23, 26, 30, 34],
          Wheel(radius=340), 340, cadence=80),
]


def run(*arguments):
    done = subprocess.run([PROGRAM, *arguments], capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def csv_rows(block):
    return list(csv.reader(io.StringIO(block, newline="")))


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def check_table(setup, path, quantity, crank):
    arguments = ["--tabelle", str(path), "--anzeige", quantity, "--csv"]
    if crank:
        arguments += ["--kurbel", str(crank)]
    status, out, err = run(*arguments)
    what = f"{setup.name} --tabelle --anzeige {quantity}"
    check(what, status == 0 and err == "", f"status {status}, stderr {err!r}")
    rows = csv_rows(out)
    hub = setup.hub is not None
    labels = 2 if hub else 1
    header = (["Nabe"] if hub else []) + ["Zähne"] + [str(c) for c in setup.chainrings]
    check(what, rows and rows[0] == header, f"header {rows[:1]}")
    cells = {}
    for row in rows[1:]:
        for i, c in enumerate(setup.chainrings):
            key = (c, int(row[0]) if hub else 0, int(row[labels - 1]))
            cells[key] = row[labels + i]
    gears = setup.gears(quantity, crank)
    check(what, len(cells) == len(gears), f"{len(cells)} cells for {len(gears)} gears")
    for c, h, s, value in gears:
        want = text(value, PLACES[quantity])
        got = cells.get((c, h, s))
        check(what, got == want, f"{c} × {s} (hub gear {h}): {got}, expected {want}")


def check_sequence(setup, path, quantity, crank):
    arguments = ["--schaltfolge", str(path), "--anzeige", quantity, "--csv"]
    if crank:
        arguments += ["--kurbel", str(crank)]
    status, out, err = run(*arguments)
    what = f"{setup.name} --schaltfolge --anzeige {quantity}"
    check(what, status == 0 and err == "", f"status {status}, stderr {err!r}")
    blocks = out.split("\r\n\r\n")
    check(what, len(blocks) == 2, f"{len(blocks)} blocks")
    sequence = csv_rows(blocks[0] + "\r\n")
    places = PLACES[quantity]
    gears = sorted(setup.gears(quantity, crank), key=lambda g: g[3])
    check(what, len(sequence) == len(gears) + 1, f"{len(sequence) - 1} rows for {len(gears)} gears")
    for rank, (row, gear) in enumerate(zip(sequence[1:], gears), start=1):
        check(what, row[0] == str(rank), f"rank {row[0]}, expected {rank}")
        check(what, row[2] == text(gear[3], places),
              f"rank {rank}: {row[2]}, expected {text(gear[3], places)}")
        if rank < len(gears):
            step = (gears[rank][3] / gear[3] - 1) * 100
            check(what, row[3] == text(step, 1), f"rank {rank} step {row[3]}, expected {text(step, 1)}")
    summary = {row[0]: row[1] for row in csv_rows(blocks[1])[1:]}
    low, high = gears[0], gears[-1]

    def gear_text(gear):
        c, h, s, value = gear
        return f"{text(value, places)} ({c} × {s}" + (f", Nabe {h})" if h else ")")

    check(what, summary.get("Kleinster Gang") == gear_text(low),
          f"lowest {summary.get('Kleinster Gang')}, expected {gear_text(low)}")
    check(what, summary.get("Größter Gang") == gear_text(high),
          f"highest {summary.get('Größter Gang')}, expected {gear_text(high)}")
    # The range of the drive ratios, in whole percent.
    ratios = sorted(setup.gears("übersetzung", crank), key=lambda g: g[3])
    total = ratios[-1][3] / ratios[0][3] * 100
    check(what, summary.get("Gesamtbereich in %") == text(total, 0),
          f"range {summary.get('Gesamtbereich in %')}, expected {text(total, 0)}")
    check(what, summary.get("Gänge") == str(len(gears)), f"gears {summary.get('Gänge')}")


with tempfile.TemporaryDirectory() as folder:
    for number, setup in enumerate(SETUPS):
        path = Path(folder) / f"rad{number}.zpf"
        path.write_bytes(setup.file_bytes())
        for quantity in ["zoll", "gainratio", "übersetzung", "entfaltung", "tempo"]:
            # --kurbel gives the set-ups without a crank length of their own
            # one; the 1 x 12 keeps its file's 175 mm.
            crank = 172 if quantity == "gainratio" else None
            check_table(setup, path, quantity, crank)
            check_sequence(setup, path, quantity, crank)

if failures:
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1)
print(f"PASS: the digits of {len(SETUPS)} set-ups in 5 quantities")
