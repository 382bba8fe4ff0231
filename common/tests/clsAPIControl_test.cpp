/*
 * Checks that SetTextBoxReadOnly locks and greys line edits and text edits and then restores their
 * default base colour, and that it tolerates other widgets and null. Also checks that
 * SetTextBoxChanged sets and clears the modified flag of both kinds of box.
 */
#include "common/clsAPIControl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SetTextBoxReadOnly, LocksTheBoxAndGreysItThenGivesItBackItsColour)
{
    QLineEdit line;
    QTextEdit text;
    for (QWidget* box : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&text)}) {
        // The expected colour comes from the application palette for the box's class, the colour
        // an untouched box of that kind shows.
        const QColor normal = QApplication::palette(box).color(QPalette::Base);
        clsAPIControl().SetTextBoxReadOnly(box, -1);
        EXPECT_TRUE(box->property("readOnly").toBool());
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        clsAPIControl().SetTextBoxReadOnly(box, 0);
        EXPECT_FALSE(box->property("readOnly").toBool());
        EXPECT_EQ(box->palette().color(QPalette::Base), normal);
    }
}

TEST(SetTextBoxReadOnly, AControlThatIsNoTextBoxOnlyChangesColour)
{
    QLabel label;
    // A label has no readOnly property, and the call must not add one as a dynamic property.
    clsAPIControl().SetTextBoxReadOnly(&label, 1);
    EXPECT_FALSE(label.property("readOnly").isValid());
    // A null control must be accepted without a crash.
    clsAPIControl().SetTextBoxReadOnly(nullptr, 1);
}

TEST(SetTextBoxChanged, SetsAndClearsTheModifiedFlag)
{
    QLineEdit line;
    QTextEdit text;
    clsAPIControl().SetTextBoxChanged(&line, 1);
    clsAPIControl().SetTextBoxChanged(&text, 1);
    EXPECT_TRUE(line.isModified());
    EXPECT_TRUE(text.document()->isModified());
    clsAPIControl().SetTextBoxChanged(&line, 0);
    clsAPIControl().SetTextBoxChanged(&text, 0);
    EXPECT_FALSE(line.isModified());
    EXPECT_FALSE(text.document()->isModified());
}

} // namespace
