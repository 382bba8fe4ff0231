#include "app/library/NodeFileOrigin.h"

#include "platform/files/FileIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace NodeFileOrigin {

namespace {

QString originFile(const QString& nodeFile)
{
    const QFileInfo info(nodeFile);
    return info.absolutePath() + u"/."_s + info.fileName() + u".from"_s;
}

// Empty when the node file or the catalogue cannot be told.
QByteArray origin(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText)
{
    const QByteArray file = platform::fileIdentity(nodeFile);
    if (file.isEmpty() || catalogue.isEmpty())
        return {};
    return catalogue + file + rootText.toUtf8() + '\n';
}

} // namespace

void record(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText)
{
    const QByteArray made = origin(nodeFile, catalogue, rootText);
    QSaveFile file(originFile(nodeFile));
    if (made.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(made) != made.size() || !file.commit())
        forget(nodeFile);
}

bool matches(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText)
{
    const QByteArray now = origin(nodeFile, catalogue, rootText);
    QFile file(originFile(nodeFile));
    return !now.isEmpty() && file.open(QIODevice::ReadOnly) && file.read(now.size() + 1) == now;
}

void forget(const QString& nodeFile) { QFile::remove(originFile(nodeFile)); }

} // namespace NodeFileOrigin
