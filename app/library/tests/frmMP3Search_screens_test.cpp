/*
 * Screenshots the search window over the main window after a field search. Four catalogue rows
 * containing quotes, brackets, a percent sign and accented letters are written straight into
 * MP3Files. With Match Anywhere on, artist "o'" and album "100%" are searched, and the saved image
 * is checked only when a screens folder is set.
 */
#include "app/library/frmMP3Search.h"

#include "RefreshTestSupport.h"
#include "app/library/modMP3Search.h"
#include "platform/testing/Screens.h"
#include "platform/ui/FormFrame.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

using namespace refreshtest;

namespace {

class SearchWindowScreens : public RefreshFixture {};

// The search window over the main window with the results of a search by artist and album.
TEST_F(SearchWindowScreens, SearchWindowWithResults)
{
    const struct {
        const char16_t *artist, *album, *track, *length;
    } rows[] = {
        {u"O'Brien", u"Don't Stop", u"It's Over", u"03:12"},
        {u"O'Brien", u"Don't Stop", u"Night [Live]", u"04:01"},
        {u"O'Neil", u"100% Pure", u"#1 Hit", u"02:58"},
        {u"Bj\u00F6rk", u"Homogenic", u"J\u00F3ga", u"05:05"},
    };
    // The counter names the files 1.mp3 to 4.mp3 under /music/.
    int n = 0;
    for (const auto& row : rows) {
        platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        const QString name = QString::number(++n) + u".mp3"_s;
        rs.Fields(u"FullName"_s).setValue(QString(u"/music/"_s + name));
        rs.Fields(u"FileName"_s).setValue(name);
        rs.Fields(u"Artist"_s).setValue(QString::fromUtf16(row.artist));
        rs.Fields(u"Album"_s).setValue(QString::fromUtf16(row.album));
        rs.Fields(u"Track"_s).setValue(QString::fromUtf16(row.track));
        rs.Fields(u"PlayLength"_s).setValue(QString::fromUtf16(row.length));
        rs.Fields(u"Playlist"_s).setValue(false);
        rs.Update();
        rs.Close();
    }
    modMP3Search::OpenMP3Search();
    // The search window is reached as the main window's active child, because opening it returns
    // nothing.
    auto* frm = qobject_cast<frmMP3Search*>(platform::activeMdiChild(modMain::frmMDIMain.data()));
    ASSERT_NE(frm, nullptr);
    platform::formFrame(frm)->resize(760, 520);
    frm->chkMatchAnywhere->setChecked(true);
    frm->txtArtist->setText(u"o'"_s);
    frm->txtAlbum->setText(u"100%"_s);
    // The window opens on Or. Artist "o'" finds both O'Brien rows and the O'Neil row, and "100%"
    // adds nothing new, which gives the three rows checked below.
    frm->cmdSearch->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(frm->lvwMP3Search->ListItems().Count(), 3);

    const QString saved = platform::testing::saveScreen(*modMain::frmMDIMain, u"search_window_results"_s);
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(saved).isNull());
}

} // namespace
