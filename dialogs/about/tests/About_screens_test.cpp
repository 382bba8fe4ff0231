#include "dialogs/about/clsAbout.h"

#include "common/clsApp.h"
#include "common/clsResource.h"
#include "dialogs/about/frmAbout.h"
#include "platform/testing/Screens.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The about box as the program shows it: the shipped resource library, logo data file and
// about text in the program's folder beside the test programs.
TEST(AboutScreens, AboutBoxFromTheShippedFiles)
{
    const QString binDir = QCoreApplication::applicationDirPath() + u"/../bin"_s;
    clsApp().LetAppPath(binDir);
    qputenv("JUBILOX_HOME", QFile::encodeName(binDir));
    clsResource().SetResFile(binDir + u"/resource.rcc"_s);
    clsApp().LoadAppStrings();

    frmAbout form;
    clsAbout().InitAboutForm(&form);
    form.show();
    const QString path = platform::testing::saveScreen(form, u"about_box"_s);
    clsResource().SetResFile({});
    clsApp().LetAppPath({});
    qunsetenv("JUBILOX_HOME");
    EXPECT_FALSE(form.txtHelpAbout->isHidden());
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(path).isNull());
}
