#include "app/shell/MDIChildForm.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A new detail replaces whatever followed the base, however the caption reads: with or without
// a detail, padded, or with a detail that holds the separator itself.
TEST(ChildWindowCaption, ANewDetailFollowsTheBase)
{
    struct Case {
        QString caption;
        QString detail;
        QString expected;
    };
    const Case cases[] = {
        {u"Browser"_s, u"Band A"_s, u"Browser :- Band A"_s},
        {u"Browser :- Band A"_s, u"/music/Rock"_s, u"Browser :- /music/Rock"_s},
        {u"  MP3 Search  :- old"_s, u"rock"_s, u"MP3 Search :- rock"_s},
        {u"PlayList :- a :- b"_s, u"c :- d"_s, u"PlayList :- c :- d"_s},
        {u"PlayList:-x"_s, u"y"_s, u"PlayList:-x :- y"_s},
        {u"Browser :- "_s, QString(), u"Browser :- "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        MDIChildForm frm(u"frmMP3Browser"_s, c.caption);
        frm.SetCaptionDetail(c.detail);
        EXPECT_EQ(frm.windowTitle(), c.expected);
        EXPECT_EQ(MDIChildForm::CaptionBase(frm.windowTitle()), MDIChildForm::CaptionBase(c.caption));
    }
}

} // namespace
