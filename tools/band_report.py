#!/usr/bin/env python3
"""Measures an arrangement as a listener hears it.

Reads Standard MIDI Files with python3-mido (independently of Jamvera's own
reader) together with the songs' chords (tests/data/arrange/band_songs.txt)
and prints per part: register (median, lowest, highest note), the bass on
the root or slash bass at chord changes, leaps into chord changes, the top
voice's movement at chord changes, velocity spread, notes struck again while
they still sound, and the share of chord tones.

A file is named STYLE-SONG.mid; SONG names a song of the songs file. With
--floors the figures are held against the band's floors and the exit status
is 1 when a floor is missed.

    band_report.py --songs band_songs.txt [--lead-in BARS] [--floors] FILE...
"""
import argparse
import os
import statistics
import sys

import mido

NOTE_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ROLES = ("bass", "drums", "piano", "guitar", "strings")

# Quality words, longest first, and the intervals they add to the root.
QUALITIES = [
    ("maj7", (4, 7, 11)), ("maj9", (4, 7, 11, 2)), ("m7b5", (3, 6, 10)),
    ("dim7", (3, 6, 9)), ("dim", (3, 6)), ("m7", (3, 7, 10)), ("m9", (3, 7, 10, 2)),
    ("m6", (3, 7, 9)), ("m", (3, 7)), ("sus4", (5, 7)), ("sus", (5, 7)),
    ("13", (4, 7, 10, 2, 9)), ("11", (4, 7, 10, 2, 5)), ("9", (4, 7, 10, 2)),
    ("7", (4, 7, 10)), ("6", (4, 7, 9)), ("+", (4, 8)), ("aug", (4, 8)), ("", (4, 7)),
]

# At 120 ticks a beat: how early a pushed or anticipated note may come, and
# how late a note still counts as played on the beat.
EARLY = 70
LATE = 25
TOP_SPAN = 2 * 120 + LATE


def pitch_class(name):
    pc = NOTE_PC[name[0].upper()]
    for c in name[1:]:
        pc += 1 if c == "#" else -1 if c == "b" else 0
    return pc % 12


class Chord:
    def __init__(self, symbol):
        self.symbol = symbol
        head, _, slash = symbol.partition("/")
        n = 2 if len(head) > 1 and head[1] in "#b" else 1
        self.root = pitch_class(head[:n])
        quality = head[n:]
        for word, intervals in QUALITIES:
            if quality.startswith(word):
                break
        self.tones = {self.root} | {(self.root + i) % 12 for i in intervals}
        self.bass = pitch_class(slash) if slash else self.root
        self.tones.add(self.bass)


def read_songs(path):
    songs = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            words = line.split()
            if words[0] == "song":
                current = {"key": words[2], "choruses": int(words[3]), "bars": []}
                songs[words[1]] = current
                continue
            bar = []
            for w in words:
                if w == "|":
                    if bar:
                        current["bars"].append(bar)
                    bar = []
                else:
                    bar.append(w)
    return songs


