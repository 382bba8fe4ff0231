/*
 * Checks the clsObject helpers that select text, show, enable and focus controls, and that hold
 * the per-object AllowEvent setting. Controls are created as children of a TestForm, which owns
 * and deletes them. Several checks depend on whether that form is shown, since focus and
 * visibility in Qt follow the parent. CountingEdit makes redundant show or hide requests
 * observable.
 */
#include "common/clsObject.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/TestForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::TestForm;

namespace {

// Counts the requests to show or hide it, so that a redundant request can be seen.
class CountingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Each call is counted before the base class acts, including calls Qt makes itself when the
    // parent is shown.
    void setVisible(bool visible) override
    {
        ++requests;
        QLineEdit::setVisible(visible);
    }
    int requests = 0;
};

TEST(SelectObjText, SelectsFromAZeroBasedStartAndMinusOneMeansTheWholeLength)
{
    struct Case {
        std::int16_t start, length;
        QString selected;
    };
    // Start is zero-based and length -1 runs to the end; a length beyond the text is cut at its
    // end, so start 3 with length 50 selects "ey Road". Both widget kinds must give the same
    // selection.
    const Case cases[] = {
        {0, -1, u"Abbey Road"_s}, {6, 4, u"Road"_s}, {6, -1, u"Road"_s}, {0, 0, u""_s}, {3, 50, u"ey Road"_s},
    };
    TestForm form(u"frmInput"_s);
    auto* line = new QLineEdit(u"Abbey Road"_s, &form);
    auto* text = new QPlainTextEdit(u"Abbey Road"_s, &form);
    for (const Case& c : cases) {
        clsObject().SelectObjText(line, c.start, c.length, kFalse);
        EXPECT_EQ(line->selectedText(), c.selected) << c.start << " " << c.length;
        clsObject().SelectObjText(text, c.start, c.length, kFalse);
        EXPECT_EQ(text->textCursor().selectedText(), c.selected) << c.start << " " << c.length;
    }
}

TEST(SelectObjText, GivesTheFocusFirstWhenAsked)
{
    TestForm form(u"frmInput"_s);
    auto* other = new QLineEdit(&form);
    auto* line = new QLineEdit(u"text"_s, &form);
    // Focus can only land on a widget of a shown window.
    form.show();
    other->setFocus();
    clsObject().SelectObjText(line, 0, -1, kFalse);
    EXPECT_EQ(form.focusWidget(), other);
    clsObject().SelectObjText(line, 0, -1, kTrue);
    EXPECT_EQ(form.focusWidget(), line);
    EXPECT_EQ(line->selectedText(), u"text"_s);
}

TEST(SetObjVisible, AControlIsSetOnlyWhenItDiffersUnlessItsFormIsHidden)
{
    TestForm form(u"frmOptions"_s);
    auto* edit = new CountingEdit(&form);
    form.show();
    // Counted after show(), since showing the form can itself reach setVisible on the child.
    const int before = edit->requests;
    clsObject().SetObjVisible(edit, -1);
    EXPECT_EQ(edit->requests, before);
    // -1 asks for shown and 0 for hidden; on a shown form only a change issues a request.
    clsObject().SetObjVisible(edit, 0);
    EXPECT_EQ(edit->requests, before + 1);
    EXPECT_TRUE(edit->isHidden());

    form.hide();
    // Under a hidden form the request is passed on even though the control is already hidden, and
    // showing the form afterwards leaves the control hidden.
    clsObject().SetObjVisible(edit, 0);
    EXPECT_EQ(edit->requests, before + 2);
    clsObject().SetObjVisible(&form, -1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(edit->isHidden());
}

TEST(SetObjEnabled, FollowsTheStateAsked)
{
    TestForm form(u"frmMDIMain"_s);
    auto* toolbar = new QToolBar(&form);
    clsObject().SetObjEnabled(toolbar, kFalse);
    EXPECT_FALSE(toolbar->isEnabled());
    clsObject().SetObjEnabled(toolbar, kTrue);
    EXPECT_TRUE(toolbar->isEnabled());
    // On a disabled form the control's own setting is still made.
    form.setEnabled(false);
    clsObject().SetObjEnabled(toolbar, kFalse);
    // Checked after re-enabling the form because isEnabled reports false for any child of a
    // disabled widget.
    form.setEnabled(true);
    EXPECT_FALSE(toolbar->isEnabled());
}

TEST(SetObjFocus, AHiddenControlIsIgnored)
{
    TestForm form(u"frmMP3Search"_s);
    // An earlier edit exists so edit is not the form's only focus candidate.
    new QLineEdit(&form);
    auto* edit = new QLineEdit(&form);
    clsObject().SetObjFocus(edit);
    EXPECT_NE(form.focusWidget(), edit);
    form.show();
    clsObject().SetObjFocus(edit);
    EXPECT_EQ(form.focusWidget(), edit);
}

TEST(AllowEvent, StartsFalseForEachObjectAndTakesValuesAsBooleans)
{
    clsObject first;
    const clsObject second;
    EXPECT_EQ(first.AllowEvent().toInt(), kFalse);
    struct Case {
        QVariant value;
        platform::Flag stored;
    };
    // Values are read as Booleans: any nonzero number, including 0.25, is true, and text is
    // matched after trimming and ignoring case, with "-1" as text also true.
    const Case cases[] = {
        {QVariant(true), kTrue}, {QVariant(5), kTrue},         {QVariant(0), kFalse},
        {QVariant(u"True"_s), kTrue}, {QVariant(u" false "_s), kFalse}, {QVariant(u"-1"_s), kTrue},
        {QVariant(0.25), kTrue},
    };
    for (const Case& c : cases) {
        first.setAllowEvent(c.value);
        EXPECT_EQ(first.AllowEvent().toInt(), c.stored) << c.value.toString().toStdString();
    }
    // second never changes, so the setting belongs to each object rather than being shared.
    EXPECT_EQ(second.AllowEvent().toInt(), kFalse);

    try {
        // Text that is no Boolean raises a RuntimeError carrying the type-mismatch number.
        first.setAllowEvent(QVariant(u"maybe"_s));
        ADD_FAILURE() << "a text that is no Boolean was taken";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::kErrTypeMismatch);
    }
}

} // namespace
