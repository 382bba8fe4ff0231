/*
 * Saves a screenshot of the tag dialog opened over one tagged file and over two, then presses
 * Cancel each time, so the shots are all these tests leave and the files keep their tags.
 */
#include "TagDialogTestSupport.h"
#include "platform/testing/Screens.h"

namespace {

using namespace Qt::StringLiterals;
using tagdialogtest::EditTagsTest;

TEST_F(EditTagsTest, ScreenOfTheDialogForOneFile)
{
    makeFiles({{u"Abba"_s, u"Waterloo"_s, u"Gold"_s, u"1974"_s, u"Pop"_s, u"Eurovision"_s}});
    run([](frmTag& form) {
        platform::testing::saveScreen(form, u"frmTag_one_file"_s);
        // Cancel closes the dialog so that run can return; it writes nothing to the file.
        form.cmdCancel->click();
    });
}

TEST_F(EditTagsTest, ScreenOfTheDialogForManyFiles)
{
    makeFiles({{u"Abba"_s, u"Waterloo"_s, u"Gold"_s, u"1974"_s, u"Pop"_s, u""_s},
               {u"Blondie"_s, u"Atomic"_s, u"Gold"_s, u"1979"_s, u"Pop"_s, u""_s}});
    run([](frmTag& form) {
        platform::testing::saveScreen(form, u"frmTag_many_files"_s);
        form.cmdCancel->click();
    });
}

} // namespace
