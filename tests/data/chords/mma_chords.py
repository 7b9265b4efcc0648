"""Prints Debian mma's chord table, one chord a line: the name, a tab, and
the pitch classes of its chord notes above the root (mma's own reading of the
name), for the chord-name tests. Prints nothing when mma is not installed."""
import sys

sys.path.insert(0, "/usr/share/mma")
try:
    from MMA import chordtable
except ImportError:
    sys.exit(0)

for name, (notes, _scale, _text) in chordtable.chordlist.items():
    classes = sorted({n % 12 for n in notes})
    print(name + "\t" + " ".join(str(c) for c in classes))
