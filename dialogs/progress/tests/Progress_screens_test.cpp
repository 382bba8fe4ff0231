/*
 * Shows the dialog part way through a 1000-item batch and saves a screen image of it. The step is
 * 10, so 420 items leave the bar at 420 of 1000. The image is checked only when the screens-folder
 * environment variable is set.
 */
#include "dialogs/progress/clsProgress.h"

#include "dialogs/progress/modProgress.h"
#include "platform/testing/Screens.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ProgressScreens, DialogPartWayThroughABatch)
{
    clsProgress progress;
    progress.ShowProgressBar(0, u"Transfer Data"_s, u"Copying table: Customers"_s, platform::kTrue);
    std::int32_t every = 0;
    for (int i = 0; i < 420; ++i)
        progress.StepProgressbar(1000, every);
    ASSERT_NE(modProgress::state().form, nullptr);
    const QString path = platform::testing::saveScreen(*modProgress::state().form, u"progress_dialog"_s);
    // The dialog is closed before the possible skip, so it never stays open into other tests.
    progress.KillProgressBar();
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(path).isNull());
}
