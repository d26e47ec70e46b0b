#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the prefix table "p.dat" that ships with Corvina from a country file.

The program fills a QSO's DXCC field from the first three characters of the
call sign: "p.dat" holds one line per such key, the key followed directly by
the DXCC label of the entity, e.g. "DL1DL" or "W1AK". This tool derives those
lines from the country file "cty.csv" (as installed by Debian's package
hamradio-files) and the label table of the program.

Rules:

* Keys are three characters a call sign can begin with: a letter or digit,
  then letters, digits or "/" (never two "/" in a row), in upper case.
* A key is written when some prefix of the country file covers it: a prefix
  that the key begins with, or a longer prefix that begins with the key.
  Exact calls ("=...") are single stations and cover nothing; the overrides a
  prefix can carry in (), [], <>, {} and ~~ are removed.
* A call belongs to the entity of the longest prefix of the country file it
  begins with. When longer prefixes split a key between entities (VK9 -> VK,
  VK9C, VK9X, ...), the key gets the entity that most calls with that key
  belong to: every further character of a call (a letter or a digit, 36
  choices) splits its share of the calls evenly, so the entity whose prefixes
  cover the largest share of the continuations wins. Continuations that no
  prefix covers count for nobody. When two entities cover equal shares, the
  key cannot be decided and is left out.
* The entity's label comes from the program's table (arrDxccPrefix in
  src/core/awards/dxcclabels.cpp, read from there so there is one copy only);
  keys of an entity without a label are left out.
* Three characters cannot tell every entity. Lines that begin with "=" go
  beyond them; no call begins with "=", so a reader that knows only the
  three-character keys never finds them:
  - "=PREFIX*" followed by ";" and the label: a prefix of the country file
    longer than three characters whose entity differs from what the shorter
    prefixes give (VP2E, VP2M and VP2V split the key VP2; UA9F is European
    Russia inside Asiatic UA9). The longest such prefix of a call wins.
  - "=CALL;" followed by the label: a call the country file lists as an
    exact entry ("=4U1ITU") or a special event station of Stay @ Safe
    (read from src/core/awards/awardregeln.cpp), where its entity differs
    from what the prefixes give. An exact call wins over every prefix.
