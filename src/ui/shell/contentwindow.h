// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace corvina {

// The award the user has chosen on the start page. Stay @ Home is chosen at
// every start; the choice is not stored.
enum class TAward {
    StayHome,
    StaySafe,
};

// What the main window needs from the content window, whose screens it hosts.
// The main window knows only this interface; the program entry hands it the
// real content window, so the shell builds without the screens.
class ContentWindow {
public:
    ContentWindow() = default;
    ContentWindow(const ContentWindow&) = delete;
    ContentWindow& operator=(const ContentWindow&) = delete;
    virtual ~ContentWindow() = default;

    // The area holding every screen; the main window takes it in once.
    virtual QWidget* contentArea() = 0;

    // Hides every screen: the first step of each screen switch.
    virtual void HideAll() = 0;
    // One back step (`bez` false) or only the caption the back button shall
    // carry for the open screen (`bez` true). False when nothing is open to
    // go back from.
    virtual bool VKBack(bool bez, QString& sbez) = 0;

    // The two toolbar actions of the open screen (F12 runs the second).
    virtual void ToolBtn1click() = 0;
    virtual void ToolBtn2click() = 0;

    // The screens the main menu opens.
    virtual void StartQSOEingabe() = 0;
    virtual void StartQSOListe() = 0;
    virtual void StartExport() = 0;
    virtual void StartImport() = 0;
    virtual void ShowEigDaten() = 0;
    virtual void ShowInfos() = 0;
    virtual void ShowAwardStand() = 0;
    // Asks whether the entry's remembered values shall be cleared.
    virtual void LeereQSOEingabe() = 0;

    // Re-evaluates the chosen award (the main window calls it when the choice
    // changes, and once the content is first on the screen).
    virtual void AktualisiereStayhome(bool alle) = 0;

    // The program is ending: save what must survive the run.
    virtual void DoFormClose() = 0;
};

} // namespace corvina