class Timeline:
    """Bar starts in file ticks from the time signatures, and the chords of
    the song laid over its played bars, in ticks of 120 a beat."""

    def __init__(self, midi, song, lead_in):
        self.scale = 120 / midi.ticks_per_beat
        signatures = []
        for track in midi.tracks:
            now = 0
            for msg in track:
                now += msg.time
                if msg.type == "time_signature":
                    signatures.append((now * self.scale, msg.numerator * 4 // msg.denominator))
        signatures.sort()
        if not signatures or signatures[0][0] > 0:
            signatures.insert(0, (0, 4))
        bars = len(song["bars"]) * song["choruses"]
        self.beats = []
        self.starts = []
        t = 0
        for _ in range(lead_in + bars + 1):
            beats = [b for s, b in signatures if s <= t][-1]
            self.starts.append(t)
            self.beats.append(beats)
            t += beats * 120
        self.song_start = self.starts[lead_in]
        self.song_end = self.starts[lead_in + bars]
        # (tick, Chord) at every typed chord, and the changes among them.
        self.chords = []
        for i in range(bars):
            cells = song["bars"][i % len(song["bars"])]
            start = self.starts[lead_in + i]
            for c, symbol in enumerate(cells[:2]):
                self.chords.append((start + 240 * c, Chord(symbol)))
        self.changes = []
        for i, (tick, chord) in enumerate(self.chords):
            if i == 0 or chord.symbol != self.chords[i - 1][1].symbol:
                self.changes.append((tick, chord, i))

    def chord_at(self, tick):
        found = self.chords[0][1]
        for t, chord in self.chords:
            if t > tick:
                break
            found = chord
        return found


def role_of(name, program, channel):
    text = name.lower()
    if channel == 9 or "drum" in text:
        return "drums"
    for role, words in (("bass", ("bass", "walk")), ("piano", ("piano",)),
                        ("guitar", ("guitar",)), ("strings", ("string", "pad", "organ"))):
        if any(w in text for w in words):
            return role
    if program is None:
        return "other"
    if 32 <= program <= 39:
        return "bass"
    if program <= 7:
        return "piano"
    if 24 <= program <= 31:
        return "guitar"
    if 16 <= program <= 23 or 40 <= program <= 55 or 88 <= program <= 95:
        return "strings"
    return "other"


def read_parts(midi, scale):
    """Notes per part: {role: [(start, end, pitch, velocity)]}, with each
    part's channel volume (controller 7, 100 when never set)."""
    parts = {}
    volumes = {}
    for track in midi.tracks:
        name = ""
        program = {}
        volume = {}
        now = 0
        sounding = {}
        notes = {}
        for msg in track:
            now += msg.time
            if msg.type == "track_name":
                name = msg.name.replace("\x00", "")
            elif msg.type == "program_change":
                program.setdefault(msg.channel, msg.program)
            elif msg.type == "control_change" and msg.control == 7:
                volume.setdefault(msg.channel, msg.value)
            elif msg.type == "note_on" and msg.velocity > 0:
                sounding.setdefault((msg.channel, msg.note), []).append((now, msg.velocity))
            elif msg.type in ("note_on", "note_off"):
                started = sounding.get((msg.channel, msg.note))
                if started:
                    start, velocity = started.pop(0)
                    notes.setdefault(msg.channel, []).append(
                        (start * scale, now * scale, msg.note, velocity))
        for channel, found in notes.items():
            role = role_of(name, program.get(channel), channel)
            if role == "other":
                role = "other%d" % (channel + 1)
            parts.setdefault(role, []).extend(found)
            volumes.setdefault(role, volume.get(channel, 100))
    for found in parts.values():
        found.sort()
    return parts, volumes


def attacks_near(notes, tick, early=EARLY, late=LATE):
    return [n for n in notes if tick - early <= n[0] <= tick + late]


def bass_figures(notes, timeline):
    """Roots on changes, and leaps of approach notes into changes."""
    on_root = played = 0
    leaps = []
    for i, (tick, chord, index) in enumerate(timeline.changes):
        # The note struck on the beat; else an anticipated one still sounding.
        near = attacks_near(notes, tick, LATE, LATE) or [
            n for n in attacks_near(notes, tick) if n[1] > tick]
        if near:
            played += 1
            low = min(near, key=lambda n: (n[2], n[0]))
            if low[2] % 12 in (chord.root, chord.bass):
                on_root += 1
            # The note before: an approach note when it came after the
            # previous chord's first attack and is not its root again.
            before = [n for n in notes if n[0] < low[0] - 1]
            if before and index > 0:
                previous_tick, previous = timeline.chords[index - 1]
                last = before[-1]
                # A new chord over the same bass note asks for no approach.
                if (last[0] > previous_tick + LATE and previous.bass != chord.bass
                        and last[2] % 12 not in (previous.root, previous.bass)):
                    leaps.append(abs(low[2] - last[2]))
    return on_root, played, leaps


def top_voice_moves(notes, timeline):
    """The top voice over the two beats from each chord change (from its
    first attack, pushed or not: a left hand may come first) against the
    top voice over the two beats before."""
    def top_in(start, end):
        found = [n[2] for n in notes if n[0] < end and n[1] - 5 > start]
        return max(found) if found else None

    moves = []
    for tick, chord, index in timeline.changes:
        if index == 0:
            continue
        struck = attacks_near(notes, tick)
        if not struck:
            continue
        first = min(n[0] for n in struck)
        before = top_in(first - TOP_SPAN, first - 5)
        after = top_in(first, first + TOP_SPAN)
        if before is not None:
            moves.append(abs(after - before))
    return moves


def restruck(notes):
    count = 0
    ends = {}
    for start, end, pitch, _ in notes:
        if pitch in ends and start < ends[pitch] - 1:
            count += 1
        ends[pitch] = max(end, ends.get(pitch, 0))
    return count


def figures(path, songs, lead_in):
    base = os.path.basename(path)[:-4]
    style, _, song_name = base.rpartition("-")
    song = songs[song_name]
    midi = mido.MidiFile(path)
    timeline = Timeline(midi, song, lead_in)
    parts, volumes = read_parts(midi, timeline.scale)
    result = {"style": style, "song": song_name, "changes": len(timeline.changes), "parts": {}}
    for role, all_notes in sorted(parts.items()):
        notes = [n for n in all_notes
                 if timeline.song_start - EARLY <= n[0] < timeline.song_end - EARLY]
        if not notes:
            continue
        pitches = [n[2] for n in notes]
        velocities = [n[3] for n in notes]
        f = {
            "notes": len(notes),
            "median": statistics.median(pitches), "low": min(pitches), "high": max(pitches),
            "vel_mean": statistics.mean(velocities), "vel_max": max(velocities),
            "at127": sum(v >= 127 for v in velocities) / len(notes),
            "volume": volumes[role],
            "restruck": restruck(notes),
        }
        f["level"] = f["vel_mean"] * f["volume"] / 127
        if role == "drums":
            by_note = {}
            for n in notes:
                by_note.setdefault(n[2], []).append(n[3])
            f["loudest_drum"] = max((statistics.mean(v), k) for k, v in by_note.items()
                                    if len(v) >= 8 or len(v) * 20 >= len(notes))
        else:
            f["chord_tones"] = sum(
                n[2] % 12 in timeline.chord_at(n[0] + EARLY).tones for n in notes) / len(notes)
            moves = top_voice_moves(notes, timeline)
            f["top_within_4th"] = sum(m <= 5 for m in moves) / len(moves) if moves else None
            f["top_moves"] = len(moves)
            f["top_max"] = max(moves) if moves else None
        if role == "bass":
            on_root, played, leaps = bass_figures(notes, timeline)
            f["roots"] = on_root / played if played else None
            f["changes_played"] = played
            f["leap_max"] = max(leaps) if leaps else 0
            f["leaps_over_5th"] = sum(l > 7 for l in leaps)
            f["above_G3"] = sum(p > 55 for p in pitches) / len(notes)
        result["parts"][role] = f
    return result


# The band's floors.
BASS_MEDIAN = (36, 45)
BASS_HIGH_SHARE = 0.05   # notes above G3: fills only
ROOTS = 0.95             # roots or slash bass on the beat at changes
TOP_FLOOR = 0.90         # piano and strings: top voice within a fourth
AT_CEILING = 0.05        # share of notes at velocity 127
LOUDEST_DRUM = 115       # mean velocity of the loudest drum
DROWNS = 1.6             # a part's level against the mean of the others


def check(result):
    faults = []
    parts = result["parts"]
    where = "%s %s" % (result["style"], result["song"])
    bass = parts.get("bass")
    if bass:
        if not BASS_MEDIAN[0] <= bass["median"] <= BASS_MEDIAN[1]:
            faults.append("%s: bass median %s outside %s" % (where, bass["median"], BASS_MEDIAN))
        if bass["above_G3"] > BASS_HIGH_SHARE:
            faults.append("%s: %.0f%% of the bass above G3" % (where, 100 * bass["above_G3"]))
        if bass["roots"] is not None and bass["roots"] < ROOTS:
            faults.append("%s: bass on the root at %.0f%% of changes" % (where, 100 * bass["roots"]))
        if bass["leaps_over_5th"]:
            faults.append("%s: %d approach leaps over a fifth (largest %d)"
                          % (where, bass["leaps_over_5th"], bass["leap_max"]))
    for role in ("piano", "strings"):
        p = parts.get(role)
        if p and p["top_within_4th"] is not None and p["top_within_4th"] < TOP_FLOOR:
            faults.append("%s: %s top voice within a fourth at %.0f%% of changes"
                          % (where, role, 100 * p["top_within_4th"]))
    for role, p in parts.items():
        if p["at127"] > AT_CEILING:
            faults.append("%s: %s %.0f%% at velocity 127" % (where, role, 100 * p["at127"]))
        if role == "drums" and p["loudest_drum"][0] > LOUDEST_DRUM:
            faults.append("%s: drum note %d averages velocity %.0f"
                          % (where, p["loudest_drum"][1], p["loudest_drum"][0]))
        others = [q["level"] for r, q in parts.items() if r != role]
        if others and p["level"] > DROWNS * statistics.mean(others):
            faults.append("%s: %s drowns the others (level %.0f against %.0f)"
                          % (where, role, p["level"], statistics.mean(others)))
    return faults


def fmt(value, pattern="%s"):
    return "-" if value is None else pattern % value


def print_result(result):
    print("%s %s (%d chord changes)" % (result["style"], result["song"], result["changes"]))
    print("  %-8s %5s %6s %4s %4s %5s %5s %5s %5s %5s %5s %5s %5s %5s"
          % ("part", "notes", "median", "low", "high", "roots", "leap", ">5th", "top4",
             "vel", "vmax", "@127", "restr", "chord"))
    for role, f in sorted(result["parts"].items()):
        print("  %-8s %5d %6s %4d %4d %5s %5s %5s %5s %5.0f %5d %5.2f %5d %5s"
              % (role, f["notes"], f["median"], f["low"], f["high"],
                 fmt(f.get("roots"), "%.2f"), fmt(f.get("leap_max")),
                 fmt(f.get("leaps_over_5th")), fmt(f.get("top_within_4th"), "%.2f"),
                 f["vel_mean"], f["vel_max"], f["at127"], f["restruck"],
                 fmt(f.get("chord_tones"), "%.2f")))
        if role == "drums":
            print("  %-8s loudest drum note %d at %.0f; level %.0f"
                  % ("", f["loudest_drum"][1], f["loudest_drum"][0], f["level"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--songs", required=True)
    parser.add_argument("--lead-in", type=int, default=0)
    parser.add_argument("--floors", action="store_true")
    parser.add_argument("--json", action="store_true", help="print the figures as JSON")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    songs = read_songs(args.songs)
    results = [figures(path, songs, args.lead_in) for path in args.files]
    if args.json:
        import json
        print(json.dumps(results, indent=1))
    else:
        for result in results:
            print_result(result)
    faults = [fault for result in results for fault in check(result)] if args.floors else []
    for fault in faults:
        print("FLOOR MISSED:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
