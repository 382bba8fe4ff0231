/*
 * Opens the list editor once for each list shape the options window uses, first seeding a
 * temporary INI file with that list's records. A modal hook saves a picture of the dialog and
 * closes it with the Close button. The test then checks that the dialog appeared and that no
 * message box was shown.
 */
#include "dialogs/pellmar/clsPellmar.h"

#include "dialogs/pellmar/frmPellmar.h"
#include "platform/files/IniFile.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/Screens.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// Each member but name and records goes to one SetPellmar argument; records seeds keys 1 to n and
// the No count before the dialog opens.
struct Screen {
    const char* name;
    QString section;
    QString title;
    QString fieldList;
    QString colWidthList;
    QString fieldWidthList;
    QString compFieldList;
    QString caseList;
    QString getDirList;
    QString comboList;
    QString notes;
    std::int16_t move;
    QStringList records;
};

} // namespace

TEST(PellmarScreens, ListEditorInEachShape)
{
    platform::testing::ScriptedPresenter boxes;
    const Screen screens[] = {
        // The two lists of the options window, as it opens them; the first with a note.
        {"pellmar_music_folders",
         u"FolderLocations"_s,
         u"Music File Locations"_s,
         u"Folder|Recurse Folder?|Active?"_s,
         u"50|15|15"_s,
         u"255|10|10"_s,
         u"1|2|3"_s,
         QString(),
         u"-1|0|0"_s,
         u";Recurse|No Recurse;Active|Not Active"_s,
         u"Folders are searched in this order"_s,
         kTrue,
         {u"/home/user/Music|Recurse|Active"_s, u"/srv/music|No Recurse|Not Active"_s}},
        {"pellmar_file_types",
         u"FileTypes"_s,
         u"Music File Types"_s,
         u"File Type (Extension)|Music File or Playlist?"_s,
         u"20|25"_s,
         u"6|10"_s,
         u"1|2"_s,
         QString(),
         u"0|0"_s,
         u";Music File|Playlist"_s,
         QString(),
         kTrue,
         {u"mp3|Music File"_s, u"m3u|Playlist"_s}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        QTemporaryDir dir;
        QString file = dir.filePath(u"lists.ini"_s);
        platform::IniFile ini(file);
        for (qsizetype index = 0; index < screen.records.size(); ++index)
            ASSERT_TRUE(ini.writeString(screen.section, QString::number(index + 1), screen.records.at(index)));
        ASSERT_TRUE(ini.writeString(screen.section, u"No"_s, QString::number(screen.records.size())));

        QString path;
        bool shown = false;
        // The hook is registered before SetPellmar so it runs while the modal dialog is open;
        // clicking Close ends the dialog.
        platform::testing::whenModalShows<frmPellmar>([&](frmPellmar& frm) {
            shown = true;
            path = platform::testing::saveScreen(frm, QString::fromLatin1(screen.name));
            frm.cmdClose->click();
        });
        // Add, modify and delete are all -1, so nothing is forbidden; fields are split on "|", and
        // duplicates and scrambling are off.
        clsPellmar().SetPellmar(file, screen.title, screen.section, screen.fieldList, screen.colWidthList,
                                screen.fieldWidthList, screen.compFieldList, -1, -1, -1, screen.caseList, QString(),
                                screen.getDirList, QString(), screen.notes, u"|"_s, kFalse, screen.comboList, QString(),
                                kFalse, screen.move);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(boxes.boxes.isEmpty());
        // The saved picture is checked only when JUBILOX_SCREENS_DIR is set.
        if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
            continue;
        EXPECT_FALSE(QImage(path).isNull());
    }
}
