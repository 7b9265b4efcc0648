"""Prints a MIDI file as python3-mido reads it, one fact a line, for the
interchange tests: absolute times in file ticks, notes paired with their
note-offs (first on, first off), texts as hex bytes."""
import sys

import mido


def main(path):
    f = mido.MidiFile(path)
    print("format", f.type)
    print("tracks", len(f.tracks))
    print("ppq", f.ticks_per_beat)
    for t, track in enumerate(f.tracks):
        now = 0
        sounding = {}
        for msg in track:
            now += msg.time
            if msg.is_meta:
                kind = msg.type
                if kind == "set_tempo":
                    print("tempo", t, now, msg.tempo)
                elif kind == "time_signature":
                    print("timesig", t, now, msg.numerator, msg.denominator)
                elif kind == "key_signature":
                    print("key", t, now, msg.key)
                elif kind in ("lyrics", "marker", "text", "track_name"):
                    text = msg.name if kind == "track_name" else msg.text
                    print(kind, t, now, text.encode("latin1").hex() or "-")
                elif kind == "sequencer_specific":
                    print("sequencer", t, now, bytes(msg.data).hex() or "-")
                elif kind == "end_of_track":
                    print("end", t, now)
                continue
            if msg.type == "program_change":
                print("program", t, now, msg.channel + 1, msg.program)
            elif msg.type == "control_change":
                print("control", t, now, msg.channel + 1, msg.control, msg.value)
            elif msg.type == "note_on" and msg.velocity > 0:
                sounding.setdefault((msg.channel, msg.note), []).append((now, msg.velocity))
            elif msg.type in ("note_on", "note_off"):
                started = sounding.get((msg.channel, msg.note))
                if started:
                    start, velocity = started.pop(0)
                    print("note", t, start, now - start, msg.note, velocity, msg.channel + 1)
        for (channel, note), left in sounding.items():
            for start, velocity in left:
                print("unended", t, start, note, velocity, channel + 1)


if __name__ == "__main__":
    main(sys.argv[1])
