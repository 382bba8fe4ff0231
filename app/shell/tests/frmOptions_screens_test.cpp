/*
 * Opens the options window on the settings of a first start, waits for its tree's roots to show
 * ticked, then saves a picture of each tab page under a fixed name. The pictures are only read
 * back when a screens folder is set.
 */
#include "app/shell/frmOptions.h"

#include "ShellTestSupport.h"
#include "app/shell/modOptions.h"
#include "platform/testing/Screens.h"
#include "platform/ui/TreeViewControl.h"

#include <QImage>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

class OptionsWindowScreens : public shelltest::ShellFixture {};

// Every page of the options window over the settings of a first start.
TEST_F(OptionsWindowScreens, EveryPage)
{
    useSettingsFile();
    modOptions::SetDefaultOptions();
    frmOptions form;
    form.Form_Load();
    form.show();
    // The roots show ticked a moment after the window opens.
    ASSERT_TRUE(platform::testing::eventually([&] { return form.tvwBrowse->Nodes().Item(u"lvw"_s)->Checked(); }));
    const QStringList pages = {u"file_details"_s, u"zephlo"_s,   u"browser"_s,
                               u"playlist"_s,     u"general_1"_s, u"general_2"_s};
    // Page names are matched to tabs by position, so a tab that is added or moved must be listed
    // here in the same place.
    ASSERT_EQ(form.tabOptions->count(), pages.size());
    QStringList saved;
    for (int page = 0; page < form.tabOptions->count(); ++page) {
        form.tabOptions->setCurrentIndex(page);
        saved.append(platform::testing::saveScreen(form, u"options_"_s + pages.at(page)));
    }
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    for (const QString& file : saved)
        EXPECT_FALSE(QImage(file).isNull()) << file.toStdString();
}

} // namespace
