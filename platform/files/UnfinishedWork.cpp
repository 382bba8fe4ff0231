#include "platform/files/UnfinishedWork.h"

#include "platform/files/AppFolder.h"
#include "platform/files/FileSystem.h"

#include <QDataStream>
#include <QFile>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::UnfinishedWork {

namespace {

// Ends every note, so that a note cut short never reads as whole.
constexpr quint32 kEnd = 0x4A58454E;

QByteArray folder() { return QFile::encodeName(applicationFilePath(u"Unfinished"_s)); }

QByteArray serialised(const QList<QByteArray>& fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << fields << kEnd;
    return bytes;
}

bool parse(const QByteArray& bytes, QList<QByteArray>& fields)
{
    QDataStream in(bytes);
    quint32 end = 0;
    in >> fields >> end;
    return in.status() == QDataStream::Ok && end == kEnd && in.atEnd();
}

} // namespace

Note::Note(const QByteArray& kind, const QList<QByteArray>& fields)
{
    ::mkdir(folder().constData(), S_IRWXU);
    QByteArray name = folder() + '/' + kind + "-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return;
    const QByteArray bytes = serialised(fields);
    const bool whole = ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
    if (::close(fd) == 0 && whole)
        file_ = name;
    else
        ::unlink(name.constData());
}

Note::~Note()
{
    if (!file_.isEmpty())
        ::unlink(file_.constData());
}

void finish(const QByteArray& kind, const std::function<void(const QList<QByteArray>&)>& finishOne)
{
    QList<QByteArray> names;
    FileSystem::namesIn(folder(), names);
    for (const QByteArray& name : std::as_const(names)) {
        if (!name.startsWith(QByteArray(kind + '-')) || name.size() != kind.size() + 7)
            continue;
        const QByteArray path = folder() + '/' + name;
        QFile note(QFile::decodeName(path));
        QList<QByteArray> fields;
        if (note.open(QIODevice::ReadOnly) && parse(note.readAll(), fields))
            finishOne(fields);
        ::unlink(path.constData());
    }
}

} // namespace platform::UnfinishedWork
