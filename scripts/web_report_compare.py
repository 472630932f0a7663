#!/usr/bin/env python3
"""Compares two run reports of the same run (the desktop build's and the web build's).

Every number must agree within the tolerance (1e-4: positions in metres, speeds, times),
every string and flag exactly, and both must have the same keys and list lengths. Sections
that describe the machine rather than the game (wall-clock time, memory) are left out.
Exits 1 and lists the differences when the reports disagree.
"""
import argparse
import json
import math
import sys

# Keys whose values depend on the machine or the build, not on the game's outcome.
MACHINE_KEYS = {"wall_s", "wall_ms", "wall_time_s", "rss_mb", "peak_rss_mb", "memory_mb", "build",
                "frame_ms", "frame_time_ms", "fps", "elapsed_wall_s"}


def compare(a, b, path, tol, out):
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if k in MACHINE_KEYS:
                continue
            p = f"{path}.{k}" if path else k
            if k not in a or k not in b:
                out.append(f"{p}: only in the {'web' if k not in a else 'desktop'} report")
                continue
            compare(a[k], b[k], p, tol, out)
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            out.append(f"{path}: {len(a)} entries on the desktop, {len(b)} on the web")
        for i, (x, y) in enumerate(zip(a, b)):
            compare(x, y, f"{path}[{i}]", tol, out)
    elif isinstance(a, bool) or isinstance(b, bool) or isinstance(a, str) or a is None:
        if a != b:
            out.append(f"{path}: {a!r} on the desktop, {b!r} on the web")
    elif isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if not (math.isclose(a, b, rel_tol=0.0, abs_tol=tol) or (a == b)):
            out.append(f"{path}: {a!r} on the desktop, {b!r} on the web (off by {abs(a - b):.3g})")
    elif a != b:
        out.append(f"{path}: {a!r} on the desktop, {b!r} on the web")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("desktop")
    ap.add_argument("web")
    ap.add_argument("--tolerance", type=float, default=1e-4)
    args = ap.parse_args()
    with open(args.desktop) as f:
        a = json.load(f)
    with open(args.web) as f:
        b = json.load(f)
    diffs = []
    compare(a, b, "", args.tolerance, diffs)
    samples = a.get("samples") if isinstance(a, dict) else None
    count = len(samples) if isinstance(samples, list) else 0
    if diffs:
        print(f"web report differs from the desktop one in {len(diffs)} place(s):")
        for d in diffs[:40]:
            print("  " + d)
        if len(diffs) > 40:
            print(f"  ... and {len(diffs) - 40} more")
        return 1
    print(f"web report matches the desktop one ({count} samples, tolerance {args.tolerance:g})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
