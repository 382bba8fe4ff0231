/*
 * Checks how the text from the replacement box turns a raw file or folder name into one the file
 * system takes. Refused characters give way to the replacement, and blanks are made single and
 * trimmed at the ends. A name left with nothing, or with nothing before its extension, comes back
 * empty with a fault instead.
 */
#include "app/tagging/NameCleanup.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Turns a table's char16_t literal into a QString, so the case tables can hold plain literals of
// any script.
QString q(const char16_t* text) { return QString::fromUtf16(text); }

TEST(NameCleanup, TheReplacementTextIsSettledFromTheBox)
{
    // The word space, in any letter case and with blanks around it, stands for one blank; an empty
    // box drops the refused character outright.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"space", u"a b.mp3"}, {u"SPACE", u"a b.mp3"}, {u" Space ", u"a b.mp3"}, {u"", u"ab.mp3"},
    };
    for (const auto& [box, cleaned] : cases)
        EXPECT_EQ(NameCleanup(q(box)).CleanFileName(u"a?b.mp3"_s).name, q(cleaned)) << q(box).toStdString();
}

TEST(NameCleanup, AnyOtherReplacementTextIsUsedWithoutTheCharactersItReplaces)
{
    // The refused characters are first taken out of the replacement itself, so '<_>' acts as '_'
    // and '?' as nothing, while a word other than space is put in as written.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"_", u"AC_DC - What_.mp3"}, {u"-", u"AC-DC - What-.mp3"},  {u" ", u"AC DC - What .mp3"},
        {u"<_>", u"AC_DC - What_.mp3"}, {u"?", u"ACDC - What.mp3"}, {u"spaces", u"ACspacesDC - Whatspaces.mp3"},
    };
    for (const auto& [box, cleaned] : cases)
        EXPECT_EQ(NameCleanup(q(box)).CleanFileName(u"AC/DC - What?.mp3"_s).name, q(cleaned)) << q(box).toStdString();

    EXPECT_EQ(NameCleanup(u"_"_s).CleanFolderName(u" AC/DC "_s), u"AC_DC"_s);
    // With '.' as the replacement, '?.mp3' becomes '.mp3', which has nothing before its extension.
    EXPECT_EQ(NameCleanup(u"."_s).CleanFileName(u"?.mp3"_s).fault, NameFault::OnlyExtension);
}

TEST(NameCleanup, CharactersFatAndNtfsRefuseGiveWayAndBlanksAreSingle)
{
    const struct {
        const char16_t* rep;
        const char16_t* name;
        const char16_t* cleaned;
    } cases[] = {
        {u"", u"a/b*c?d\"e<f>g|h\\i:j.mp3", u"abcdefghij.mp3"},
        {u"space", u"a/b*c?d\"e<f>g|h\\i:j.mp3", u"a b c d e f g h i j.mp3"},
        {u"space", u"AC/DC - Live: 1991.mp3", u"AC DC - Live 1991.mp3"},
        {u"", u"  Queen   -  Innuendo  .mp3  ", u"Queen - Innuendo .mp3"},
        {u"", u"Сплин - Романс.mp3", u"Сплин - Романс.mp3"},
    };
    // Each case must clean without a fault; with space, 'Live: 1991' has its colon turned into a
    // blank beside another blank, and the two end as one.
    for (const auto& c : cases) {
        const NewName cleaned = NameCleanup(q(c.rep)).CleanFileName(q(c.name));
        EXPECT_EQ(cleaned.fault, NameFault::None) << q(c.name).toStdString();
        EXPECT_EQ(cleaned.name, q(c.cleaned)) << q(c.name).toStdString();
    }
}

TEST(NameCleanup, ANameThatCleansAwayIsNoName)
{
    for (const char16_t* name : {u"", u"   ", u"???", u"/:*"}) {
        const NewName cleaned = NameCleanup({}).CleanFileName(q(name));
        EXPECT_EQ(cleaned.fault, NameFault::Empty) << q(name).toStdString();
        EXPECT_EQ(cleaned.name, QString());
    }
    // A space replacement does not save a name: ' ? ' becomes blanks only, which trim to nothing.
    EXPECT_EQ(NameCleanup(u"space"_s).CleanFileName(u" ? "_s).fault, NameFault::Empty);
}

TEST(NameCleanup, ANameWithNothingBeforeItsExtensionIsNoName)
{
    for (const char16_t* name : {u".mp3", u"?.mp3", u" : .mp3", u"..mp3", u". .mp3", u".", u"..", u"...", u"?.."}) {
        const NewName cleaned = NameCleanup({}).CleanFileName(q(name));
        EXPECT_EQ(cleaned.fault, NameFault::OnlyExtension) << q(name).toStdString();
        EXPECT_EQ(cleaned.name, QString()) << q(name).toStdString();
    }
    // A name that only starts with a dot, or has no extension, is a name.
    for (const char16_t* name : {u".hidden.mp3", u"...And Justice for All.mp3", u"Song", u"Song."})
        EXPECT_EQ(NameCleanup({}).CleanFileName(q(name)).name, q(name));
}

} // namespace
