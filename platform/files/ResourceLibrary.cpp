/*
 * Maps a resource library file in under a root of its own and reads its string table into a hash
 * keyed by id, while bitmaps are read on demand through the same root. load releases any earlier
 * mapping and registers the file, and only then records the file name and root and reads the
 * strings. isLoaded rests on mapRoot_ being set, and unload unregisters with the same file name
 * and root that load used.
 */
#include "platform/files/ResourceLibrary.h"

#include "platform/files/AppFolder.h"

#include <QDir>
#include <QFile>
#include <QResource>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kStringTable = u"/strings.tsv"_s;
const QString kBitmapFolder = u"/bitmaps/"_s;

QString newMapRoot()
{
    // Counts loads in this process so each root differs: the third load maps under
    // "/jubilox-library-3".
    static quint64 loads = 0;
    return u"/jubilox-library-"_s + QString::number(++loads);
}

// Cuts to the string buffer's size without leaving half of a surrogate pair behind.
QString limitedString(QString text)
{
    if (text.size() > ResourceLibrary::kMaxStringLength) {
        qsizetype length = ResourceLibrary::kMaxStringLength;
        // When character 255 is a high surrogate, its low half would be cut off, so the cut falls
        // at 254 instead.
        if (text.at(length - 1).isHighSurrogate())
            --length;
        text.truncate(length);
    }
    return text;
}

} // namespace

ResourceLibrary::~ResourceLibrary() { unload(); }

QString ResourceLibrary::filePath(const QString& libraryName)
{
    QString path = libraryName;
    if (path.endsWith(u".dll"_s, Qt::CaseInsensitive))
        path = path.chopped(4) + u".rcc"_s;
    return QDir::cleanPath(programFilePath(path));
}

bool ResourceLibrary::load(const QString& libraryName)
{
    unload();
    if (libraryName.isEmpty())
        return false;
    const QString fileName = filePath(libraryName);
    const QString mapRoot = newMapRoot();
    if (!QResource::registerResource(fileName, mapRoot))
        return false;
    // Recorded only after registration succeeds, so a failed load leaves isLoaded false.
    fileName_ = fileName;
    mapRoot_ = mapRoot;
    readStringTable();
    return true;
}

void ResourceLibrary::unload()
{
    if (!isLoaded())
        return;
    QResource::unregisterResource(fileName_, mapRoot_);
    fileName_.clear();
    mapRoot_.clear();
    strings_.clear();
}

QString ResourceLibrary::string(std::int32_t id) const { return strings_.value(id); }

QImage ResourceLibrary::bitmap(std::int32_t id) const
{
    if (!isLoaded())
        return {};
    return QImage(u':' + mapRoot_ + kBitmapFolder + QString::number(id));
}

void ResourceLibrary::readStringTable()
{
    QFile table(u':' + mapRoot_ + kStringTable);
    if (!table.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(table.readAll());
    // "\r\n" goes first, so that it becomes one line break rather than two.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    for (const QString& line : text.split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            continue;
        bool isNumber = false;
        // Ids that are not numbers or lie outside 0 to 65535 are skipped, and the first line for
        // an id wins over later ones.
        const std::int32_t id = line.left(tab).toUShort(&isNumber);
        if (isNumber && !strings_.contains(id))
            strings_.insert(id, limitedString(line.mid(tab + 1)));
    }
}

} // namespace platform
