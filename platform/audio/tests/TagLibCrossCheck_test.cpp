#include "BaseFiles.h"
#include "MpegFixtures.h"

#include "platform/audio/GetMP3Info.h"

#include <QTemporaryDir>

#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace mpegtest;
using platform::AudioProperties;
using platform::GetMP3Info;

namespace {

struct TagLibAudio {
    int kbps = 0, sampleRate = 0, lengthMs = 0;

    static TagLibAudio of(const QString& path)
    {
        TagLibAudio audio;
        TagLib::MPEG::File file(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Accurate);
        if (const TagLib::MPEG::Properties* properties = file.audioProperties()) {
            audio.kbps = properties->bitrate();
            audio.sampleRate = properties->sampleRate();
            audio.lengthMs = properties->lengthInMilliseconds();
        }
        return audio;
    }
};

// TagLib takes a constant rate from the byte count of the whole stream and so reports a
// little more on short files (130 for 128, 329 for 320), and it counts the header frame
// into a variable rate; a wider gap is a fault on one side.
void expectAgreement(const QString& path, const AudioProperties& ours, qint64 oursMs)
{
    SCOPED_TRACE(path.toStdString());
    const TagLibAudio theirs = TagLibAudio::of(path);
    ASSERT_GT(theirs.sampleRate, 0);
    EXPECT_EQ(ours.sampleRate, theirs.sampleRate);
    const int kbps = ours.bitRate / 1000;
    EXPECT_LE(kbps, theirs.kbps);
    EXPECT_LE(theirs.kbps, kbps + 1 + kbps * 3 / 100);
    // One frame of the slowest stream here is 72 ms; TagLib counts a Lyrics3 block into
    // the audio of a file without a header frame.
    EXPECT_LE(std::abs(oursMs - theirs.lengthMs), 72);
}

// The base files against what their generator says they hold, and against our reader.
TEST(TagLibCrossCheck, BaseFiles)
{
    ASSERT_TRUE(haveBaseFiles());
    for (const BaseFile& base : baseFiles()) {
        const Parsed run = parse(readFile(base.path));
        ASSERT_TRUE(run.stream) << base.path.toStdString();
        EXPECT_EQ(GetMP3Info(base.path), run.stream->properties());
        const AudioProperties told{base.kbps * 1000, base.sampleRate,
                                   static_cast<std::int32_t>((base.lengthMs + 500) / 1000)};
        expectAgreement(base.path, told, base.lengthMs);
        expectAgreement(base.path, GetMP3Info(base.path), run.stream->durationMs());
    }
}

// A generated collection: every MP3 holds one of the base files and, behind it, an
// ID3v1 tag with a Lyrics3 block in about half of them. Its manifest gives the truth.
TEST(TagLibCrossCheck, GeneratedCollectionAgreesWithItsManifest)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(u"collection"_s);
    const QString manifest = scratch.filePath(u"manifest.tsv"_s);
    ASSERT_TRUE(platform::testing::makeCorpus(folder, 150, 7, manifest));

    const QStringList lines = QString::fromUtf8(readFile(manifest)).split(u'\n', Qt::SkipEmptyParts);
    const QStringList names = lines.value(0).split(u'\t');
    const auto column = [&](const char* name) { return names.indexOf(QString::fromUtf8(name)); };
    int mp3s = 0, withLyrics = 0;
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(u'\t');
        if (cells.value(column("kind")) != u"mp3")
            continue;
        ++mp3s;
        withLyrics += cells.value(column("has_lyrics3")) == u"1" ? 1 : 0;
        const QString path = folder + u'/' + cells.value(column("path"));
        const qint64 lengthMs = cells.value(column("length_ms")).toLongLong();
        const AudioProperties truth{cells.value(column("bitrate")).toInt() * 1000,
                                    cells.value(column("samplerate")).toInt(),
                                    static_cast<std::int32_t>((lengthMs + 500) / 1000)};
        const AudioProperties ours = GetMP3Info(path);
        EXPECT_EQ(ours, truth) << path.toStdString();
        const Parsed run = parse(readFile(path));
        ASSERT_TRUE(run.stream) << path.toStdString();
        EXPECT_EQ(run.stream->durationMs(), lengthMs) << path.toStdString();
        expectAgreement(path, ours, run.stream->durationMs());
    }
    EXPECT_GT(mp3s, 100);
    EXPECT_GT(withLyrics, 0);
}

} // namespace
