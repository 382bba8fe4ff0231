#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// A form's place and window state in the settings file's section "Form Positions", a minimum
// size, and centring on the screen. Places and sizes are in twips.
class clsFormProfile {
public:
    void SetFormCoords(QWidget* frm, const QString& cfrm) const;
    void GetFormCoords(QWidget* frm, const QString& cfrm) const;
    void FormMinSize(QWidget* frm, std::int16_t nMinWidth, std::int16_t nMinHeight) const;
    void FormCentre(QWidget* frm) const;
};
