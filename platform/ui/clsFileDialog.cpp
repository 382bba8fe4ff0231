#include "platform/ui/clsFileDialog.h"

#include "platform/ui/FileDialogPresenter.h"
#include "platform/ui/FolderDialogPresenter.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/WindowHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// "Database Files (*.ledra)|*.ledra|All Files (*.*)|*.*" as Qt's name filters. On Windows
// "*.*" means every file, and patterns ignore letter case.
QStringList nameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const qsizetype bracket = description.lastIndexOf(u'(');
        if (bracket > 0 && description.endsWith(u')'))
            description = description.left(bracket).trimmed();
        QStringList patterns;
        for (const QString& item : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString pattern = item.trimmed();
            if (pattern == u"*.*"_s) {
                patterns.append(u"*"_s);
                continue;
            }
            for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
                if (!variant.isEmpty() && !patterns.contains(variant))
                    patterns.append(variant);
            }
        }
        if (!patterns.isEmpty())
            result.append(description + u" ("_s + patterns.join(u' ') + u')');
    }
    return result;
}

// The extension the filter's first pattern names: "m3u" of "*.m3u"; nothing for "*.*" or a
// pattern with wildcards in its extension.
QString defaultExtension(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    if (parts.size() < 2)
        return {};
    const QString pattern = parts[1].split(u';').constFirst().trimmed();
    if (!pattern.startsWith(u"*."_s))
        return {};
    const QString extension = pattern.mid(2);
    if (extension.isEmpty() || extension.contains(u'*') || extension.contains(u'?'))
        return {};
    return extension;
}

// A name saved without an extension takes the filter's, so that the file is found again
// among the files of its kind.
QString withExtension(const QString& path, const QString& extension)
{
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path.endsWith(u'.') ? QString(path + extension) : QString(path + u'.' + extension);
}

// Qt's save dialog is told not to ask (its question could not be scripted): ask as the window
// system's own save dialog does, with No as the safe default.
bool replaceConfirmed(const QString& title, const QString& path)
{
    using namespace platform::MessageStyle;
    const platform::MessageBoxRequest question{
        title, QFileInfo(path).fileName() + u" already exists.\rDo you want to replace it?"_s,
        kYesNo | kExclamation | kDefaultButton2};
    return platform::messagePresenter().show(question) == platform::MessageResult::kYes;
}

} // namespace

std::int32_t clsFileDialog::GetFileName(std::int32_t hWndOwner, const QString& cMode, QString cInitDir,
                                        const QString& cFilter, const QString& cTitle, QString& cFileName) const
{
    platform::FileDialogRequest request;
    request.owner = platform::widgetForHandle(hWndOwner);
    request.save = cMode.compare(u"s"_s, Qt::CaseInsensitive) == 0;
    request.title = cTitle;
    request.folder = cInitDir.isEmpty() ? QDir::currentPath() : cInitDir;
    request.proposedName = cFileName == cInitDir ? QString() : cFileName;
    request.nameFilters = nameFilters(cFilter);
    const QString extension = request.save ? defaultExtension(cFilter) : QString();
    for (;;) {
        const QString chosen = withExtension(platform::fileDialogPresenter().choose(request), extension);
        if (chosen.isEmpty())
            break;
        if (!request.save || !QFileInfo::exists(chosen) || replaceConfirmed(cTitle, chosen)) {
            cFileName = chosen;
            return -1;
        }
        request.proposedName = chosen;
    }
    // The program's callers test the name, not the result.
    cFileName.clear();
    return 0;
}

void clsFileDialog::BrowseFolder(std::int32_t hWndOwner, const QString& cTitle, QString& cFolder, std::int32_t) const
{
    const platform::FolderDialogRequest request{platform::widgetForHandle(hWndOwner), cTitle, cFolder, false};
    cFolder = platform::folderDialogPresenter().choose(request);
}