* Output: all lines sorted (in the characters used, the byte order is the
  program's case-insensitive order, so it finds the file in order),
  Windows-1252 without byte-order mark, each line ended by CR LF; the same
  inputs always give the same bytes.

Usage:
    tools/make_pdat.py [--cty FILE] [--labels FILE] [--output FILE] [--check]
"""

import argparse
import csv
import os
import re
import string
import sys
import tempfile
from fractions import Fraction

# The documented place of Debian's package hamradio-files (MIT licence).
DEFAULT_CTY = "/usr/share/hamradio-files/cty.csv"

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_LABELS = os.path.join(REPO_ROOT, "src", "core", "awards", "dxcclabels.cpp")
DEFAULT_STATIONS = os.path.join(REPO_ROOT, "src", "core", "awards", "awardregeln.cpp")
DEFAULT_OUTPUT = os.path.join(REPO_ROOT, "data", "p.dat")

KEY_LENGTH = 3
CALL_CHARACTERS = string.ascii_uppercase + string.digits
CONTINUATIONS = sorted(string.digits + string.ascii_uppercase)
OVERRIDES = re.compile(r"\([^)]*\)|\[[^\]]*\]|<[^>]*>|\{[^}]*\}|~[^~]*~")
PREFIX_SHAPE = re.compile(r"^[A-Z0-9/]+$")
HIGHEST_CODE = 522


class ToolError(Exception):
    pass


def table_text(path, name):
    """The text of the C++ table `name` in the file at `path`."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    start = text.find(name)
    end = text.find("};", start)
    if start < 0 or end < 0:
        raise ToolError(f"{path}: table {name} not found")
    return text[start:end]


def read_labels(path):
    """The label table of the program: {code: label}."""
    labels = {}
    for match in re.finditer(r'\{\s*(\d+)\s*,\s*"([^"]*)"\s*\}', table_text(path, "arrDxccPrefix[] = {")):
        code, label = int(match.group(1)), match.group(2)
        if code in labels or not 1 <= code <= HIGHEST_CODE or not label:
            raise ToolError(f"{path}: bad entry {match.group(0)}")
        labels[code] = label
    if not labels:
        raise ToolError(f"{path}: table arrDxccPrefix is empty")
    return labels


def read_stations(path):
    """The special event stations of Stay @ Safe, from the program's table."""
    stations = re.findall(r'u"([A-Z0-9/]+)"', table_text(path, "kStaysafeStationen = {"))
    if not stations:
        raise ToolError(f"{path}: table kStaysafeStationen is empty")
    return stations


def read_prefixes(path, exact=None):
    """The prefixes of the country file: {prefix: entity code}; its exact
    calls go into `exact` ({call: entity code}) when given."""
    prefixes = {}
    with open(path, encoding="utf-8", newline="") as source:
        for number, row in enumerate(csv.reader(source), start=1):
            if not row:
                continue
            if len(row) < 10:
                raise ToolError(f"{path}:{number}: expected 10 columns, found {len(row)}")
            try:
                code = int(row[2])
            except ValueError:
                raise ToolError(f"{path}:{number}: entity number {row[2]!r} is no number") from None
            for item in row[9].replace(";", " ").split():
                if item.startswith("="):
                    if exact is not None:
                        call = OVERRIDES.sub("", item[1:]).upper()
                        if not PREFIX_SHAPE.match(call):
                            raise ToolError(f"{path}:{number}: unexpected call {item!r}")
                        # A call listed twice keeps its first entity.
                        exact.setdefault(call, code)
                    continue
                prefix = OVERRIDES.sub("", item).upper()
                if not PREFIX_SHAPE.match(prefix):
                    raise ToolError(f"{path}:{number}: unexpected prefix {item!r}")
                known = prefixes.setdefault(prefix, code)
                if known != code:
                    raise ToolError(f"{path}:{number}: prefix {prefix} belongs to {known} and {code}")
    if not prefixes:
        raise ToolError(f"{path}: no prefixes found")
    return prefixes


def keys():
    """Every three-character start of a call sign, in a fixed order."""
    for first in CALL_CHARACTERS:
        for second in CALL_CHARACTERS + "/":
            for third in CALL_CHARACTERS + "/":
                if second == "/" and third == "/":
                    continue
                yield first + second + third


def longest_prefix_entity(text, prefixes):
    for length in range(len(text), 0, -1):
        code = prefixes.get(text[:length])
        if code is not None:
            return code
    return None


class ShareCounter:
    """Shares of the calls beginning with a text, per entity."""

    def __init__(self, prefixes):
        self.prefixes = prefixes
        # Every proper beginning of a prefix: below those, longer prefixes split.
        self.split_points = set()
        for prefix in prefixes:
            for length in range(1, len(prefix)):
                self.split_points.add(prefix[:length])

    def shares(self, text, inherited):
        """{code: fraction of the calls beginning with `text`}; None for uncovered."""
        if text not in self.split_points:
            return {inherited: Fraction(1)}
        result = {}
        part = Fraction(1, len(CONTINUATIONS))
        for character in CONTINUATIONS:
            longer = text + character
            code = self.prefixes.get(longer, inherited)
            for owner, share in self.shares(longer, code).items():
                result[owner] = result.get(owner, Fraction(0)) + share * part
        return result


def build_lines(prefixes, labels):
    counter = ShareCounter(prefixes)
    lines = []
    undecided = []
    unlabelled = set()
    for key in keys():
        shares = counter.shares(key, longest_prefix_entity(key, prefixes))
        shares.pop(None, None)
        if not shares:
            continue
        best = max(shares.values())
        winners = sorted(code for code, share in shares.items() if share == best)
        if len(winners) > 1:
            undecided.append(key)
            continue
        label = labels.get(winners[0])
        if label is None:
            unlabelled.add(winners[0])
            continue
        lines.append(key + label)
    lines.sort()
    return lines, undecided, sorted(unlabelled)


def build_beyond_keys(lines, prefixes, exact, stations, labels):
    """The "=" lines: longer prefixes and exact calls where the keys alone
    give another text."""
    key_text = {line[:KEY_LENGTH]: line[KEY_LENGTH:] for line in reversed(lines)}
    long_texts = {}

    def by_prefixes(call):
        for length in range(len(call), KEY_LENGTH, -1):
            text = long_texts.get(call[:length])
            if text is not None:
                return text
        return key_text.get(call[:KEY_LENGTH])

    extra = []
    for prefix in sorted((p for p in prefixes if len(p) > KEY_LENGTH), key=lambda p: (len(p), p)):
        label = labels.get(prefixes[prefix])
        if label is not None and label != by_prefixes(prefix):
            long_texts[prefix] = label
            extra.append("=" + prefix + "*;" + label)
    calls = dict(exact)
    for station in stations:
        if station not in calls:
            code = longest_prefix_entity(station, prefixes)
            if code is not None:
                calls[station] = code
    for call in sorted(calls):
        label = labels.get(calls[call])
        if label is not None and label != by_prefixes(call):
            extra.append("=" + call + ";" + label)
    extra.sort()
    return extra


def encode(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def write_atomically(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(prefix=".p.dat.", dir=folder)
    try:
        with os.fdopen(handle, "wb") as target:
            target.write(data)
            target.flush()
            os.fsync(target.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    parser = argparse.ArgumentParser(description="Builds Corvina's prefix table p.dat from a country file.")
    parser.add_argument("--cty", default=DEFAULT_CTY, help=f"country file cty.csv (default {DEFAULT_CTY})")
    parser.add_argument("--labels", default=DEFAULT_LABELS,
                        help="C++ file holding the label table arrDxccPrefix (default: the program's)")
    parser.add_argument("--stations", default=DEFAULT_STATIONS,
                        help="C++ file holding the special stations kStaysafeStationen (default: the program's)")
    parser.add_argument("--output", default=DEFAULT_OUTPUT, help="file to write (default: data/p.dat)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when the output file differs from what would be written")
    args = parser.parse_args(argv)

    try:
        labels = read_labels(args.labels)
        exact = {}
        prefixes = read_prefixes(args.cty, exact)
        stations = read_stations(args.stations)
    except (OSError, UnicodeDecodeError, ToolError) as error:
        print(f"make_pdat: {error}", file=sys.stderr)
        return 1

    lines, undecided, unlabelled = build_lines(prefixes, labels)
    extra = build_beyond_keys(lines, prefixes, exact, stations, labels)
    data = encode(sorted(extra + lines))
    print(f"make_pdat: {len(extra)} longer prefixes and exact calls; "
          f"{len(lines)} keys from {len(prefixes)} prefixes; "
          f"{len(undecided)} keys split evenly and left out"
          + (f" ({' '.join(undecided)})" if undecided else "")
          + (f"; entities without label: {' '.join(map(str, unlabelled))}" if unlabelled else ""),
          file=sys.stderr)

    if args.check:
        try:
            with open(args.output, "rb") as existing:
                same = existing.read() == data
        except OSError as error:
            print(f"make_pdat: {error}", file=sys.stderr)
            return 1
        if not same:
            print(f"make_pdat: {args.output} is not up to date; run tools/make_pdat.py", file=sys.stderr)
            return 1
        print(f"make_pdat: {args.output} is up to date", file=sys.stderr)
        return 0

    try:
        write_atomically(args.output, data)
    except OSError as error:
        print(f"make_pdat: cannot write {args.output}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
