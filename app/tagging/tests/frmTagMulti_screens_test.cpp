/*
 * Saves one screen image of each tab of the multiple-tag tool, with two tagged files in its list
 * and stored `MultiTag` settings, so each page shows filled-in content. An image is checked for
 * being readable only when the screens directory variable is set. Otherwise the test just switches
 * through every page.
 */
#include "MultiTagTestSupport.h"
#include "app/tagging/frmTagMulti.h"
#include "common/clsListView.h"
#include "platform/testing/Screens.h"

#include <QImage>
#include <QTabWidget>

namespace {

using namespace Qt::StringLiterals;
using multitagtest::MultiTagTest;
using platform::kFalse;
using platform::kTrue;

TEST_F(MultiTagTest, ScreensOfEveryPageOfTheMultipleTagTool)
{
    const QString a = tagged(u"in/01 - Abba - Waterloo.mp3"_s, {u"Waterloo"_s, u"Abba"_s, u"Gold"_s});
    const QString b = tagged(u"in/02 - Queen - Innuendo.mp3"_s, {u"Innuendo"_s, u"Queen"_s, u"Innuendo"_s});
    list({a, b});
    writeSettings(u"[MultiTag]\r\nTagFormat=[01] - [Artist] - [Track].mp3\r\nTagFormatSepChar= - \r\nSetTag1=1\r\n"
                  u"SetTag2=1\r\nFileFormat=[Artist] - [Track].mp3\r\nFileFormatSepChar= - \r\n"
                  u"FileFormatRepChar=space\r\nFolderStructure=CurrentFolder/[Artist]/[Album]/Filename.mp3\r\n"_s);
    frmTagMulti form(modMain::frmMDIMain);
    form.Form_Load();
    // Copies the browser list's rows into the tool's own list before the tool is shown.
    clsListView().FillLVWFromLVW(lvw, form.lvwMP3TagMulti, kTrue, kFalse, kFalse);
    form.show();
    const char* names[] = {"frmTagMulti_set_tags_1", "frmTagMulti_set_tags_2", "frmTagMulti_rename_files_1",
                           "frmTagMulti_rename_files_2", "frmTagMulti_create_folders"};
    for (int page = 0; page < form.tabTagMulti->count(); ++page) {
        form.tabTagMulti->setCurrentIndex(page);
        // Lets the newly current page lay itself out before it is captured.
        QCoreApplication::processEvents();
        const QString path = platform::testing::saveScreen(form, QString::fromLatin1(names[page]));
        // Without the variable no file is expected, so only a set variable makes a null image a
        // failure.
        if (!qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR")) {
            EXPECT_FALSE(QImage(path).isNull()) << names[page];
        }
    }
    form.close();
}

} // namespace
