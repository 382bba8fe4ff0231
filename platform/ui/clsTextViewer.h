#pragma once

#include <QString>

#include <cstdint>

// The text report window component that the database library shows its reports in. ShowText
// returns when the user has closed the window. nWidth and nHeight are the window's size in
// pixels; the user may make it larger, and the text scrolls.
class clsTextViewer {
public:
    void ShowText(std::int32_t hWndOwner, const QString& cText, const QString& cHeading, const QString& cCaption,
                  std::int32_t nWidth, std::int32_t nHeight) const;
};
