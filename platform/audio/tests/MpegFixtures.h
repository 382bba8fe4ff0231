#pragma once

// Tiny MPEG audio streams written bit by bit, independent of the reader's own tables, and
// a driver that feeds the parser as a caller with a small head would.

#include "platform/audio/MpegAudioParser.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace mpegtest {

inline QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A frame header by its raw fields. The default is MPEG-1 Layer III, 128 kbit/s, 48 kHz,
// joint stereo: 384 bytes a frame, 24 ms.
struct Frame {
    unsigned version = 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved
    unsigned layer = 1;   // 1 Layer III, 2 Layer II, 3 Layer I, 0 reserved
    unsigned bitRateIndex = 9;
    unsigned sampleRateIndex = 1;
    bool padding = false;
    bool mono = false;
    bool checksum = false;

    QByteArray header() const
    {
        return bigEndian(0xFFE00000u | version << 19 | layer << 17 | (checksum ? 0u : 1u) << 16 | bitRateIndex << 12
                         | sampleRateIndex << 10 | (padding ? 1u : 0u) << 9 | (mono ? 3u : 1u) << 6);
    }

    // The header and size - 4 bytes that can never be taken for a sync.
    QByteArray bytes(int size) const { return header() + QByteArray(size - 4, '\0'); }

    QByteArray stream(int size, int count) const { return bytes(size).repeated(count); }
};

// A header frame: the marker at `at` bytes from the frame's start, then its fields.
inline QByteArray xingFrame(const Frame& frame, int size, int at, const QByteArray& marker,
                            std::optional<quint32> frames, std::optional<quint32> bytes)
{
    QByteArray fields = bigEndian((frames ? 1u : 0u) | (bytes ? 2u : 0u));
    if (frames)
        fields += bigEndian(*frames);
    if (bytes)
        fields += bigEndian(*bytes);
    QByteArray out = frame.header() + QByteArray(at - 4, '\0') + marker + fields;
    return out + QByteArray(size - out.size(), '\0');
}

inline QByteArray vbriFrame(const Frame& frame, int size, quint32 frames, quint32 bytes)
{
    const QByteArray fields = "VBRI" + QByteArray("\x00\x01\x04\x51\x00\x4B", 6) + bigEndian(bytes) + bigEndian(frames);
    QByteArray out = frame.header() + QByteArray(32, '\0') + fields;
    return out + QByteArray(size - out.size(), '\0');
}

// An ID3v2 tag around the body, with a footer when asked.
inline QByteArray id3v2Holding(const QByteArray& body, char major = 3, bool footer = false)
{
    QByteArray header;
    header.append(major).append('\0').append(footer ? '\x10' : '\0');
    for (const int shift : {21, 14, 7, 0})
        header.append(static_cast<char>((body.size() >> shift) & 0x7F));
    const QByteArray tag = "ID3" + header + body;
    return footer ? tag + "3DI" + header : tag;
}

inline QByteArray id3v2(int body, char major = 3, bool footer = false)
{
    return id3v2Holding(QByteArray(body, '\x01'), major, footer);
}

inline QByteArray id3v1() { return "TAG" + QByteArray(125, ' '); }

inline QByteArray lyrics3AndId3v1()
{
    const QByteArray block = "LYRICSBEGIN" "IND00002" "10" "LYR00005" "la la";
    return block + QByteArray::number(block.size()).rightJustified(6, '0') + "LYRICS200" + id3v1();
}

// What a caller that reads `head` bytes first, then what is asked for, gets from the parser.
struct Parsed {
    std::optional<platform::MpegStream> stream;
    QList<platform::MpegAudioParser::NeedBytes> asked;
};

inline Parsed parse(const QByteArray& file, std::optional<qint64> tailTagSize = std::nullopt, qint64 head = 4096)
{
    using platform::MpegAudioParser;
    Parsed run;
    MpegAudioParser parser(file.size(), tailTagSize);
    MpegAudioParser::Step step = parser.feed(QByteArrayView(file).first(std::min<qint64>(head, file.size())), 0);
    while (const auto* need = std::get_if<MpegAudioParser::NeedBytes>(&step)) {
        run.asked.append(*need);
        if (run.asked.size() > 40) {
            ADD_FAILURE() << "the parser keeps asking";
            return run;
        }
        EXPECT_GE(need->offset, 0);
        EXPECT_LE(need->offset + need->count, file.size());
        const qint64 count = std::min(std::max(need->count, head), file.size() - need->offset);
        step = parser.feed(QByteArrayView(file).sliced(need->offset, count), need->offset);
    }
    if (const auto* stream = std::get_if<platform::MpegStream>(&step))
        run.stream = *stream;
    return run;
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace mpegtest
