/*
 * Checks the comparison of two database files through the text window it shows. The two catalogues
 * differ in the size of Artist and in the Year field of Tracks, and only the second has Genres. A
 * handler registered before the comparison takes the window when it shows as modal: it saves a
 * screenshot, reads the text and closes the window, so the comparison can return.
 */
#include "ledra/clsLedraDesign.h"

#include "dialogs/progress/clsProgress.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbTypes.h"
#include "platform/db/TableDef.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/Screens.h"
#include "platform/testing/ScriptedPresenter.h"
#include "platform/ui/TextViewerWindow.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace DbType = platform::DbType;

namespace {

// Builds a database file and closes it, so the comparison opens it from disk. artistSize sets the
// size of Artist, withYear adds a Long Year field and withGenres adds a second table.
void makeDatabase(const QString& file, std::int32_t artistSize, bool withYear, bool withGenres)
{
    platform::Database db = platform::DBEngine().CreateDatabase(file, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    platform::TableDef tracks(u"Tracks"_s);
    tracks.Fields().Append(platform::Field(u"Artist"_s, DbType::kText, artistSize));
    tracks.Fields().Append(platform::Field(u"Title"_s, DbType::kText, 100));
    if (withYear)
        tracks.Fields().Append(platform::Field(u"Year"_s, DbType::kLong));
    db.TableDefs().Append(tracks);
    if (withGenres) {
        platform::TableDef genres(u"Genres"_s);
        genres.Fields().Append(platform::Field(u"Name"_s, DbType::kText, 30));
        db.TableDefs().Append(genres);
    }
    db.Close();
}

TEST(ComparisonScreens, TheTextWindowShowsAComparisonReport)
{
    QTemporaryDir dir;
    platform::testing::ScriptedPresenter boxes;
    const QString first = dir.filePath(u"catalogue.ledra"_s);
    const QString second = dir.filePath(u"backup.ledra"_s);
    makeDatabase(first, 50, true, false);
    makeDatabase(second, 60, false, true);
    QString path;
    QString shown;
    // This has to be registered before CompareDBDB, because the window is modal. Clicking Close
    // inside the handler is what lets the comparison go on.
    platform::testing::whenModalShows<platform::TextViewerWindow>([&](platform::TextViewerWindow& window) {
        path = platform::testing::saveScreen(window, u"ledra_comparison_report"_s);
        shown = window.txtText->toPlainText();
        window.cmdClose->click();
    });
    // The progress dialog is shown around the comparison and removed after it.
    clsProgress().ShowProgressBar(0, u"Jubilox"_s, u"Comparing Databases: Please wait!"_s, platform::kTrue);
    clsLedraDesign().CompareDBDB(first, second);
    clsProgress().KillProgressBar();
    // No message box may appear during the comparison.
    EXPECT_TRUE(boxes.boxes.isEmpty());
    // The first file has Artist at 50 and the second at 60, so the line gives the sizes in that
    // order.
    EXPECT_TRUE(shown.contains(u"\nTracks.Artist Size 50  :  Size 60\n"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"\nTable: Genres does not exist in target database"_s)) << shown.toStdString();
    // The saved image is checked only when a screens folder is set in the environment.
    if (!qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR")) {
        EXPECT_FALSE(QImage(path).isNull());
    }
}

} // namespace
