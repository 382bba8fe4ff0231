#pragma once

#include "platform/files/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace platform {

// A regular file opened to read what lies at its two ends, where music files keep their tags
// and the start of their audio. One open, one status call, one read of the head and one of
// the tail serve the usual file; bytes elsewhere are read when asked for. The file is closed
// with the object.
class FileEnds {
public:
    // The first page: an ID3v2 header and the first frames of the usual file.
    static constexpr qint64 kHeadSize = 4096;
    // The last bytes: an ID3v1 tag with a Lyrics3 block of the usual size before it.
    static constexpr qint64 kTailSize = 4096;

    explicit FileEnds(const QString& path);
    ~FileEnds();
    FileEnds(const FileEnds&) = delete;
    FileEnds& operator=(const FileEnds&) = delete;

    const QString& path() const { return path_; }
    // 53 or 76 for a name that is not there, 75 for one that is no regular file or that the
    // system refuses to open.
    const FileResult& opened() const { return opened_; }
    // 0 unless the file was opened.
    qint64 length() const { return length_; }
    // The open file's last-modified time, in milliseconds since the epoch; 0 unless it was
    // opened. Taken with the length: no second status call by the path.
    qint64 modifiedMSecs() const { return modifiedMSecs_; }

    // The file's bytes from offset (0-based) on: count of them or as many as the file holds
    // from there, more when more were read already; none when a read fails. The view lasts
    // until the next call.
    QByteArrayView bytesAt(qint64 offset, qint64 count);

private:
    // Bytes of the file from offset on, in the segment's room or, when they do not fit, in
    // memory of their own.
    struct Segment {
        Segment() = default;
        Segment(char* inRoom, qint64 size)
            : room(inRoom)
            , roomSize(size)
        {
        }

        char* room = nullptr;
        qint64 roomSize = 0;
        qint64 offset = 0;
        QByteArrayView bytes;
        QByteArray own;

        qint64 end() const { return offset + bytes.size(); }
        bool holds(qint64 from, qint64 count) const
        {
            return !bytes.isEmpty() && from >= offset && from + count <= end();
        }
    };

    // Makes the segment hold from..to, reading only what it does not hold yet.
    void load(Segment& segment, qint64 from, qint64 to);
    bool read(qint64 from, qint64 count, char* into) const;

    QString path_;
    FileResult opened_;
    int fd_ = -1;
    qint64 length_ = 0;
    qint64 modifiedMSecs_ = 0;
    // Room for the ends of the usual file (the whole of a small one), so that reading them
    // takes no memory from the heap.
    std::array<char, kHeadSize + kTailSize> headRoom_;
    std::array<char, kTailSize> tailRoom_;
    Segment head_{headRoom_.data(), kHeadSize + kTailSize};
    Segment tail_{tailRoom_.data(), kTailSize};
    Segment other_;
};

} // namespace platform
