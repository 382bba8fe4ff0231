#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// The program's splash window while it starts: the logo as background and the title typed in
// over a black shadow, laid out from the section "Logo" of the logo data file. Positions in
// that file are pixels from the window's top left corner.
class clsSplash {
public:
    // Returns when the title animation has finished; shows nothing while a window whose
    // title holds one of the data file's NoShowWindows parts is open.
    void ShowSplashForm(std::int32_t hWndParent, std::int32_t nTitleColor, std::int32_t nLabelColor) const;
    void KillSplashForm() const;
    // Works on any form with controls of the splash window's names; a control it lacks, or a
    // value the data file leaves unusable, is passed over.
    void InitSplashForm(const QString& cDatFile, const QString& cAppName, QWidget* frm, std::int32_t nTitleColor,
                        std::int32_t nLabelColor) const;

private:
    void AnimateAppName(const QString& cDatFile, const QString& cAppName, QWidget* frm) const;
};
