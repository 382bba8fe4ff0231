/*
 * Drives MpegAudioParser through the parse helper on byte arrays built from frame fixtures. The
 * parse helper records the requests the parser made in run.asked. The cases check where the first
 * frame is found, how duration and bit rate come from bytes or from a header frame, when the
 * file's tail is read, and which offsets are asked for past the head. Numbers in the cases follow
 * from the frame sizes: a default frame is 384 bytes of 1152 samples at 48 kHz, which is 24 ms.
 */
#include "MpegFixtures.h"

using namespace mpegtest;
using platform::AudioProperties;
using platform::MpegAudioParser;
using platform::VbrHeader;

namespace {

// 125 frames of 24 ms: three seconds at 128 kbit/s, 48 kHz.
const QByteArray kThreeSeconds = Frame{}.stream(384, 125);
// 48,000 bytes at 128 kbit/s, which is exactly 3 s.
const AudioProperties kThreeSecondsProperties{128000, 48000, 3};

TEST(MpegAudioParser, FindsTheFirstFrameBehindWhatPrecedesIt)
{
    // A lone header followed by 196 bytes of filler, so the next header it would need never
    // follows. The search steps past it.
    const QByteArray strayHeader = Frame{}.header() + QByteArray(196, 'x');
    const struct {
        const char* what;
        QByteArray front;
        qint64 offset;
    } cases[] = {
        {"nothing", {}, 0},
        {"an ID3v2.3 tag", id3v2(1094), 1104},
        {"an ID3v2.4 tag with a footer", id3v2(500, 4, true), 520},
        {"two tags", id3v2(200) + id3v2(300, 4, true), 530},
        // Frames of another stream inside a tag, as in an embedded picture or sample.
        {"a tag with a footer, then a tag holding frames",
         id3v2(300, 4, true) + id3v2Holding(Frame{3, 1, 9, 0}.stream(417, 3)), 1581},
        {"a tag and padding past its size", id3v2(1094) + QByteArray(300, '\0'), 1404},
        {"bytes that hold no sync", QByteArray(100, 'R'), 100},
        {"a header whose next frame is missing", strayHeader, 200},
        {"a tag, then such a header", id3v2(90) + strayHeader, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The offsets are the sizes in front. id3v2(1094) is 1094 plus the 10-byte header, so
        // 1104. A footer adds another 10, so 520. Two tags give 210 + 320 = 530.
        const Parsed run = parse(c.front + kThreeSeconds);
        ASSERT_TRUE(run.stream);
        EXPECT_EQ(run.stream->offset, c.offset);
        // The duration comes from the 48,000 bytes behind the first frame.
        EXPECT_EQ(run.stream->durationMs(), 3000);
        EXPECT_EQ(run.stream->properties(), kThreeSecondsProperties);
    }
}

// Sizes follow from frameSize, and durations from bytes*8 over the rate. For Layer II, 50 frames
// of 576 bytes give 28,800 bytes, and 28,800*8/192000 = 1.2 s. For MPEG-2.5 mono, 30 frames of 72
// bytes give 2160*8/8000 = 2.16 s.
TEST(MpegAudioParser, ConstantRateWithoutHeaderFrameIsTimedByItsBytes)
{
    const struct {
        const char* what;
        Frame frame;
        int size, count;
        qint64 durationMs;
        AudioProperties properties;
    } cases[] = {
        {"MPEG-1 Layer III", {}, 384, 125, 3000, {128000, 48000, 3}},
        {"MPEG-1 Layer II", {3, 2, 10, 1}, 576, 50, 1200, {192000, 48000, 1}},
        {"MPEG-1 Layer I", {3, 3, 8, 2}, 384, 250, 3000, {256000, 32000, 3}},
        {"MPEG-2 Layer III mono", {2, 1, 8, 1, false, true}, 192, 100, 2400, {64000, 24000, 2}},
        {"MPEG-2.5 Layer III mono", {0, 1, 1, 2, false, true}, 72, 30, 2160, {8000, 8000, 2}},
        {"MPEG-2.5 Layer I", {0, 3, 1, 1}, 128, 100, 3200, {32000, 12000, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed run = parse(c.frame.stream(c.size, c.count));
        ASSERT_TRUE(run.stream);
        EXPECT_FALSE(run.stream->vbr);
        EXPECT_FALSE(run.stream->variableRate());
        EXPECT_EQ(run.stream->durationMs(), c.durationMs);
        EXPECT_EQ(run.stream->properties(), c.properties);
    }
}

TEST(MpegAudioParser, HeaderFrameGivesTheFrameCountAndTheRateIsAveragedOnlyWhenVariable)
{
    // 51 frames of 64 kbit/s and 50 of 160 kbit/s: 33,792 bytes in 2.424 s, 111.5 kbit/s.
    const QByteArray mixed = Frame{3, 1, 5, 1}.stream(192, 51) + Frame{3, 1, 10, 1}.stream(480, 50);
    const Frame header;
    // A header with the 16-bit check moves the Xing marker two bytes later, from 36 to 38.
    const Frame checked{3, 1, 9, 1, false, false, true};
    const struct {
        const char* what;
        QByteArray file;
        std::optional<qint64> tailTagSize;
        VbrHeader::Kind kind;
        bool variable;
        qint64 durationMs;
        std::int32_t bitRate;
        bool readsTheTail;
    } cases[] = {
        {"Info", xingFrame(header, 384, 36, "Info", 125, 126 * 384) + kThreeSeconds, {}, VbrHeader::Kind::Info, false,
         3000, 128000, false},
        {"Info, the frame count only", xingFrame(header, 384, 36, "Info", 125, {}) + kThreeSeconds, {},
         VbrHeader::Kind::Info, false, 3000, 128000, false},
        {"Xing", xingFrame(header, 384, 36, "Xing", 101, 384 + 33792) + mixed, {}, VbrHeader::Kind::Xing, true, 2424,
         112000, false},
        {"Xing after a checksum", xingFrame(checked, 384, 38, "Xing", 101, 384 + 33792) + mixed, {},
         VbrHeader::Kind::Xing, true, 2424, 112000, false},
        {"VBRI", vbriFrame(header, 384, 101, 384 + 33792) + mixed, {}, VbrHeader::Kind::Vbri, true, 2424, 112000,
         false},
        {"Xing without a byte count, the tag found", xingFrame(header, 384, 36, "Xing", 101, {}) + mixed + id3v1(), {},
         VbrHeader::Kind::Xing, true, 2424, 112000, true},
        {"Xing without a byte count, the tag given", xingFrame(header, 384, 36, "Xing", 101, {}) + mixed + id3v1(),
         128, VbrHeader::Kind::Xing, true, 2424, 112000, false},
        {"Xing counting more bytes than the file holds", xingFrame(header, 384, 36, "Xing", 101, 10'000'000) + mixed,
         {}, VbrHeader::Kind::Xing, true, 2424, 112000, true},
        {"Xing without counts", xingFrame(header, 384, 36, "Xing", {}, {}) + kThreeSeconds, {}, VbrHeader::Kind::Xing,
         true, 3000, 128000, true},
    };
    // Info is constant, so its bit rate is the header's and no tail is read. Xing averages 33,792
    // bytes over 101*1152/48000 = 2.424 s, which is 111.52 kbit/s, rounded to 112. Without a
    // usable byte count, the tail supplies the length. Without a frame count, the duration comes
    // from 48,000 bytes at the nominal 128 kbit/s.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed run = parse(c.file, c.tailTagSize);
        ASSERT_TRUE(run.stream);
        ASSERT_TRUE(run.stream->vbr);
        EXPECT_EQ(run.stream->vbr->kind, c.kind);
        EXPECT_EQ(run.stream->offset, 0);
        EXPECT_EQ(run.stream->variableRate(), c.variable);
        EXPECT_EQ(run.stream->durationMs(), c.durationMs);
        EXPECT_EQ(run.stream->bitRate(), c.bitRate);
        EXPECT_EQ(run.stream->first.sampleRate, 48000);
        EXPECT_EQ(!run.asked.isEmpty(), c.readsTheTail);
    }
}

TEST(MpegAudioParser, AudioEndsBeforeTheTagBlock)
{
    const struct {
        const char* what;
        QByteArray tail;
    } cases[] = {
        {"no tag", {}},
        {"ID3v1", id3v1()},
        {"Lyrics3 and ID3v1", lyrics3AndId3v1()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whether the tag size is found or given, audioBytes must stop before the tag block.
        const QByteArray file = kThreeSeconds + c.tail;
        for (const std::optional<qint64> given : {std::optional<qint64>{}, std::optional<qint64>{c.tail.size()}}) {
            const Parsed run = parse(file, given);
            ASSERT_TRUE(run.stream);
            EXPECT_EQ(run.stream->audioBytes, kThreeSeconds.size());
            EXPECT_EQ(run.stream->durationMs(), 3000);
            // The tail is read only when the caller does not know the tag.
            EXPECT_EQ(run.asked.size(), given ? 0 : 1);
        }
    }
}

// Each last offset is the file's length minus the 143-byte tail probe, so 10010 + 48000 - 143. The
// tag size is unknown and no header frame counts the frames, so the tail must be read.
TEST(MpegAudioParser, AsksForBytesPastTheHead)
{
    const struct {
        const char* what;
        QByteArray front;
        QList<qint64> askedAt;
    } cases[] = {
        {"a tag larger than the head", id3v2(10000), {10010, 10010 + 48000 - 143}},
        {"two tags, the second past the head", id3v2(5000) + id3v2(6000), {5010, 11020, 11020 + 48000 - 143}},
        {"a first frame that ends past the head", id3v2(3990), {4000, 4000 + 48000 - 143}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed run = parse(c.front + kThreeSeconds);
        ASSERT_TRUE(run.stream);
        EXPECT_EQ(run.stream->offset, c.front.size());
        EXPECT_EQ(run.stream->properties(), kThreeSecondsProperties);
        QList<qint64> askedAt;
        for (const auto& need : run.asked)
            askedAt.append(need.offset);
        EXPECT_EQ(askedAt, c.askedAt);
    }
}

// Every case ends in NotMpeg. Three bytes leave no room for two headers. A tag alone leaves
// nothing behind it. A tag claiming more than the file puts the search past the file's end.
// Free-format frames are refused by decode. Frames after 65,536 filler bytes lie past the search
// window.
TEST(MpegAudioParser, FindsNothingInWhatIsNoMpegAudio)
{
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"an empty file", {}},
        {"three bytes", "\xFF\xFB\x90"},
        {"text", QByteArray("no audio here\n").repeated(500)},
        {"an ID3v2 tag alone", id3v2(2000)},
        {"a tag and an ID3v1 tag", id3v2(2000) + id3v1()},
        {"one frame and text", Frame{}.bytes(384) + QByteArray(1000, 't')},
        {"free-format frames", Frame{3, 1, 0}.stream(384, 100)},
        {"a tag that claims more than the file", id3v2(100000).first(5000) + kThreeSeconds},
        {"frames past the search window", QByteArray(MpegAudioParser::kSearchWindow, 'z') + kThreeSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed run = parse(c.file);
        EXPECT_FALSE(run.stream);
    }
}

TEST(MpegAudioParser, SearchStopsAtTheWindowWithoutReadingTheRest)
{
    // 1,000,000 bytes in which no header decodes, so the search walks the whole window.
    const QByteArray noise = QByteArray("\xFF\x00", 2).repeated(500'000);
    const Parsed run = parse(noise);
    EXPECT_FALSE(run.stream);
    ASSERT_FALSE(run.asked.isEmpty());
    // The asks stop inside the window instead of covering all the noise.
    EXPECT_LT(run.asked.last().offset, MpegAudioParser::kSearchWindow);
}

TEST(MpegAudioParser, PlayTimeRoundsHalvesUp)
{
    const struct {
        QByteArray file;
        qint64 durationMs;
        std::int32_t playTime;
    } cases[] = {
        {Frame{}.stream(384, 35), 840, 1},
        {Frame{}.stream(384, 62), 1488, 1},
        {Frame{}.stream(384, 63), 1512, 2},
        {Frame{}.stream(384, 104) + QByteArray(64, '\0'), 2500, 3},
    };
    // 35 frames give 840 ms, which rounds up to 1 s. 62 frames give 1488 ms, so 1 s, and 63 frames
    // give 1512 ms, so 2 s. The 64 extra bytes bring 104 frames to 40,000 bytes, and
    // 40000*8/128000 is exactly 2.5 s, which rounds up to 3.
    for (const auto& c : cases) {
        const Parsed run = parse(c.file);
        ASSERT_TRUE(run.stream);
        EXPECT_EQ(run.stream->durationMs(), c.durationMs);
        EXPECT_EQ(run.stream->playTime(), c.playTime) << c.durationMs;
    }
}

} // namespace
