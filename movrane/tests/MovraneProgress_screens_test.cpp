/*
 * Shows a MovraneProgress dialog made with a total of 4 and feeds it three entry names, checking
 * the label and progress bar and saving a screenshot. After reject() the dialog reports cancelled,
 * and further steps return false.
 */
#include "movrane/MovraneProgress.h"

#include "platform/testing/Screens.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MovraneProgressScreens, ShowsTheEntryAndHowFarTheOperationHasCome)
{
    MovraneProgress progress(nullptr, u"Copying..."_s, 4);
    progress.show();
    for (const QString& name : {u"/music/Ölçü/01 - First.mp3"_s, u"/music/Ölçü/02 - Second [live].mp3"_s,
                                u"/music/Ölçü/03 - Third.mp3"_s})
        EXPECT_TRUE(progress.step(name));
    EXPECT_EQ(progress.findChild<QLabel*>(u"lblFile"_s)->text(), u"/music/Ölçü/03 - Third.mp3"_s);
    // After three steps the bar stands at 2, one below the number of names shown.
    EXPECT_EQ(progress.findChild<QProgressBar*>(u"prgFiles"_s)->value(), 2);
    platform::testing::saveScreen(progress, u"movrane_progress"_s);

    progress.reject();
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(progress.step(u"/music/Ölçü/04.mp3"_s));
}

} // namespace
