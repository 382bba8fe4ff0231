/*
 * Keeps a note beside the node file: the catalogue's identity, the node file's identity and the
 * root text, joined. record writes it after the node file is written, matches compares it with one
 * made afresh, and forget removes it.
 */
#include "app/library/NodeFileOrigin.h"

#include "platform/files/FileIdentity.h"
#include "platform/files/OwnFile.h"
#include "platform/files/SaveFile.h"
#include "platform/files/ScratchFiles.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace NodeFileOrigin {

namespace {

// The most bytes of the note read back.
constexpr qint64 kOriginBytes = 64 * 1024;

QString originFile(const QString& nodeFile) { return platform::ScratchFiles::noteFile(nodeFile, "from"); }

// Empty when the node file or the catalogue cannot be told.
QByteArray origin(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText)
{
    const QByteArray file = platform::fileIdentity(nodeFile);
    if (file.isEmpty() || catalogue.isEmpty())
        return {};
    // The parts are joined with no separator between them, and a newline ends the note.
    return catalogue + file + rootText.toUtf8() + '\n';
}

} // namespace

void record(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText)
{
    const QByteArray made = origin(nodeFile, catalogue, rootText);
    platform::SaveFile file(originFile(nodeFile));
    // Any failure, including a node file or catalogue that cannot be identified, removes the note,
    // so that an old one cannot match later.
    if (made.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(made) != made.size() || !file.commit())
        forget(nodeFile);
}

bool matches(const QString& nodeFile, const QByteArray& catalogue, const QString& rootText)
{
    const QByteArray now = origin(nodeFile, catalogue, rootText);
    const std::optional<QByteArray> kept =
        platform::readOwnFile(QFile::encodeName(originFile(nodeFile)), kOriginBytes);
    // An empty fresh value never matches, even when the kept note is empty too.
    return kept && !now.isEmpty() && *kept == now;
}

void forget(const QString& nodeFile) { QFile::remove(originFile(nodeFile)); }

} // namespace NodeFileOrigin
