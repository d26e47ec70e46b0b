#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Deterministic test files for compare.sh: a logbook and an ADIF file.

    make_files.py logbook N FILE    N logbook lines (Windows-1252, CR LF)
    make_files.py adif N FILE       N ADIF records, most inside the award periods

The same N gives the same bytes on every machine (a fixed linear congruential
sequence, no library random numbers).
"""
import sys

PREFIXES = ["DL", "OH", "G", "F", "I", "EA", "SP", "OK", "HA", "YU", "K", "VE", "JA", "VK", "ZL", "PY", "LU",
            "ZS", "UA", "UR", "ES", "YL", "LY", "SM", "LA", "OZ", "TF", "EI", "GM", "ON", "PA", "LX", "HB", "OE",
            "S5", "9A", "E7", "Z3", "LZ", "YO", "SV", "TA", "4X", "A6", "VU", "BY", "HL", "DU", "YB", "9M"]
MODES = ["CW", "SSB", "FT8", "FT4", "RTTY", "PSK31", "FM"]
FREQS = ["1.840", "3.573", "7.074", "10.136", "14.074", "18.100", "21.074", "24.915", "28.074", "50.313"]


class Folge:
    def __init__(self, start):
        self.x = start

    def __call__(self, n):
        self.x = (self.x * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.x >> 33) % n


def qso(z, i):
    prefix = PREFIXES[z(len(PREFIXES))]
    if z(50) == 0:
        call = prefix + str(z(10)) + "STAYHOME"
    elif z(60) == 0:
        call = ["OH2STAYHOME", "DL0SAFE", "OE1STAYSAFE", "9A0SAFE"][z(4)]
    else:
        call = prefix + str(z(10)) + chr(65 + z(26)) + chr(65 + z(26)) + chr(65 + z(26))
    day = 8 + z(90)  # days after 1 April 2020, most inside the periods
    month, dd = (4, day) if day <= 30 else ((5, day - 30) if day <= 61 else ((6, day - 61) if day <= 91 else (7, 1)))
    return call, 2020, month, dd, z(24), z(60), MODES[z(len(MODES))], FREQS[z(len(FREQS))], prefix, i


def logbook(n, path):
    z = Folge(1)
    with open(path, "wb") as out:
        for i in range(n):
            call, y, m, d, hh, mm, mode, freq, prefix, _ = qso(z, i)
            line = f"{call};{d:02}.{m:02}.{y};{hh:02}:{mm:02};{mode};{freq.replace('.', ',')};{prefix};599;Jörg;" \
                   f"Köln;JO30;G{i % 100:02};;DL1ABC;Y\r\n"
            out.write(line.encode("cp1252"))


def adif(n, path):
    z = Folge(2)
    with open(path, "wb") as out:
        out.write(b"Generated for compare.sh\r\n<ADIF_VER:5>3.1.0 <EOH>\r\n")
        for i in range(n):
            call, y, m, d, hh, mm, mode, freq, _, _ = qso(z, i)
            fields = [("CALL", call), ("QSO_DATE", f"{y}{m:02}{d:02}"), ("TIME_ON", f"{hh:02}{mm:02}00"),
                      ("MODE", mode), ("FREQ", freq), ("RST_SENT", "599"), ("RST_RCVD", "579"),
                      ("QSL_RCVD", "Y" if z(3) else "N")]
            out.write(("".join(f"<{k}:{len(v)}>{v} " for k, v in fields) + "<EOR>\r\n").encode("ascii"))


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("logbook", "adif"):
        sys.exit(__doc__)
    {"logbook": logbook, "adif": adif}[sys.argv[1]](int(sys.argv[2]), sys.argv[3])
