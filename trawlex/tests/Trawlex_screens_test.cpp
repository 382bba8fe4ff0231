/*
 * Saves a picture of the wait box as a search shows it, filled with a long folder path and two
 * patterns. The picture is saved and the box closed in every run; the image is checked only when a
 * screens folder is set in the environment, and the test is skipped otherwise.
 */
#include "platform/testing/Screens.h"
#include "trawlex/frmMessageBox.h"
#include "trawlex/modMessageBox.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TrawlexScreens, WaitBoxWhileSearching)
{
    // As a search shows it: sized by a message of blanks, then rewritten with the folder.
    modMessageBox::ShowMsgBox(0, u"File Search : Please wait!"_s, QString(120, u' '), platform::kTrue,
                              platform::kFalse, 48, platform::kTrue);
    frmMessageBox* box = modMessageBox::MsgBox();
    ASSERT_NE(box, nullptr);
    box->lblMessage->setText(u"Searching: /home/ann/Music/Nina Simone/Pastel Blues/\r\n"_s + QString(13, u' ')
                             + u"for: *.mp3, *.m3u"_s);
    const QString path = platform::testing::saveScreen(*box, u"trawlex_wait_box"_s);
    modMessageBox::CloseMsgBox();
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(path).isNull());
}
