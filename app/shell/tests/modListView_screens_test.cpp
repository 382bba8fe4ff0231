/*
 * Puts a search window's track list, with three filled rows and the second row selected, in the
 * maximised main window and saves a picture of the whole window, so the column captions, widths
 * and hidden columns can be looked at by eye. The fixture gives the child window and its list, and
 * the rows go in through the list's own item calls using the column constants. The saved picture
 * is only checked to load when a screens folder is named in the environment.
 */
#include "app/shell/modListView.h"

#include "TrackListTestSupport.h"
#include "platform/testing/Screens.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

class TrackListScreens : public tracklisttest::TrackListFixture {};

// A track list as a window shows it: columns 1 to 11 with their captions and widths, the row id
// and shuffle key hidden, a few rows with every shown column filled.
TEST_F(TrackListScreens, ATrackListWithItsColumns)
{
    openMainWindow();
    modMain::frmMDIMain->resize(1200, 500);
    auto* form = makeChild(u"frmMP3Search"_s, u"Search :- Artist = Nightfall Quartet"_s);
    platform::ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);
    const QStringList rows[] = {
        {u"Harbour Lights"_s, u"Nightfall Quartet"_s, u"Low Tide"_s, u"1998"_s, u"Jazz"_s, u"Live take"_s,
         u"/music/Nightfall Quartet/Low Tide/01 Harbour Lights.mp3"_s, u"04:12"_s, u"192"_s, u"44100"_s},
        {u"Salt Road"_s, u"Nightfall Quartet"_s, u"Low Tide"_s, u"1998"_s, u"Jazz"_s, QString(),
         u"/music/Nightfall Quartet/Low Tide/02 Salt Road.mp3"_s, u"06:48"_s, u"192"_s, u"44100"_s},
        {u"Lanterns"_s, u"Nightfall Quartet"_s, u"Paper Boats"_s, u"2003"_s, u"Jazz"_s, QString(),
         u"/music/Nightfall Quartet/Paper Boats/05 Lanterns.mp3"_s, u"03:57"_s, u"160"_s, u"48000"_s},
    };
    // Counts rows from 1. It feeds both the catalogue row key and the running number, and it makes
    // the ids 101 to 103.
    std::int32_t number = 0;
    for (const QStringList& fields : rows) {
        ++number;
        platform::ListItem* item =
            lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(number), fields.at(0));
        // Field lists are 0-based while the column constants are 1-based, hence the minus one. The
        // full path also goes into the item's tag.
        item->setTag(fields.at(TrackListColumns::kFullName - 1));
        // Columns 2 up to the field count take fields 1 up to it, so each row list must hold at
        // least nLVWFieldCount entries. The first field already went in as the item's text.
        for (int column = 2; column <= modListView::nLVWFieldCount; ++column)
            item->setSubItems(column - 1, fields.at(column - 1));
        // The number, the id and the shuffle key are not among the row's fields, so they are set
        // one by one.
        item->setSubItems(TrackListColumns::kNo - 1, TrackListColumns::RunningNumber(number, 3));
        item->setSubItems(TrackListColumns::kMP3ID - 1, QString::number(100 + number));
        item->setSubItems(TrackListColumns::kRandom - 1, u"0"_s);
    }
    showChild(form);
    form->parentWidget()->showMaximized();
    focus(lvw);
    // ListItems is 1-based like the column headers, so this selects the second row, Salt Road.
    lvw->ListItems().Item(2)->setSelected(true);
    QCoreApplication::processEvents();

    const QString saved = platform::testing::saveScreen(*modMain::frmMDIMain, u"track_list_columns"_s);
    // The picture is saved before this check. Only with a screens folder named is it read back and
    // required to load.
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(saved).isNull());
}

} // namespace
