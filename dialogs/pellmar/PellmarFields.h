#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// One field of a list editor, as the caller's per-field argument lists describe it.
struct PellmarField {
    QString caption;
    std::int16_t width = 0;     // in characters
    std::int16_t maxLength = 0; // the most characters that may be typed; 0 for no limit
    bool browseFile = false;
    bool browseDir = false;
    QStringList choices; // none: the field is edited in a text box
};

namespace PellmarFields {

// The fields whose captions cFieldList holds ("|"-separated; an empty list is one field with
// an empty caption). Widths, length limits and the browse flags are "|"-separated per-field
// lists; cComboList holds each field's "|"-separated choices, ";" from field to field. A
// field missing from a list takes an empty item: width 0, no limit, no button, no choices.
// A width or limit that does not fit 16 bits is an Overflow.
QList<PellmarField> read(const QString& cFieldList, const QString& cColWidthList, const QString& cFieldWidthList,
                         const QString& cGetFileList, const QString& cGetDirList, const QString& cComboList);

} // namespace PellmarFields
