#include "app/tagging/NameCleanup.h"

#include "common/clsFile.h"
#include "common/clsString.h"

#include <QStringView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Dots and blanks alone name nothing: "." and ".." are the folder itself and its parent, and
// FAT and NTFS drop a name's trailing dots and blanks.
bool namesNothing(QStringView name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c == u'.' || c == u' '; });
}

} // namespace

NameCleanup::NameCleanup(const QString& cRepBox)
{
    if (clsString().TextTrim(u" "_s, cRepBox).compare(u"space"_s, Qt::CaseInsensitive) == 0) {
        cRepText_ = u" "_s;
    } else {
        // Any other text stands in as typed, less the characters it would have to replace itself.
        cRepText_ = clsFile().FileRemoveBadChars(cRepBox, platform::kFalse, {});
    }
}

NewName NameCleanup::CleanFileName(const QString& cName) const
{
    const QString cleaned =
        clsString().SingleSpace(clsFile().FileRemoveBadChars(cName, platform::kFalse, cRepText_), u" "_s);
    if (cleaned.isEmpty())
        return {{}, NameFault::Empty};
    const qsizetype dot = cleaned.lastIndexOf(u'.');
    if (namesNothing(dot < 0 ? QStringView(cleaned) : QStringView(cleaned).first(dot)))
        return {{}, NameFault::OnlyExtension};
    return {cleaned, NameFault::None};
}

QString NameCleanup::CleanFolderName(const QString& cValue) const
{
    const QString cleaned =
        clsString().TextTrim(u" "_s, clsFile().FileRemoveBadChars(cValue, platform::kFalse, cRepText_));
    return namesNothing(cleaned) ? QString() : cleaned;
}
