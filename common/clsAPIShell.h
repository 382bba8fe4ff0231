#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class QObject;
class QWidget;

// Whether this or another program runs, bringing a window to the front, and finding and ending
// a program by its program file.
class clsAPIShell {
public:
    using Flag = platform::Flag;

    Flag ActivateApp(std::int32_t nHWndApp, const QString& cWndText) const;
    // objApp offers "PrevInstance" and "Title"; when it is the program's platform::AppInstance,
    // the running copy is asked to bring its window to the front.
    Flag IsMeRunning(const QString& cPartialTitle, QObject* objApp, Flag lMsg) const;
    // Programs are started by the callers with argument lists; these keep their places and do nothing.
    void ShellDos(const QString& cCommand, const QString& cKeyStrokes, std::int16_t lShow, std::int16_t lPause,
                  std::int16_t lDisableApp, std::int16_t lQuitWhenDone) const;
    void ShellDoc(const QString& cDocPath, const QString& cClass, const QString& cWndText, const QString& cAction,
                  std::int16_t nState) const;
    void ShellApp(const QString& cAppPath, const QString& cAppParam, const QString& cWndText,
                  std::int16_t lWaitTillDone, std::int16_t lRestorePrev, std::int16_t lStopAppTillDone,
                  std::int16_t nShow) const;
    void WaitTillDone(std::int32_t nHWnd, std::int16_t lApp) const;
    Flag IsAppRunning(const QString& cEXEName, const QString& cClassName, const QString& cTitle,
                      std::int16_t lPartTitle) const;
    QVariant InDesignMode(QWidget* frm) const;
    Flag IsMeActive() const;
    // The program file must be cEXEName exactly: the whole path when it holds a "/", else the
    // file name.
    std::int32_t GetProcessHandle(const QString& cEXEName) const;
    void KillApp(const QString& cEXEName) const;
};
