// SPDX-License-Identifier: GPL-3.0-or-later
// The floors of the whole-process comparisons in compare.sh: the least work
// any program must do for an operation, on the same bytes. Plain C++ with
// buffered reads, no Qt, nothing kept beyond the buffer.
//
//   floor split FILE        read the file and split it into lines and fields
//   floor cut FILE          the same, printing the first six fields of every line
//   floor eor FILE [COPY]   find every <EOR> (any letter case); with COPY,
//                           read that file whole and write a copy beside it
//
// It prints a count so that no work can be left out.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPuffer = 1 << 20;

template <typename Zeile> bool jedeZeile(const char* pfad, Zeile zeile) {
    std::FILE* f = std::fopen(pfad, "rb");
    if (f == nullptr) {
        return false;
    }
    std::vector<char> puffer(kPuffer);
    std::string rest;
    std::size_t n = 0;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), f)) > 0) {
        const char* p = puffer.data();
        const char* ende = p + n;
        while (p < ende) {
            const char* lf =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(ende - p)));
            if (lf == nullptr) {
                rest.append(p, ende);
                break;
            }
            if (rest.empty()) {
                zeile(p, lf);
            } else {
                rest.append(p, lf);
                zeile(rest.data(), rest.data() + rest.size());
                rest.clear();
            }
            p = lf + 1;
        }
    }
    if (!rest.empty()) {
        zeile(rest.data(), rest.data() + rest.size());
    }
    std::fclose(f);
    return true;
}

// The first six fields of a line (without its CR).
int felder(const char* p, const char* ende, const char* (&anfang)[7]) {
    if (ende > p && ende[-1] == '\r') {
        --ende;
    }
    int k = 0;
    anfang[k++] = p;
    for (const char* q = p; q < ende && k < 7; ++q) {
        if (*q == ';') {
            anfang[k++] = q + 1;
        }
    }
    if (k < 7) {
        anfang[k++] = ende + 1;
    }
    return k - 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "floor split|cut|eor FILE [COPY]\n");
        return 2;
    }
    const std::string art = argv[1];
    long long zahl = 0;
    bool gelesen = false;
    if (art == "split" || art == "cut") {
        const bool drucke = art == "cut";
        static char aus[kPuffer + 4096];
        std::size_t belegt = 0;
        gelesen = jedeZeile(argv[2], [&](const char* p, const char* ende) {
            const char* anfang[7];
            const int k = felder(p, ende, anfang);
            zahl += k;
            if (!drucke) {
                return;
            }
            for (int i = 0; i < k; ++i) {
                const std::size_t laenge = static_cast<std::size_t>(anfang[i + 1] - 1 - anfang[i]);
                if (belegt + laenge + 2 > kPuffer) {
                    std::fwrite(aus, 1, belegt, stdout);
                    belegt = 0;
                }
                std::memcpy(aus + belegt, anfang[i], std::min<std::size_t>(laenge, 4000));
                belegt += std::min<std::size_t>(laenge, 4000);
                aus[belegt++] = i + 1 < k ? ' ' : '\n';
            }
        });
        std::fwrite(aus, 1, belegt, stdout);
    } else if (art == "eor") {
        gelesen = jedeZeile(argv[2], [&](const char* p, const char* ende) {
            for (const char* q = p; q + 5 <= ende; ++q) {
                if (*q == '<' && (q[1] | 0x20) == 'e' && (q[2] | 0x20) == 'o' && (q[3] | 0x20) == 'r' &&
                    q[4] == '>') {
                    ++zahl;
                }
            }
        });
        if (gelesen && argc > 3) {
            std::FILE* von = std::fopen(argv[3], "rb");
            const std::string ziel = std::string(argv[3]) + ".floorcopy";
            std::FILE* nach = std::fopen(ziel.c_str(), "wb");
            gelesen = von != nullptr && nach != nullptr;
            std::vector<char> puffer(kPuffer);
            std::size_t n = 0;
            while (gelesen && (n = std::fread(puffer.data(), 1, puffer.size(), von)) > 0) {
                gelesen = std::fwrite(puffer.data(), 1, n, nach) == n;
            }
            if (von != nullptr) {
                std::fclose(von);
            }
            if (nach != nullptr) {
                std::fclose(nach);
            }
            std::remove(ziel.c_str());
        }
    } else {
        std::fprintf(stderr, "unknown floor: %s\n", argv[1]);
        return 2;
    }
    if (!gelesen) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "%lld\n", zahl);
    return 0;
}
