#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class QWidget;

// Top-level windows found by class or title, window titles and counts, a walk over child
// windows, and a window's place in the z-order, owner and show state.
class clsAPIWindow {
public:
    using Flag = platform::Flag;

    void DragWindow(std::int32_t nHWnd) const;
    void KillWindow(const QString& cTitle, std::int16_t lPartTitle) const;
    QString GetActiveWindowTitle(std::int32_t& nHWnd) const;
    // Window handles do not fit 16 bits here, so the handle comes back whole.
    std::int32_t GetWindowHandle(const QString& cClassName, const QString& cTitle, Flag bPartTitle) const;
    QString GetFullWindowText(std::int32_t nHWnd, const QString& cAppText) const;
    Flag IsExistingWindow(std::int32_t nHWnd) const;
    void FloatTop(std::int32_t nHWnd, Flag bFloat) const;
    std::int16_t GetWindowCount(const QString& cTitle, Flag bPartTitle) const;
    // Without HWndParent the window has no owner any more.
    void FloatParent(std::int32_t HWndChild, const QVariant& HWndParent = {}) const;
    std::int32_t ShowWindow(std::int32_t nHWnd, std::int16_t iStyle) const;
    QString IterateChildWindows(const QString& cMatchTitle, Flag lMatchPartial, std::int32_t nHWnd,
                                Flag& lIncludeBlankTitles, Flag lQuitFirst, Flag bResetCountFirst);

private:
    QString GetWindowTitle(std::int32_t nHWnd) const;
    // False when a window went away during the walk, which ends it.
    bool walkChildren(const QString& cMatchTitle, Flag lMatchPartial, QWidget* parent, Flag lIncludeBlankTitles,
                      Flag lQuitFirst);

    std::int16_t matchCount_ = 0;
    QString lastMatch_;
    bool stopped_ = false;
};
