/*
 * Checks where PellmarLayout::arrange places each field's label, text box, choice list and browse
 * buttons, plus the record list and the side panel, all in twips. The cases fix the arithmetic. A
 * field is 82 twips per character of width. Fields start at 120 with 75 between them, labels sit
 * at 240, and the 315-high editors start 90 below the label height. The list runs under the editor
 * row down to a fixed bottom of 3135, and the panel follows it to the right. An editor too wide
 * for a 16-bit twip value makes arrange throw an overflow.
 */
#include "dialogs/pellmar/PellmarLayout.h"

#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::errorOf;

namespace {

// Builds a field from a width in characters, the two browse flags and an optional choice list;
// everything else keeps its default.
PellmarField field(std::int16_t width, bool browseFile = false, bool browseDir = false, QStringList choices = {})
{
    PellmarField made;
    made.width = width;
    made.browseFile = browseFile;
    made.browseDir = browseDir;
    made.choices = std::move(choices);
    return made;
}

constexpr int kLabelHeight = 195;
// The editor row starts 90 below the label top plus the label height: 240 + 195 + 90 = 525.
constexpr int kEditorTop = 240 + kLabelHeight + 90;

// The music folder list: a folder with its browse button, then two choice fields.
TEST(PellmarLayoutTest, TheMusicFolderListIsLaidOutRowByRow)
{
    // Lefts follow from 82 twips per character: 50 × 82 = 4100, so the second field starts at 120
    // + 4100 + 75 = 4295 and the third at 4295 + 15 × 82 + 75 = 5600.
    const PellmarPlaces places =
        PellmarLayout::arrange({field(50, false, true), field(15, false, false, {u"Recurse"_s, u"No Recurse"_s}),
                                field(15, false, false, {u"Active"_s, u"Not Active"_s})},
                               kLabelHeight);
    ASSERT_EQ(places.fields.size(), 3);

    const PellmarFieldPlaces& folder = places.fields.at(0);
    EXPECT_EQ(folder.label, QPoint(120, 240));
    // The folder button and its 60-twip gap come out of the text box, 4100 − 360 = 3740, while the
    // choice rectangle keeps the full 4100.
    EXPECT_EQ(folder.text, QRect(120, kEditorTop, 3740, 315));
    EXPECT_EQ(folder.choice, QRect(120, kEditorTop, 4100, 315));
    // The button is a 300 square, 15 below the editor top, ending flush with the field's right
    // edge: 120 + 4100 − 300 = 3920.
    EXPECT_EQ(folder.getDir, QRect(3920, kEditorTop + 15, 300, 300));
    EXPECT_TRUE(folder.getFile.isNull());

    const int lefts[] = {4295, 5600};
    for (qsizetype index = 1; index < 3; ++index) {
        SCOPED_TRACE(index + 1);
        const PellmarFieldPlaces& place = places.fields.at(index);
        const QRect full(lefts[index - 1], kEditorTop, 1230, 315);
        EXPECT_EQ(place.label, QPoint(full.left(), 240));
        EXPECT_EQ(place.text, full);
        EXPECT_EQ(place.choice, full);
        EXPECT_TRUE(place.getFile.isNull());
        EXPECT_TRUE(place.getDir.isNull());
    }

    // The list spans the editor row plus 300. The last field ends at 5600 + 1230 = 6830, so the
    // width is 6830 − 120 + 300 = 7010. It starts 315 + 90 below the editor top, and its height
    // puts the bottom on 3135.
    EXPECT_EQ(places.list, QRect(120, kEditorTop + 315 + 90, 7010, 3135 - (kEditorTop + 405)));
    // The panel starts 180 past the list's right edge: 120 + 7010 + 180 = 7310.
    EXPECT_EQ(places.panelLeft, 7310);
    // 8735 − 7310 − 90 leaves 1335, so this test and the kPanelWidth formula below agree only if
    // the panel is 1335 wide.
    EXPECT_EQ(places.formWidth, 8735);
    // Column starts are measured from the list's left edge and skip the first field: 4295 − 120
    // and 5600 − 120.
    EXPECT_EQ(places.columnStarts, QList<int>({4295 - 120, 5600 - 120}));
}

TEST(PellmarLayoutTest, TallerLabelsPushTheEditorsDownAndTheListKeepsItsBottomEdge)
{
    for (const int labelHeight : {0, 195, 240, 450}) {
        SCOPED_TRACE(labelHeight);
        const PellmarPlaces places = PellmarLayout::arrange({field(10), field(20)}, labelHeight);
        const int editorTop = 240 + labelHeight + 90;
        for (const PellmarFieldPlaces& place : places.fields) {
            EXPECT_EQ(place.label.y(), 240);
            EXPECT_EQ(place.text.top(), editorTop);
            EXPECT_EQ(place.text.height(), PellmarLayout::kEditorHeight);
        }
        EXPECT_EQ(places.list.top(), editorTop + 315 + 90);
        // Whatever the label height, the list gives up room at its top, so its bottom edge stays
        // at 3135.
        EXPECT_EQ(places.list.top() + places.list.height(), 3135);
    }
}

TEST(PellmarLayoutTest, TheListSpansTheEditorRowAndThePanelFollowsIt)
{
    struct Case {
        const char* name;
        QList<PellmarField> fields;
        QList<int> lefts;
        int listWidth;
        QList<int> columnStarts;
    };
    // A zero-width field gets no room but still adds the 75 gap, so the third field starts at 1015
    // + 0 + 75 = 1090; a single field yields no column starts.
    const QList<Case> cases = {
        {"the file type list", {field(10), field(20)}, {120, 1015}, 820 + 75 + 1640 + 300, {895}},
        {"one field", {field(1)}, {120}, 82 + 300, {}},
        {"a field without a width",
         {field(10), field(0), field(5)},
         {120, 1015, 1090},
         820 + 75 + 75 + 410 + 300,
         {895, 970}},
        // Browse buttons narrow the text box, not the row.
        {"buttons on the last field", {field(10), field(20, true, true)}, {120, 1015}, 820 + 75 + 1640 + 300, {895}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PellmarPlaces places = PellmarLayout::arrange(c.fields, kLabelHeight);
        ASSERT_EQ(places.fields.size(), c.fields.size());
        for (qsizetype index = 0; index < c.fields.size(); ++index) {
            const PellmarFieldPlaces& place = places.fields.at(index);
            EXPECT_EQ(place.label, QPoint(c.lefts.at(index), 240)) << "field " << index + 1;
            EXPECT_EQ(place.choice, QRect(c.lefts.at(index), kEditorTop, c.fields.at(index).width * 82, 315))
                << "field " << index + 1;
        }
        EXPECT_EQ(places.list.left(), 120);
        EXPECT_EQ(places.list.width(), c.listWidth);
        EXPECT_EQ(places.panelLeft, 120 + c.listWidth + 180);
        EXPECT_EQ(places.formWidth, places.panelLeft + PellmarLayout::kPanelWidth + 90);
        EXPECT_EQ(places.columnStarts, c.columnStarts);
    }
}

TEST(PellmarLayoutTest, BrowseButtonsTakeTheirRoomFromTheTextBox)
{
    // A 30-character field at the left edge: 2460 twips from 120 to 2580.
    struct Case {
        const char* name;
        PellmarField field;
        int textWidth;
        QRect getFile;
        QRect getDir;
    };
    const int top = kEditorTop + 15;
    // Each button takes 360 from the text box, its 300 width plus a 60 gap. One button leaves 2460
    // − 360 = 2100 and two leave 1740, with the folder button left of the file button. The choice
    // rectangle keeps its full width.
    const QList<Case> cases = {
        {"no button", field(30), 2460, {}, {}},
        {"file button", field(30, true), 2100, QRect(2280, top, 300, 300), {}},
        {"folder button", field(30, false, true), 2100, {}, QRect(2280, top, 300, 300)},
        {"both: text box, folder button, file button", field(30, true, true), 1740, QRect(2280, top, 300, 300),
         QRect(1920, top, 300, 300)},
        {"choices with a folder button", field(30, false, true, {u"a"_s}), 2100, {}, QRect(2280, top, 300, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PellmarPlaces places = PellmarLayout::arrange({c.field, field(5)}, kLabelHeight);
        ASSERT_EQ(places.fields.size(), 2);
        const PellmarFieldPlaces& place = places.fields.at(0);
        EXPECT_EQ(place.text, QRect(120, kEditorTop, c.textWidth, 315));
        EXPECT_EQ(place.choice, QRect(120, kEditorTop, 2460, 315));
        EXPECT_EQ(place.getFile, c.getFile);
        EXPECT_EQ(place.getDir, c.getDir);
        // The next field keeps its place whatever the buttons took.
        EXPECT_EQ(places.fields.at(1).text.left(), 120 + 2460 + 75);
    }
}

TEST(PellmarLayoutTest, AnEditorPastSixteenBitsOfTwipsIsAnOverflow)
{
    struct Case {
        std::int16_t width;
        int error;
    };
    // Width 399 gives an editor 399 × 82 = 32718 twips wide, inside a signed 16-bit value; 400
    // gives 32800, past 32767.
    for (const Case& c : {Case{399, 0}, Case{400, platform::kErrOverflow}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(errorOf([&] { PellmarLayout::arrange({field(10), field(c.width)}, kLabelHeight); }), c.error);
    }
}

} // namespace
