#include "app/tagging/NameCleanup.h"

#include "common/clsFile.h"
#include "common/clsString.h"

#include <QStringView>

#include <algorithm>

using namespace Qt::StringLiterals;

NameCleanup::NameCleanup(const QString& cRepBox)
{
    if (clsString().TextTrim(u" "_s, cRepBox).compare(u"space"_s, Qt::CaseInsensitive) == 0)
        cRepText_ = u" "_s;
}

NewName NameCleanup::CleanFileName(const QString& cName) const
{
    const QString cleaned =
        clsString().SingleSpace(clsFile().FileRemoveBadChars(cName, platform::kFalse, cRepText_), u" "_s);
    if (cleaned.isEmpty())
        return {{}, NameFault::Empty};
    // Dots and blanks alone name nothing: "." and ".." are the folder itself and its parent, and
    // FAT and NTFS drop a name's trailing dots and blanks.
    const qsizetype dot = cleaned.lastIndexOf(u'.');
    const QStringView stem = dot < 0 ? QStringView(cleaned) : QStringView(cleaned).first(dot);
    if (std::all_of(stem.begin(), stem.end(), [](QChar c) { return c == u'.' || c == u' '; }))
        return {{}, NameFault::OnlyExtension};
    return {cleaned, NameFault::None};
}
