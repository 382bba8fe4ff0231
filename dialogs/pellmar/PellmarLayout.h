#pragma once

#include "dialogs/pellmar/PellmarFields.h"

#include <QList>
#include <QRect>
#include <QString>

// Where the list editor's controls go, in twips, for a set of fields: the editors side by
// side in one row under their labels, the list below them as wide as the row, the button
// panel to the right. Only the places that depend on the fields are computed here; the
// rest of the dialog keeps its design places.
struct PellmarFieldPlaces {
    QPoint label;
    QRect text;   // narrowed by the browse buttons beside it
    QRect choice; // a choice list keeps the field's full width
    QRect getFile;
    QRect getDir;
};

struct PellmarPlaces {
    QList<PellmarFieldPlaces> fields;
    QRect list;
    int panelLeft = 0;
    int formWidth = 0;
    // Where the list's columns start, under the editors of the fields after the first: twips
    // from the list's left edge.
    QList<int> columnStarts;
};

namespace PellmarLayout {

inline constexpr int kTwipsPerCharacter = 82;
inline constexpr int kFormHeight = 3675;
inline constexpr int kPanelWidth = 1335;
inline constexpr int kPanelHeight = 3255;
inline constexpr int kEditorHeight = 315;
inline constexpr int kBrowseButtonSize = 300;

// labelHeight: the greatest height of the field labels with their captions. A field's
// editor is its width times 82 twips, which must fit 16 bits (a width below 400), or the
// layout fails with Overflow.
PellmarPlaces arrange(const QList<PellmarField>& fields, int labelHeight);

} // namespace PellmarLayout
