// SPDX-License-Identifier: GPL-3.0-or-later
#include "dxcclabels.h"

#include "awardintern_p.h"
#include "textorder.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <string_view>

namespace corvina {
namespace {

// A code paired with its label. The string_view points into a literal, so the table needs no
// storage at run time.
struct DxccLabelEntry {
    int code;
    std::string_view label;
};

// ADIF DXCC entity code and label; a code that is not listed has no label.
// tools/make_pdat.py reads this table from here to write "p.dat": keep one
// entry per line in the form {code, "LABEL"}, and run the tool after a change.
// 344 (North Korea) carries P5 as well as 433, which is no ADIF entity code
// but has always carried that label.
// clang-format off
constexpr DxccLabelEntry arrDxccPrefix[] = {
    {1, "VE"},
    {2, "A1"},
    {3, "YA"},
    {4, "3B6"},
    {5, "OH0"},
    {6, "KL7"},
    {7, "ZA"},
    {8, "VQ9A"},
    {9, "KH8"},
    {10, "FT5Z"},
    {11, "VU4"},
    {12, "VP2E"},
    {13, "CE9"},
    {14, "EK"},
    {15, "RA-AS"},
    {16, "ZL9"},
    {17, "YV0"},
    {18, "4K"},
    {19, "HK0B"},
    {20, "KH1"},
    {21, "EA6"},
    {22, "T8"},
    {23, "1B"},
    {24, "3Y/B"},
    {25, "ZC5"},
    {26, "VQ6"},
    {27, "EU"},
    {28, "KZ5"},
    {29, "EA8"},
    {30, "PK6"},
    {31, "T31"},
    {32, "EA9"},
    {33, "VQ9"},
    {34, "ZL7"},
    {35, "VK9X"},
    {36, "FO/C"},
    {37, "TI9"},
    {38, "VK9C"},
    {39, "FHC"},
    {40, "SV9"},
    {41, "FT5W"},
    {42, "CR8D"},
    {43, "KP5"},
    {44, "VQ9D"},
    {45, "SV5"},
    {46, "9M6"},
    {47, "CE0Y"},
    {48, "T32"},
    {49, "3C"},
    {50, "XE"},
    {51, "E3"},
    {52, "ES"},
    {53, "ET"},
    {54, "RA-EU"},
    {55, "VQ9F"},
    {56, "PY0F"},
    {57, "FQ8"},
    {58, "FI8"},
    {59, "FF"},
    {60, "C6"},
    {61, "R1FJ"},
    {62, "8P"},
    {63, "FY"},
    {64, "VP9"},
    {65, "VP2V"},
    {66, "V3"},
    {67, "FN8"},
    {68, "8Z5"},
    {69, "ZF"},
    {70, "CM"},
    {71, "HC8"},
    {72, "HI"},
    {74, "YS"},
    {75, "4L"},
    {76, "TG"},
    {77, "J3"},
    {78, "HH"},
    {79, "FG"},
    {80, "HR"},
    {81, "DLDM"},
    {82, "6Y"},
    {84, "FM"},
    {85, "PJ2-"},
    {86, "YN"},
    {88, "HP"},
    {89, "VP5"},
    {90, "9Y"},
    {91, "P4"},
    {93, "1G"},
    {94, "V2"},
    {95, "J7"},
    {96, "VP2M"},
    {97, "J6"},
    {98, "J8"},
    {99, "FR/G"},
    {100, "LU"},
    {101, "CR8G"},
    {102, "ZD4"},
    {103, "KH2"},
    {104, "CP"},
    {105, "KG4"},
    {106, "GU"},
    {107, "3X"},
    {108, "PY"},
    {109, "J5"},
    {110, "KH6"},
    {111, "VK0H"},
    {112, "CE"},
    {113, "EA9I"},
    {114, "GD"},
    {115, "I5"},
    {116, "HK"},
    {117, "4U1I"},
    {118, "JX"},
    {119, "PK"},
    {120, "HC"},
    {122, "GJ"},
    {123, "KH3"},
    {124, "FR/J"},
    {125, "CE0Z"},
    {126, "RA2"},
    {127, "VS9K"},
    {128, "UN1"},
    {129, "8R"},
    {130, "UN"},
    {131, "FT5X"},
    {132, "ZP"},
    {133, "ZL8"},
    {134, "KH5K"},
    {135, "EX"},
    {136, "OA"},
    {137, "HL"},
    {138, "KH7K"},
    {139, "VS9H"},
    {140, "PZ"},
    {141, "VP8"},
    {142, "VU7"},
    {143, "XW"},
    {144, "CX"},
    {145, "YL"},
    {146, "LY"},
    {147, "VK9L"},
    {148, "YV"},
    {149, "CU"},
    {150, "VK"},
    {151, "R1MV"},
    {152, "XX9"},
    {153, "VK0M"},
    {154, "4W"},
    {155, "VS2"},
    {157, "C2"},
    {158, "YJ"},
    {159, "8Q"},
    {160, "A3"},
    {161, "HK0M"},
    {162, "FK"},
    {163, "P2"},
    {164, "C9M"},
    {165, "3B8"},
    {166, "KH0"},
    {167, "OJ0"},
    {168, "V7"},
    {169, "FH"},
    {170, "ZL"},
    {171, "VK9M"},
    {172, "VP6"},
    {173, "V6"},
    {174, "KH4"},
    {175, "FO/F"},
    {176, "3D2"},
    {177, "JD1M"},
    {178, "1M"},
    {179, "ER"},
    {180, "SV/A"},
    {181, "C9"},
    {182, "KP1"},
    {183, "PK5"},
    {184, "JZ0"},
    {185, "H4"},
    {186, "VO"},
    {187, "5U"},
    {188, "E6"},
    {189, "VK9N"},
    {190, "5W"},
    {191, "E5/N"},
    {192, "JD1O"},
    {193, "KR6"},
    {194, "7J1"},
    {195, "3C0"},
    {196, "ZC6"},
    {197, "KH5"},
    {198, "P2P"},
    {199, "3Y/P"},
    {200, "CR10"},
    {201, "ZS8"},
    {202, "KP4"},
    {203, "C3"},
    {204, "XF4"},
    {205, "ZD8"},
    {206, "OE"},
    {207, "3B9"},
    {208, "9U5"},
    {209, "ON"},
    {210, "9S4"},
    {211, "CY0"},
    {212, "LZ"},
    {213, "FS"},
    {214, "TK"},
    {215, "5B"},
    {216, "HK0S"},
    {217, "CE0X"},
    {218, "OKOM"},
    {219, "S9"},
    {220, "VS4"},
    {221, "OZ"},
    {222, "OY"},
    {223, "G"},
    {224, "OH"},
    {225, "IS0"},
    {226, "8Z4"},
    {227, "F"},
    {228, "HK0SB"},
    {229, "DMY2"},
    {230, "DL"},
    {231, "AC3"},
    {232, "T5"},
    {233, "ZB2"},
    {234, "E5/S"},
    {235, "VP8G"},
    {236, "SV"},
    {237, "OX"},
    {238, "VP8O"},
    {239, "HA"},
    {240, "VP8W"},
    {241, "VP8S"},
    {242, "TF"},
    {243, "VS9A"},
    {244, "ST0-"},
    {245, "EI"},
    {246, "1A"},
    {247, "1S"},
    {248, "I"},
    {249, "V4"},
    {250, "ZD7"},
    {251, "HB0"},
    {252, "CY9"},
    {253, "PY0S"},
    {254, "LX"},
    {255, "PJ7-"},
    {256, "CT3"},
    {257, "9H"},
    {258, "PK4"},
    {259, "JW"},
    {260, "3A"},
    {261, "KS4"},
    {262, "EY"},
    {263, "PA"},
    {264, "CN2"},
    {265, "GI"},
    {266, "LA"},
    {267, "P2T"},
    {268, "AC4"},
    {269, "SP"},
    {270, "ZK3"},
    {271, "I1"},
    {272, "CT"},
    {273, "PY0T"},
    {274, "ZD9"},
    {275, "YO"},
    {276, "FR/T"},
    {277, "FP"},
    {278, "T7"},
    {279, "GM"},
    {280, "EZ"},
    {281, "EA"},
    {282, "T2"},
    {283, "ZC4"},
    {284, "SM"},
    {285, "KP2"},
    {286, "5X"},
    {287, "HB9"},
    {288, "UR"},
    {289, "4U1U"},
    {291, "K"},
    {292, "UK"},
    {293, "3W"},
    {294, "GW"},
    {295, "HV"},
    {296, "YU"},
    {297, "KH9"},
    {298, "FW"},
    {299, "9M2"},
    {301, "T30"},
    {302, "S0"},
    {303, "VK9W"},
    {304, "A9"},
    {305, "S2"},
    {306, "A5"},
    {307, "VQ1"},
    {308, "TI"},
    {309, "XZ"},
    {312, "XU"},
    {315, "4S"},
    {318, "BY"},
    {321, "VR2"},
    {324, "VU"},
    {327, "YB"},
    {330, "EP"},
    {333, "YI"},
    {336, "4X"},
    {339, "JA"},
    {342, "JY"},
    {344, "P5"},
    {345, "V8"},
    {348, "9K"},
    {354, "OD"},
    {363, "JT"},
    {369, "9N"},
    {370, "A4"},
    {372, "AP"},
    {375, "DU"},
    {376, "A7"},
    {378, "HZ"},
    {379, "S7"},
    {381, "9V"},
    {382, "J2"},
    {384, "YK"},
    {386, "BV"},
    {387, "HS"},
    {390, "TA"},
    {391, "A6"},
    {400, "7X"},
    {401, "D2"},
    {402, "A2"},
    {404, "9U"},
    {406, "TJ"},
    {408, "TL"},
    {409, "D4"},
    {410, "TT"},
    {411, "D6"},
    {412, "TN"},
    {414, "9Q"},
    {416, "TY"},
    {420, "TR"},
    {422, "C5"},
    {424, "9G"},
    {428, "TU"},
    {430, "5Z"},
    {432, "7P"},
    {433, "P5"},
    {434, "EL"},
    {436, "5A"},
    {438, "5R"},
    {440, "7Q"},
    {442, "TZ"},
    {444, "5T"},
    {446, "CN"},
    {450, "5N"},
    {452, "Z2"},
    {453, "FR"},
    {454, "9X"},
    {456, "6W"},
    {458, "9L"},
    {460, "3D2/R"},
    {462, "ZS"},
    {464, "V5"},
    {466, "ST"},
    {468, "3DA"},
    {470, "5H"},
    {474, "3V"},
    {478, "SU"},
    {480, "XT"},
    {482, "9J"},
    {483, "5V"},
    {488, "ZS9"},
    {489, "3D2/C"},
    {490, "T33"},
    {492, "7O"},
    {493, "ZS0"},
    {497, "9A"},
    {499, "S5"},
    {501, "E7"},
    {502, "Z3"},
    {503, "OK"},
    {504, "OM"},
    {505, "BV9P"},
    {506, "BS7"},
    {507, "H40"},
    {508, "FO/A"},
    {509, "FO/M"},
    {510, "E4"},
    {511, "4W6"},
    {512, "FK/C"},
    {513, "VP6D"},
    {514, "4O"},
    {515, "KH8S"},
    {516, "FJ"},
    {517, "PJ2"},
    {518, "PJ7"},
    {519, "PJ5"},
    {520, "PJ4"},
    {521, "Z8"},
    {522, "Z6"},
};
// clang-format on

constexpr bool isLabelCharacter(char c) {
    // Only capitals, digits, '/' and '-' are allowed, so no label holds a lower-case letter.
    // code() relies on this when it upper-cases its input before the lookup.
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-';
}

// The table is checked when it is compiled: ascending codes within range, and
// labels of one to five characters that a call sign field can hold.
constexpr bool tableIsSound() {
    // Starting from 0 means the first code must be at least 1. Each code must be strictly larger
    // than the one before, so a repeated or out-of-order code fails the check.
    int previous = 0;
    for (const DxccLabelEntry& entry : arrDxccPrefix) {
        // The upper bound kHighestCode also sizes labelByCode, so no code in the table can index
        // past that array.
        if (entry.code <= previous || entry.code > DxccLabels::kHighestCode) {
            return false;
        }
        // An empty label could not be told apart from an unlisted code in label(). Labels longer
        // than five characters are rejected as well.
        if (entry.label.empty() || entry.label.size() > 5) {
            return false;
        }
        // Every character of the label goes through isLabelCharacter, so a single lower-case
        // letter or blank anywhere fails the check.
        for (const char c : entry.label) {
            if (!isLabelCharacter(c)) {
                return false;
            }
        }
        previous = entry.code;
    }
    return true;
}
// The check runs at compile time: a bad row stops the build instead of giving a wrong label at run
// time.
static_assert(tableIsSound(), "DXCC labels: codes must ascend within 1..522, labels 1-5 of A-Z 0-9 / -");
// The row count is pinned here, so adding or removing a row also fails the build until this count
// is changed with it.
static_assert(std::size(arrDxccPrefix) == 403, "DXCC labels: 402 labels of the classic table plus 344");

// Entities that no longer exist: codes of the table that the country file of
// today does not know. 433 shares its label P5 with 344, which exists.
constexpr int kGestrichen[] = {
    2,   8,   19,  23,  25,  26,  28,  30,  39,  42,  44,  55,  57,  58,  59,  67,  68,  81,  85,  93,  101,
    102, 113, 115, 119, 127, 128, 134, 139, 151, 154, 155, 164, 178, 183, 184, 186, 193, 194, 196, 198, 200,
    208, 210, 218, 220, 226, 228, 229, 231, 243, 244, 255, 258, 261, 264, 267, 268, 271, 307, 433, 488, 493,
};

// Indexed by code, for a lookup without search.
constexpr auto labelByCode = [] {
    // The array is built at compile time. Codes without a row keep an empty default view, and slot
    // 0 is never filled, since every code is at least 1.
    std::array<std::string_view, DxccLabels::kHighestCode + 1> byCode{};
    for (const DxccLabelEntry& entry : arrDxccPrefix) {
        byCode[static_cast<std::size_t>(entry.code)] = entry.label;
    }
    return byCode;
}();

} // namespace

QString DxccLabels::label(int code) {
    // Codes outside 1 to kHighestCode are rejected before the array is indexed. A code inside the
    // range but not listed finds an empty view and gives no label.
    if (code < 1 || code > kHighestCode) {
        return {};
    }
    const std::string_view text = labelByCode[static_cast<std::size_t>(code)];
    // The labels are plain ASCII, so decoding them as Latin-1 gives the same characters.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Two structures are built once, on the first call. A sorted list answers case-insensitive
// questions, and a hash index finds exact spellings cheaply.
bool DxccLabels::istEntity(QStringView text) {
    // The program's one case-insensitive comparison, the same the DXCC set of
    // the evaluation groups its texts by.
    static const SortedTextList labels = [] {
        // The list is filled with every label of the table, those of lapsed entities included, so
        // an old label still counts as an entity.
        SortedTextList liste;
        for (const DxccLabelEntry& entry : arrDxccPrefix) {
            liste.add(QString::fromLatin1(entry.label.data(), static_cast<qsizetype>(entry.label.size())));
        }
        return liste;
    }();
    // Most texts come in a label's own spelling, once for every QSO of an
    // import: those are found by hashing.
    static const award_detail::KurzTextIndex exakt = [] {
        // The stored value 0 only marks presence, because finde() reports any stored text with a
        // value of 0 or more.
        award_detail::KurzTextIndex index;
        for (const QString& label : labels.items()) {
            index.fuegeEin(label, 0);
        }
        return index;
    }();
    // Empty text is never an entity. An exact spelling is found by hashing. Any other spelling,
    // such as "dl", falls through to the sorted list's case-insensitive search.
    return !text.isEmpty() && (exakt.finde(text) >= 0 || labels.contains(text));
}

int DxccLabels::code(QStringView label) {
    // The map from label to code is built once, on the first call. A label it does not know gives
    // 0, which is no code of the table.
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> byLabel;
        // The table ascends by code: the first entry of a label is its lowest code.
        for (const DxccLabelEntry& entry : arrDxccPrefix) {
            const QString text =
                QString::fromLatin1(entry.label.data(), static_cast<qsizetype>(entry.label.size()));
            // Only the first code of a label is kept. For P5, 344 is stored and 433 is never
            // returned by code().
            if (!byLabel.contains(text)) {
                byLabel.insert(text, entry.code);
            }
        }
        return byLabel;
    }();
    // The labels are ASCII capitals, where ignoring case is comparing capitals.
    return codes.value(label.toString().toUpper(), 0);
}

QStringList DxccLabels::aktuelleLabels() {
    // The table's labels are gathered except those whose code is struck in kGestrichen. P5 stays
    // in the result through 344, although 433 is struck.
    SortedTextList liste;
    for (const DxccLabelEntry& entry : arrDxccPrefix) {
        // Each row is checked with a linear search through kGestrichen.
        if (std::find(std::begin(kGestrichen), std::end(kGestrichen), entry.code) == std::end(kGestrichen)) {
            liste.add(QString::fromLatin1(entry.label.data(), static_cast<qsizetype>(entry.label.size())));
        }
    }
    // The labels come back in the sorted list's order, not in code order.
    return liste.items();
}

} // namespace corvina
