/*
 * Places the list editor's field-dependent controls in twips. arrange lays the field editors left
 * to right under one label row and puts the list under them, as wide as the row plus a margin. It
 * moves the button panel beyond the list and carves browse buttons out of the text boxes' width.
 */
#include "dialogs/pellmar/PellmarLayout.h"

#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace PellmarLayout {

namespace {

constexpr int kFieldsLeft = 120;
constexpr int kLabelTop = 240;
constexpr int kGapBelowLabels = 90;
constexpr int kGapBetweenEditors = 75;
constexpr int kGapBelowEditors = 90;
constexpr int kListDesignHeight = 2205;
constexpr int kListDesignLabelHeight = 195;
constexpr int kListRightMargin = 300;
constexpr int kGapBeforePanel = 180;
constexpr int kFormRightMargin = 90;
constexpr int kButtonGap = 60;
constexpr int kButtonDrop = 15;

} // namespace

PellmarPlaces arrange(const QList<PellmarField>& fields, int labelHeight)
{
    PellmarPlaces places;
    // Example: labels 195 twips high put the editors at 240+195+90 = 525. Fields of 10 and 20
    // characters get editors 820 and 1640 wide at 120 and 1015, and the row ends at 2655.
    const int editorTop = kLabelTop + labelHeight + kGapBelowLabels;
    int left = kFieldsLeft;
    int rowRight = kFieldsLeft;
    for (const PellmarField& field : fields) {
        const int width = platform::checkedInt16(field.width * kTwipsPerCharacter, u"Pellmar"_s);
        PellmarFieldPlaces place;
        place.label = QPoint(left, kLabelTop);
        place.text = QRect(left, editorTop, width, kEditorHeight);
        place.choice = place.text;
        places.fields.append(place);
        // The first field's column is the list's left edge, so only later fields add a start; the
        // example's second column starts 895 twips into the list.
        if (places.fields.size() > 1)
            places.columnStarts.append(left - kFieldsLeft);
        rowRight = left + width;
        left = rowRight + kGapBetweenEditors;
    }

    // The list shrinks by as much as the labels are taller than the design's 195 twips, which
    // keeps the form height. In the example the list is 2835 wide and 2205 high at top 525+315+90
    // = 930.
    places.list =
        QRect(kFieldsLeft, editorTop + kEditorHeight + kGapBelowEditors, rowRight - kFieldsLeft + kListRightMargin,
              kListDesignHeight - labelHeight + kListDesignLabelHeight);
    // QRect::right() is one short of left plus width, hence the +1. The example's panel starts at
    // 120+2835+180 = 3135, and the form is 3135+1335+90 = 4560 wide.
    places.panelLeft = places.list.right() + 1 + kGapBeforePanel;
    places.formWidth = places.panelLeft + kPanelWidth + kFormRightMargin;

    // The buttons take their room from the text box: the folder button nearest to it, the
    // file button after that.
    const auto placeButton = [](PellmarFieldPlaces& place) {
        // Each button takes 360 twips from the text box and ends at the box's old right edge. An
        // 820-wide box at 120 shrinks to 460, and its button runs from 640 to 939, 15 twips below
        // the box's top.
        place.text.setWidth(place.text.width() - kBrowseButtonSize - kButtonGap);
        return QRect(place.text.right() + 1 + kButtonGap, place.text.top() + kButtonDrop, kBrowseButtonSize,
                     kBrowseButtonSize);
    };
    for (qsizetype index = 0; index < fields.size(); ++index) {
        if (fields.at(index).browseFile)
            places.fields[index].getFile = placeButton(places.fields[index]);
    }
    for (qsizetype index = 0; index < fields.size(); ++index) {
        if (fields.at(index).browseDir)
            places.fields[index].getDir = placeButton(places.fields[index]);
    }
    return places;
}

} // namespace PellmarLayout
