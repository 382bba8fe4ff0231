#include "dialogs/splash/clsSplash.h"

#include "common/clsApp.h"
#include "common/clsResource.h"
#include "dialogs/splash/modSplash.h"
#include "dialogs/splash/frmSplash.h"
#include "platform/testing/Screens.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The splash as the program shows it: the shipped logo data file and resource library in the
// program's folder beside the test programs.
TEST(SplashScreens, SplashFromTheShippedFiles)
{
    const QString binDir = QCoreApplication::applicationDirPath() + u"/../bin"_s;
    clsApp().LetAppPath(binDir);
    qputenv("JUBILOX_HOME", QFile::encodeName(binDir));
    clsResource().SetResFile(binDir + u"/resource.rcc"_s);
    clsApp().LoadAppStrings();

    clsSplash().ShowSplashForm(0, 0xFFFFFF, 0xE0E0E0);
    ASSERT_NE(modSplash::form(), nullptr);
    const QString path = platform::testing::saveScreen(*modSplash::form(), u"splash"_s);
    clsSplash().KillSplashForm();
    clsResource().SetResFile({});
    clsApp().LetAppPath({});
    qunsetenv("JUBILOX_HOME");
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(path).isNull());
}
