// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace corvina {

enum enumModeGruppe : quint8 {
    eModeGruppeCW,
    eModeGruppeFM,
    eModeGruppePhone,
    eModeGruppeDigi,
    eModeGruppeSonst,
    eModeGruppeNotDef,
};

// The mode classes of DX awards.
enum enumDXAwMode : quint8 {
    eDXAWModeCW,
    eDXAWModePhone,
    eDXAWModeMixed,
    eDXAWModeAndere,
    eDXAwModeKeiner,
    eDXawModeDigital,
};

// One entry of the mode table.
struct QV3Mode {
    char16_t code;
    QStringView Name;
    enumModeGruppe Gruppe;
    QStringView CabName;                // abbreviation in contest logs
    std::array<QStringView, 30> wNamen; // further names; empty places at the end
    quint8 Gruppe_;                     // an older group number, kept with the table
};

inline constexpr int kAnzahlModi = 13;
using TarrQV3Mode = std::array<QV3Mode, kAnzahlModi>;

// The mode table: maps the mode names of logbooks and ADIF files to a
// one-letter mode code 'a' to 'm' (a blank for an unknown mode), with a
// display name, a group and a contest abbreviation per code.
//
// An instance holds what a user may configure: the names under which his logs
// write RTTY, AMTOR, PACTOR, SSTV, ATV and FAX (they override the fixed name
// list of GetModeCode), the groups, and lists of further names. Operations that
// need none of it are static.
class ToModi {
public:
    ToModi();

    // The default RTTY name: the names under which RTTY and its relatives are logged.
    static constexpr QStringView kStandardRTTY = u"RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY";
    static constexpr int kAnzModiZusTab = 20;

    static const TarrQV3Mode& Tabelle();

    // The mode code of a mode name: a leading "2x" or "2X" is dropped, the
    // rest trimmed and matched exactly (case-sensitive) against the fixed name
    // list, then the configured names override. A blank when unknown.
    // Cheap: no allocation.
    QChar GetModeCode(QStringView Mode) const;

    // The configured names.
    void setModeRTTY(const QString& s) { sModeRTTY = s; }
    void setModeAMTOR(const QString& s) { sModeAMTOR = s; }
    void setModePactor(const QString& s) { sModePactor = s; }
    void setModeSSTV(const QString& s) { sModeSSTV = s; }
    void setModeATV(const QString& s) { sModeATV = s; }
    void setModeFAX(const QString& s) { sModeFAX = s; }
    const QString& getModeRTTY() const { return sModeRTTY; }
    const QString& getModeAMTOR() const { return sModeAMTOR; }
    const QString& getModePactor() const { return sModePactor; }
    const QString& getModeSSTV() const { return sModeSSTV; }
    const QString& getModeATV() const { return sModeATV; }
    const QString& getModeFAX() const { return sModeFAX; }

    // Group of code `c` (eModeGruppeNotDef when none); setting it.
    enumModeGruppe GetModeGruppe(QChar c) const;
    void SetModeGruppe(QChar c, enumModeGruppe e);

    // The display name of a code; RTTY and 'f' to 'j' by the configured names.
    // `sfreq` is not used.
    QString GetModeCode2string(QChar mode, QStringView sfreq = {}) const;

    // The award mode class of a mode name; `DXCC_DLD` counts FM as phone and
    // the weak-signal and keyboard modes as digital.
    enumDXAwMode GetModeCodeAward(QStringView mode, bool DXCC_DLD) const;

    // Whether the logged mode `m2` belongs to the mode `m1` ("SSB" takes
    // "USB", and any further name held for it by ModeHinzufuegen).
    bool InMode(QStringView m1, QStringView m2) const;

    // Adds `NeuerMode` to the further names of the mode named `Gruppe`.
    void ModeHinzufuegen(const QString& NeuerMode, QStringView Gruppe);

    // Fixed lookups.
    static QString GetModeCode2Cab(QChar c);
    static QChar GetMaxModeCode();
    static int ModeCode2Index(QChar mc); // 1..13, 0 when none
    static QChar Index2ModeCode(int i);  // blank outside 1..13
    // The older name list: only the classic names, trimmed.
    static QChar GetModeCodeA98(QStringView mode);
    static QChar DXAwMode2Char(enumDXAwMode e);
    static enumDXAwMode Char2DXAwMode(QChar c);
    // "FT4" or "FT8" for a frequency text in kHz on one of their usual
    // frequencies, else empty.
    static QString SpecialFreq2Modestring(QStringView sfreq);

    // Single mode names (any order, no duplicates).
    int AnzEinzelModi() const { return static_cast<int>(tsEinzelModi.size()); }
    QString GetEinzelModi(int i) const;
    void ClearEinzelModi() { tsEinzelModi.clear(); }
    void AddEinzelModi(const QString& s);

    // Twenty places for further mode names.
    static constexpr int AnzModiZusTab() { return kAnzModiZusTab; }
    QString GetModiZusTab(int i) const;
    void ClearModiZusTab();
    // Stores `s` in the first empty place unless present; false when not stored.
    bool AddModiZusTab(const QString& s);

    // Further names per mode entry (comma-separated), place by place.
    static constexpr int AnzModiZus() { return kAnzahlModi; }
    QString GetModiZus(int i) const;
    void ClearModiZus();
    void AddModiZus(const QString& s, int i);

private:
    QString sModeRTTY;
    QString sModeAMTOR;
    QString sModePactor;
    QString sModeSSTV;
    QString sModeATV;
    QString sModeFAX;
    QStringList tsEinzelModi;
    std::array<QString, kAnzahlModi> arrModiZus;
    TarrQV3Mode arrModi;
    std::array<QString, kAnzModiZusTab> arrModiZusTab;
};

} // namespace corvina
