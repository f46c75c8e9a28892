#!/usr/bin/env python3
"""Where the shipped program's bytes go: its sections, what each library (and our code) puts into its
code, data and unwind tables and the largest object files (from the linker's map), and its largest
functions and data (from the debug file beside it).

    tools/size-report.py <program.exe> [--top N]

Expects <program.exe>.map (the link map, -Wl,-Map) and <program.exe>.debug beside the program, and
the binutils of the program's processor on the PATH (i686-w64-mingw32-...)."""

import argparse
import collections
import os
import re
import subprocess

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("exe")
parser.add_argument("--top", type=int, default=30, help="how many of the largest symbols to list (default 30)")
parser.add_argument("--binutils", default="i686-w64-mingw32-", help="prefix of the binutils (default i686-w64-mingw32-)")
args = parser.parse_args()


def tool(name, *arguments):
    return subprocess.run([args.binutils + name, *arguments], check=True, capture_output=True, text=True).stdout


# The program's code after link-time optimisation: one object of the compiler's, named at random.
LINK_OPTIMISED = re.compile(r"\.ltrans\d*\.ltrans\.o$")


def owner(path):
    """The library (libstdc++.a, ...) that an input file of the map comes from; "our code" for ours."""
    if LINK_OPTIMISED.search(path):
        return "our code"
    archive = re.match(r"(.*?\.a)\(", path)
    if archive and not os.path.basename(archive.group(1)).startswith("libcorvane"):
        return os.path.basename(archive.group(1))
    return "our code" if archive or path.endswith(".obj") else os.path.basename(path)


def member(path):
    """The object file itself: lib.a(object.o) or the object's name."""
    if LINK_OPTIMISED.search(path):
        return "our code, optimised at the link"
    archive = re.match(r"(.*?\.a)\((.*)\)$", path)
    return f"{os.path.basename(archive.group(1))}({archive.group(2)})" if archive else os.path.basename(path)


# Output sections of the map start at the line's beginning (".text  0x00401000  0x40a00"); below
# them each input section: " .text$name  0x00401000  0x1a4 path/lib.a(object.o)" (the name alone on
# the line before when it is long) or " *fill*  0x...  0x10" for alignment.
OUTPUT_SECTIONS = (".text", ".rdata", ".eh_frame", ".data")
OUTPUT_LINE = re.compile(r"^(\.\S+)\s")
INPUT_LINE = re.compile(r"^ (?:\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+) (\S.*)$")
FILL_LINE = re.compile(r"^ \*fill\*\s+0x[0-9a-f]+\s+0x([0-9a-f]+)")


def map_contributions(path):
    """{library: Counter(output section: bytes)} and {object file: bytes} of what the linker kept."""
    totals = collections.defaultdict(collections.Counter)
    objects = collections.Counter()
    with open(path, encoding="utf-8", errors="replace") as f:
        # What the linker kept is listed after this heading; what it dropped comes before it.
        for line in f:
            if line.startswith("Linker script and memory map"):
                break
        output = None
        for line in f:
            line = line.rstrip("\n")
            heading = OUTPUT_LINE.match(line)
            if heading:
                output = heading.group(1)
                continue
            if output not in OUTPUT_SECTIONS:
                continue
            fill = FILL_LINE.match(line)
            if fill:
                totals["(alignment padding)"][output] += int(fill.group(1), 16)
                continue
            match = INPUT_LINE.match(line)
            # Object files only: the linker script's own data (LONG 0x0, ...) is listed the same way.
            if match and int(match.group(1), 16) and re.search(r"\.(o|obj)\)?$", match.group(2).strip()):
                source = match.group(2).strip()
                totals[owner(source)][output] += int(match.group(1), 16)
                objects[member(source)] += int(match.group(1), 16)
    return totals, objects


size = os.path.getsize(args.exe)
print(f"{os.path.basename(args.exe)}: {size} bytes")
print("\nsections (bytes in memory):")
for line in tool("objdump", "-h", args.exe).splitlines():
    fields = line.split()
    if len(fields) >= 3 and fields[0].isdigit():
        print(f"  {fields[1]:<16} {int(fields[2], 16):>9}")

map_file = args.exe + ".map"
if os.path.exists(map_file):
    totals, objects = map_contributions(map_file)
    kinds = OUTPUT_SECTIONS
    print("\nby library (bytes kept by the linker):")
    print("  " + f"{'':<24}" + "".join(f"{k:>11}" for k in kinds) + f"{'total':>11}")
    for name, counts in sorted(totals.items(), key=lambda item: -sum(item[1].values())):
        print("  " + f"{name:<24}" + "".join(f"{counts[k]:>11}" for k in kinds) + f"{sum(counts.values()):>11}")
    print(f"\nlargest object files (bytes of the sections above):")
    for name, length in objects.most_common(args.top):
        print(f"  {length:>7} {name}")
else:
    print(f"\n(no link map at {map_file})")

debug_file = args.exe + ".debug"
if os.path.exists(debug_file):
    print(f"\nlargest symbols (bytes, T code, R/D data):")
    symbols = []
    for line in tool("nm", "-S", "-C", "--size-sort", "-r", debug_file).splitlines():
        fields = line.split(None, 3)
        if len(fields) == 4 and fields[2] in "TtRrDdBb" and not fields[3].startswith("."):
            symbols.append((int(fields[1], 16), fields[2], fields[3]))
    for length, kind, name in symbols[:args.top]:
        print(f"  {length:>7} {kind} {name[:110]}")
