/*
 * Tests GetMP3Info on real files written to disk. The base files are checked field by field
 * against their table, both through the parser and through GetMP3Info, and again with tag blocks
 * appended. Other files force reads past the file's head. Paths that cannot be read, or files that
 * hold no audio, must give all-zero properties.
 */
#include "BaseFiles.h"
#include "MpegFixtures.h"

#include "platform/audio/GetMP3Info.h"

#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace mpegtest;
using platform::AudioProperties;
using platform::GetMP3Info;
using platform::MpegVersion;
using platform::VbrHeader;

namespace {

QString versionText(MpegVersion version)
{
    switch (version) {
    case MpegVersion::Mpeg1: return u"1"_s;
    case MpegVersion::Mpeg2: return u"2"_s;
    case MpegVersion::Mpeg25: return u"2.5"_s;
    }
    return {};
}

QString headerText(const std::optional<VbrHeader>& vbr)
{
    if (!vbr)
        return u"-"_s;
    switch (vbr->kind) {
    case VbrHeader::Kind::Xing: return u"Xing"_s;
    case VbrHeader::Kind::Info: return u"Info"_s;
    case VbrHeader::Kind::Vbri: return u"VBRI"_s;
    }
    return {};
}

AudioProperties expected(const BaseFile& base)
{
    // The expected play time rounds milliseconds to seconds, with halves up, as playTime does.
    return {base.kbps * 1000, base.sampleRate, static_cast<std::int32_t>((base.lengthMs + 500) / 1000)};
}

class GetMP3InfoFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = scratch.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir scratch;
};

TEST_F(GetMP3InfoFiles, BaseFilesGiveTheValuesOfEveryFrameWalked)
{
    ASSERT_TRUE(haveBaseFiles());
    for (const BaseFile& base : baseFiles()) {
        SCOPED_TRACE(base.path.toStdString());
        const QByteArray bytes = readFile(base.path);
        // The parse helper and the whole-file GetMP3Info must agree with the table for each file.
        const Parsed run = parse(bytes);
        ASSERT_TRUE(run.stream);
        const platform::MpegStream& stream = *run.stream;
        EXPECT_EQ(versionText(stream.first.version), base.mpeg);
        EXPECT_EQ(stream.first.channels(), base.channels);
        EXPECT_EQ(stream.offset, base.audioOffset);
        EXPECT_EQ(headerText(stream.vbr), base.vbrHeader);
        if (stream.vbr) {
            EXPECT_EQ(stream.vbr->frames, base.frames);
        }
        EXPECT_EQ(stream.variableRate(), base.vbr);
        EXPECT_EQ(stream.durationMs(), base.lengthMs);
        EXPECT_EQ(GetMP3Info(base.path), expected(base));

        // The same audio with the tag blocks of a collection behind it.
        for (const QByteArray& tail : {id3v1(), lyrics3AndId3v1()})
            EXPECT_EQ(GetMP3Info(write(u"tagged.mp3"_s, bytes + tail)), expected(base));
    }
}

TEST_F(GetMP3InfoFiles, ReadsPastTheHeadWhenTheParserAsks)
{
    // 125 frames of 384 bytes, which is three seconds at 128 kbit/s and 48 kHz.
    const QByteArray stream = Frame{}.stream(384, 125);
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"a large ID3v2 tag", id3v2(300'000) + stream},
        {"a large ID3v2 tag and a tag block at the end", id3v2(300'000) + stream + lyrics3AndId3v1()},
        {"a first frame across the end of the head", id3v2(4000) + stream + id3v1()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMP3Info(write(u"Bj\u00f6rk \u2013 Caf\u00e9.mp3"_s, c.file)), (AudioProperties{128000, 48000, 3}))
            << c.what;
}

TEST_F(GetMP3InfoFiles, GivesZerosForWhatItCannotRead)
{
    const QString fifo = scratch.filePath(u"pipe.mp3"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // An empty path, a missing file, a directory, a FIFO, an empty file, and files whose bytes are
    // no MPEG audio.
    const QString cases[] = {
        {},
        scratch.filePath(u"missing.mp3"_s),
        scratch.path(),
        fifo, // opening it must not wait for a writer
        write(u"empty.mp3"_s, {}),
        write(u"text.mp3"_s, QByteArray("not audio\n").repeated(1000)),
        write(u"cover.mp3"_s, QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, '\x11')),
    };
    for (const QString& path : cases)
        EXPECT_EQ(GetMP3Info(path), AudioProperties{}) << path.toStdString();
}

} // namespace
