#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files as tests lay them out and compare them, byte for byte.
namespace platform::testing {

// A file's bytes; "<missing>" for one that cannot be read, which no test writes.
inline QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

// Makes the file, or cuts it, to hold these bytes alone; whether it does.
inline bool writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace platform::testing
