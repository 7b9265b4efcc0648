#!/usr/bin/env python3
"""Writes the seed corpora of the preferences and style fuzzers.

The preferences fuzzer edits a valid record (4 bytes of file length, 4 of
offset, then the bytes to put there); its seeds are such edits, each at a
place the reader corrects. The style fuzzer takes a compiled style as it is,
so its seeds are small styles our own style builder made (the build's
data/styles folder, given as the argument)."""
import pathlib
import shutil
import struct
import sys

RECORD = 249893  # the preferences record's size
HERE = pathlib.Path(__file__).resolve().parent / "corpus"


def edit(length, offset, data=b""):
    return struct.pack("<II", length, offset) + data


PREFERENCES = {
    "intact": edit(RECORD, 0),
    "one_byte": b"x",
    "ends_after_first_sentinel": edit(43101, 0),
    "damaged_sentinel": edit(RECORD, 43100, b"\x00"),
    "longer_than_the_record": edit(RECORD + 4000, RECORD, b"\xe7" * 16),
    # DragDrop_SavedWindowWidth near the int32 limit.
    "huge_drag_window": edit(RECORD, 73820, struct.pack("<i", 2**31 - 1)),
    # KarWinX, KarWinY, KarWinW, KarWinH.
    "huge_karaoke_window": edit(RECORD, 65102, struct.pack("<iiii", 2**31 - 1, -5, 2**31 - 1, 9)),
}

STYLES = ["JVBALLAD.STY", "JVWALTZ.STY", "JVCNTRY.STY"]


def main():
    folder = HERE / "preferences_reader"
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in PREFERENCES.items():
        (folder / name).write_bytes(data)
    if len(sys.argv) > 1:
        folder = HERE / "style_reader"
        folder.mkdir(parents=True, exist_ok=True)
        for name in STYLES:
            shutil.copyfile(pathlib.Path(sys.argv[1]) / name, folder / name)
        (folder / "empty_edit").write_bytes(edit(0, 0))
        (folder / "three_bytes").write_bytes(b"\xd4\x30\x00")


if __name__ == "__main__":
    main()
