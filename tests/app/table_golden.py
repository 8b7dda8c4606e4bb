#!/usr/bin/env python3
"""zapfel --tabelle, text and CSV, byte for byte as recorded: the window's
data sets (the reader's seed files, hand-made and generated ones, with
lists in and out of order, teeth of 0 and below, wheels and cadences out of
range) and set-ups beyond the window (hubs, gearboxes, stepless units, up
to 4 x 15, other wheels and cranks, broken extensions), each in the display
after a load and in every quantity. The record is the program's output when
the table moved into the gear grid; any change of a byte fails.

usage: table_golden.py PROGRAM RECORD [CORPUS]    compare
       table_golden.py PROGRAM RECORD [CORPUS] --write    record anew
"""
import subprocess
import sys
import tempfile
from pathlib import Path

ROHLOFF = ("3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 "
           "4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15")
PINION = ("1 1.24 1.54 1.91 2.37 2.94 3.65 4.53 5.62 6.97 8.65 10.73 13.31 16.51 20.48 "
          "25.41 31.52 39.1")


def crlf(*lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def layout(name, radius, cadence, chainrings, sprockets):
    return [name, str(radius), str(cadence), str(len(chainrings)), *map(str, chainrings),
            str(len(sprockets)), *map(str, sprockets)]


def window_files():
    files = {
        "winter": crlf(*layout("Winterrad", 335, 90, [48, 38, 28], [12, 14, 16, 18, 21, 24, 28])),
        "road": crlf(*layout("Rennrad", 335, 90, [52, 42, 30],
                             [12, 13, 14, 15, 16, 17, 19, 21, 23])),
        "no description": crlf(*layout("", 335, 90, [52, 39], [12, 13])),
        "zero after the first chainring": crlf("d", "335", "90", "2", "52", "0", "1", "12"),
        "a single chainring 0": crlf("d", "335", "90", "1", "0", "2", "12", "14"),
        "negative chainring": crlf("d", "335", "90", "1", "-5", "2", "12", "14"),
        "radius beyond the circumference's range": crlf("d", "341782644", "90", "1", "52"),
        "huge radius": crlf(*layout("Riesenrad", 341782643, 90, [52], [12, 13])),
        "malformed cadence": crlf("d", "335", "9x"),
        "no wheel": crlf(*layout("N", 0, 90, [52], [12, 13])),
        "no lists": crlf("leer", "335", "90", "0", "0"),
        "umlauts": crlf(*layout("Rad f\xfcr \xc4ste", 340, 250, [50, 34], [11, 13, 15])),
        "cadence below": crlf(*layout("langsam", 340, 5, [50], [11, 13, 15])),
        "unordered": crlf(*layout("wirr", 340, 90, [34, 50, 20], [15, 13, 17, 19])),
        "largest chainring": crlf(*layout("gross", 340, 90, [999, 998], [1, 2])),
        "twelve sprockets": crlf(*layout("MTB", 371, 90, [32],
                                         [10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52])),
        "five chainrings": crlf(*layout("F", 335, 90, [52, 42, 32, 22, 12], [12])),
    }
    # Generated the way a user or another program might write them.
    state = 1998

    def pick(values):
        nonlocal state
        state = (state * 1103515245 + 12345) % 2**31
        return values[(state >> 8) % len(values)]

    for n in range(30):
        radius = pick([335, 335, 340, 300, 0, -5, 1, 341782643, 341782644])
        cadence = pick([90, 90, 95, 20, 250, 0, 30, 200])
        chainrings, teeth = [], pick([53, 52, 48, 999, 1000, 34, 20])
        for _ in range(pick([0, 1, 2, 3, 3, 4, 4])):
            chainrings.append(teeth)
            teeth -= pick([10, 12, 14, 16, 0, -2, 50])
        sprockets, teeth = [], pick([11, 12, 13, 1, 0, 28])
        for _ in range(pick([0, 1, 5, 7, 8, 9, 9, 10])):
            sprockets.append(teeth)
            teeth += pick([1, 1, 2, 3, 0, -1])
        files[f"generated {n}"] = crlf(*layout(f"Satz {n}", radius, cadence, chainrings, sprockets))
    return files


def setup_files():
    def with_extension(base, *lines):
        return crlf(*base, "[Zapfel-Antrieb]", *lines)

    rohloff = ["Nabe=Rohloff Speedhub 500/14", "Nabe-Stufen=" + ROHLOFF, "Nabe-Grenze=1.9",
               "Nabe-Quelle=Rohloff-Handbuch"]
    eleven = [11, 12, 13, 14, 15, 17, 19, 21, 24, 27, 30]
    fifteen = [10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 24, 28, 32, 36, 42]
    return {
        "rohloff": with_extension(layout("Reiserad", 342, 90, [40], [16]), *rohloff,
                                  "Rad=Umfang 2150"),
        "rohloff below its limit": with_extension(layout("G", 340, 90, [38], [21]), *rohloff),
        "rohloff two sprockets": with_extension(layout("Zwei", 340, 90, [44, 34], [16, 19]),
                                                *rohloff, "Rad=ETRTO 47-559"),
        "schlumpf": with_extension(layout("Schlumpf", 340, 90, [48, 36, 26], [11, 34]),
                                   "Getriebe=Schlumpf Speed-Drive", "Getriebe-Stufen=1 1.65"),
        "enviolo": with_extension(layout("Enviolo", 340, 90, [44], [20]), "Nabe=Enviolo",
                                  "Nabe-Stufenlos=0.5 1.9"),
        "enviolo three sprockets": with_extension(layout("E3", 340, 90, [44, 32], [14, 17, 20]),
                                                  "Nabe=Enviolo", "Nabe-Stufenlos=0.5 1.9",
                                                  "Kurbel=165"),
        "stepless gearbox and stepped hub": with_extension(
            layout("Beides", 340, 90, [36], [18, 22]), "Getriebe=Stufenlos",
            "Getriebe-Stufenlos=0.7 1.4", "Nabe=Alfine 8",
            "Nabe-Stufen=0.527 0.644 0.748 0.851 1 1.223 1.419 1.615"),
        "pinion and rohloff": with_extension(
            layout("Gross", 340, 90, [34], [20]), "Getriebe=Pinion P1.18",
            "Getriebe-Stufen=" + PINION, *rohloff),
        "gearbox and hub": with_extension(
            layout("Beides gestuft", 340, 90, [44, 34], [16, 18, 20]),
            "Getriebe=Schlumpf Speed-Drive", "Getriebe-Stufen=1 1.65", "Nabe=Alfine 8",
            "Nabe-Stufen=0.527 0.644 0.748 0.851 1 1.223 1.419 1.615"),
        "4 x 15": crlf(*layout("Viermal", 340, 95, [52, 44, 34, 24], fifteen)),
        "2 x 11, ETRTO": with_extension(layout("Rennrad 2x11", 336, 95, [50, 34], eleven),
                                        "Rad=ETRTO 25-622"),
        "tyre and crank": with_extension(layout("Reifen", 340, 90, [42], [12, 14, 16]),
                                         "Rad=Reifen 37-622 (28\")", "Kurbel=175"),
        "crank only": with_extension(layout("Kurbel", 340, 90, [44], [20]), "Kurbel=170"),
        "marker only": with_extension(layout("Marke", 340, 90, [44], [20])),
        "twelve sprockets no wheel": crlf(*layout("N", 0, 90, [32], [10, 12, 14, 16, 18, 21, 24,
                                                                    28, 32, 36, 42, 52])),
        "twelve unordered": crlf(*layout("U", 340, 90, [32], [10, 12, 14, 16, 18, 21, 24, 28, 32,
                                                            36, 52, 42])),
        "crank out of range": with_extension(layout("K", 335, 90, [40], [16]), "Kurbel=300"),
        "unknown key": with_extension(layout("K", 335, 90, [40], [16]), "Schaltung=11"),
        "hub without steps": with_extension(layout("H", 335, 90, [40], [16]), "Nabe=Leer"),
        "gearbox zero ratio": with_extension(layout("Z", 335, 90, [40], [16]), "Getriebe=Null",
                                             "Getriebe-Stufen=0 1"),
        "chainring 0 with hub": with_extension(layout("C", 335, 90, [40, 0], [16]), *rohloff),
    }


RUNS = [[], ["--anzeige", "übersetzung"], ["--anzeige", "entfaltung"], ["--anzeige", "tempo"],
        ["--anzeige", "zoll"], ["--anzeige", "gainratio", "--kurbel", "172"], ["--csv"],
        ["--anzeige", "zoll", "--csv"]]


def record(program, folder, files):
    text = []
    for name, data in files:
        path = Path(folder) / "satz.zpf"
        path.write_bytes(data)
        for arguments in RUNS:
            done = subprocess.run([program, "--tabelle", str(path), *arguments],
                                  capture_output=True, timeout=60)
            text.append(f"=== {name} | {' '.join(arguments)} | status {done.returncode}\n")
            for stream in (done.stdout, done.stderr):
                text.append(stream.decode("utf-8").replace(str(path), "PFAD"))
                text.append("---\n")
    return "".join(text)


def main():
    arguments = [a for a in sys.argv[1:] if a != "--write"]
    program, expected = arguments[0], Path(arguments[1])
    files = sorted(window_files().items()) + sorted(setup_files().items())
    if len(arguments) > 2:
        files += [(f"corpus {p.name}", p.read_bytes()) for p in sorted(Path(arguments[2]).iterdir())]
    with tempfile.TemporaryDirectory() as folder:
        got = record(program, folder, files)
    if "--write" in sys.argv:
        with open(expected, "w", encoding="utf-8", newline="") as out:
            out.write(got)
        print(f"recorded {len(files)} files in {len(RUNS)} runs each")
        return 0
    with open(expected, encoding="utf-8", newline="") as recorded:
        want = recorded.read()
    if got == want:
        print(f"PASS: {len(files)} files in {len(RUNS)} runs each, byte for byte")
        return 0
    got_runs, want_runs = got.split("=== "), want.split("=== ")
    shown = 0
    for g, w in zip(got_runs, want_runs):
        if g != w and shown < 5:
            print("FAIL: expected\n=== " + w + "\ngot\n=== " + g)
            shown += 1
    if len(got_runs) != len(want_runs):
        print(f"FAIL: {len(got_runs) - 1} runs, recorded {len(want_runs) - 1}")
    return 1


sys.exit(main())
