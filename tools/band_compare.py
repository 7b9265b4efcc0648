#!/usr/bin/env python3
"""Puts Jamvera's arrangements beside another accompaniment program's.

Generates the band songs in every Jamvera style (the band report test with
JV_BAND_REPORT_DIR set), has Debian's `mma` play the same chords in a
comparable groove, measures both with band_report.py and prints the figures
side by side, one table per style. mma is only a reference here: nothing of
it goes into Jamvera.

    band_compare.py BUILD_DIR [OUT_DIR]
"""
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import band_report  # noqa: E402

SONGS = os.path.join(HERE, "..", "tests", "data", "arrange", "band_songs.txt")

# Each Jamvera style and the mma groove nearest to it, with mma's tempo.
GROOVES = {
    "JVSWING": ("Swing", 140), "JVWALTZ": ("JazzWaltz", 150), "JVBOSSA": ("BossaNova", 134),
    "JVBALLAD": ("PopBallad", 72), "JVPOPROK": ("8Beat", 120), "JVCNTRY": ("CountrySwing", 180),
    "JVBLUES": ("ShuffleBoggie", 100), "JVFUNK": ("BVFunk", 100),
}


def mma_source(song, groove, tempo):
    beats = 3 if groove.endswith("Waltz") else 4
    lines = ["Tempo %d" % tempo, "Groove %s" % groove]
    bar = 1
    for _ in range(song["choruses"]):
        for cells in song["bars"]:
            if len(cells) == 1:
                lines.append("%d %s" % (bar, cells[0]))
            else:  # the second chord on beat 3
                lines.append("%d %s / %s%s" % (bar, cells[0], cells[1], " /" if beats == 4 else ""))
            bar += 1
    return "\n".join(lines) + "\n"


def run_mma(out, songs):
    made = []
    os.makedirs(out, exist_ok=True)
    for style, (groove, tempo) in GROOVES.items():
        for name, song in songs.items():
            base = os.path.join(out, "%s-%s" % (groove, name))
            with open(base + ".mma", "w") as f:
                f.write(mma_source(song, groove, tempo))
            subprocess.run(["mma", "-f", base + ".mid", base + ".mma"], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            made.append((style, base + ".mid"))
    return made


def summary(results, role):
    """Figures of one part over the three songs."""
    parts = [r["parts"][role] for r in results if role in r["parts"]]
    if not parts:
        return None

    def mean(key):
        values = [p[key] for p in parts if p.get(key) is not None]
        return statistics.mean(values) if values else None

    return {
        "median": mean("median"), "low": min(p["low"] for p in parts),
        "high": max(p["high"] for p in parts), "roots": mean("roots"),
        "leap": max((p.get("leap_max") or 0) for p in parts),
        "over5": sum((p.get("leaps_over_5th") or 0) for p in parts),
        "top": mean("top_within_4th"), "vel": mean("vel_mean"), "vmax": max(p["vel_max"] for p in parts),
        "at127": mean("at127"), "restruck": sum(p["restruck"] for p in parts),
        "chord": mean("chord_tones"), "level": mean("level"),
    }


def cell(value, pattern):
    return "-" if value is None else pattern % value


def table(style, groove, ours, theirs):
    print("%s (Jamvera) beside mma %s, three songs" % (style, groove))
    print("  %-8s %-7s %6s %7s %5s %5s %5s %5s %5s %5s %5s %5s %5s"
          % ("part", "program", "median", "low-hi", "roots", "leap", ">5th", "top4", "vel",
             "vmax", "@127", "restr", "chord"))
    for role in band_report.ROLES:
        for program, results in (("jamvera", ours), ("mma", theirs)):
            s = summary(results, role)
            if s is None:
                continue
            print("  %-8s %-7s %6s %7s %5s %5s %5s %5s %5s %5d %5s %5d %5s"
                  % (role, program, cell(s["median"], "%.1f"), "%d-%d" % (s["low"], s["high"]),
                     cell(s["roots"], "%.2f"), cell(s["leap"] if role == "bass" else None, "%d"),
                     cell(s["over5"] if role == "bass" else None, "%d"),
                     cell(s["top"] if role != "bass" else None, "%.2f"),
                     cell(s["vel"], "%.0f"), s["vmax"], cell(s["at127"], "%.2f"), s["restruck"],
                     cell(s["chord"], "%.2f")))
    print()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(build, "band-compare")
    ours_dir = os.path.join(out, "jamvera")
    os.makedirs(ours_dir, exist_ok=True)
    env = dict(os.environ, JV_BAND_REPORT_DIR=ours_dir, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(build, "tests", "test_interchange"),
                    "--gtest_filter=*BandReport*"], env=env, check=False,
                   stdout=subprocess.DEVNULL)
    songs = band_report.read_songs(SONGS)
    theirs = run_mma(os.path.join(out, "mma"), songs)
    for style, (groove, _) in GROOVES.items():
        ours = [band_report.figures(os.path.join(ours_dir, "%s-%s.mid" % (style, name)), songs, 2)
                for name in songs]
        mma = [band_report.figures(path, songs, 0) for s, path in theirs if s == style]
        table(style, groove, ours, mma)
    return 0


if __name__ == "__main__":
    sys.exit(main())
