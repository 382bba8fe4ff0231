/*
 * Compares entry names case-folded, either by reading the folder for each question (TakenName) or
 * from one read kept in a multimap keyed by the folded name (FolderNamesTaken). CopyName keeps
 * prefixing "Copy Of " until TakenName finds nothing or the length cap is passed.
 */
#include "app/tagging/FileTaskNames.h"

#include "common/clsFile.h"
#include "platform/core/CaseFold.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace FileTaskNames {

namespace {

constexpr qsizetype kLongestCopyName = 250;

} // namespace

bool IsUsableName(const QString& cName)
{
    return cName != u"."_s && cName != u".."_s && !cName.contains(u'/');
}

QString RefusedNameText(const QString& cName)
{
    return u"Cannot use the name: "_s + cName + u"\r\rA name cannot be \".\" or \"..\" or hold \"/\"!"_s;
}

QString TakenName(const QString& cFolder, const QString& cName, const QString& cOwnName)
{
    // Dot entries are left out and hidden and system ones kept, so hidden names still count as
    // taken.
    const QStringList names =
        QDir(cFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name != cOwnName && platform::equalsCaseFolded(name, cName))
            return clsFile().FullPath(cFolder, name);
    }
    return {};
}

FolderNamesTaken::FolderNamesTaken(const QString& cFolder) : folder_(cFolder)
{
    const QStringList names =
        QDir(cFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        Add(name);
}

QString FolderNamesTaken::Taken(const QString& cName, const QString& cOwnName) const
{
    // Several entries may fold to one key, such as "Rock" and "ROCK"; the first not named cOwnName
    // is reported.
    const auto [first, last] = names_.equal_range(platform::caseFoldedCodePoints(cName));
    for (auto name = first; name != last; ++name) {
        if (name->second != cOwnName)
            return clsFile().FullPath(folder_, name->second);
    }
    return {};
}

void FolderNamesTaken::Add(const QString& cName) { names_.emplace(platform::caseFoldedCodePoints(cName), cName); }

QString CopyName(const QString& cParent, const QString& cName)
{
    QString name = cName;
    do {
        // Prefixed before checking, so cName itself is never returned; a 245-character cName gives
        // 253 on the first try and so empty.
        name = u"Copy Of "_s + name;
        if (name.size() > kLongestCopyName)
            return {};
    } while (!TakenName(cParent, name).isEmpty());
    return name;
}

} // namespace FileTaskNames
