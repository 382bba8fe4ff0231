/*
 * Checks the frame header decoder against headers built by the fixtures' Frame, whose positional
 * fields are version, layer, bit rate index, sample rate index, padding, mono and checksum. One
 * table covers each version and layer and compares every derived value. A second lists bytes that
 * decode must refuse, and a third pins down which field changes still count as the same stream.
 */
#include "MpegFixtures.h"

#include "platform/audio/MpegFrameHeader.h"

using platform::MpegFrameHeader;
using platform::MpegVersion;
using mpegtest::Frame;

namespace {

TEST(MpegFrameHeader, DecodesEveryVersionAndLayer)
{
    const struct {
        Frame frame;
        MpegVersion version;
        int layer, bitRate, sampleRate, samplesPerFrame, frameSize, channels, sideInformationEnd;
    } cases[] = {
        {{3, 1, 9, 0}, MpegVersion::Mpeg1, 3, 128000, 44100, 1152, 417, 2, 36},
        {{3, 1, 9, 0, true}, MpegVersion::Mpeg1, 3, 128000, 44100, 1152, 418, 2, 36},
        {{3, 1, 14, 1}, MpegVersion::Mpeg1, 3, 320000, 48000, 1152, 960, 2, 36},
        {{3, 1, 1, 2, false, true}, MpegVersion::Mpeg1, 3, 32000, 32000, 1152, 144, 1, 21},
        {{3, 1, 9, 1, false, false, true}, MpegVersion::Mpeg1, 3, 128000, 48000, 1152, 384, 2, 38},
        {{3, 2, 14, 2}, MpegVersion::Mpeg1, 2, 384000, 32000, 1152, 1728, 2, 36},
        {{3, 2, 1, 1}, MpegVersion::Mpeg1, 2, 32000, 48000, 1152, 96, 2, 36},
        {{3, 3, 14, 2}, MpegVersion::Mpeg1, 1, 448000, 32000, 384, 672, 2, 36},
        {{3, 3, 14, 2, true}, MpegVersion::Mpeg1, 1, 448000, 32000, 384, 676, 2, 36},
        {{3, 3, 1, 0}, MpegVersion::Mpeg1, 1, 32000, 44100, 384, 32, 2, 36},
        {{2, 1, 8, 0, false, true}, MpegVersion::Mpeg2, 3, 64000, 22050, 576, 208, 1, 13},
        {{2, 1, 14, 2}, MpegVersion::Mpeg2, 3, 160000, 16000, 576, 720, 2, 21},
        {{2, 2, 14, 1}, MpegVersion::Mpeg2, 2, 160000, 24000, 1152, 960, 2, 21},
        {{2, 3, 14, 2}, MpegVersion::Mpeg2, 1, 256000, 16000, 384, 768, 2, 21},
        {{0, 1, 1, 2, false, true}, MpegVersion::Mpeg25, 3, 8000, 8000, 576, 72, 1, 13},
        {{0, 1, 14, 0}, MpegVersion::Mpeg25, 3, 160000, 11025, 576, 1044, 2, 21},
        {{0, 2, 14, 2, true}, MpegVersion::Mpeg25, 2, 160000, 8000, 1152, 2881, 2, 21},
        {{0, 3, 1, 1}, MpegVersion::Mpeg25, 1, 32000, 12000, 384, 128, 2, 21},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = c.frame.header();
        // The header's hex names the failing case in every assertion message of this iteration.
        SCOPED_TRACE(bytes.toHex().toStdString());
        const std::optional<MpegFrameHeader> header = MpegFrameHeader::decode(bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->version, c.version);
        EXPECT_EQ(header->layer, c.layer);
        EXPECT_EQ(header->bitRate, c.bitRate);
        EXPECT_EQ(header->sampleRate, c.sampleRate);
        EXPECT_EQ(header->samplesPerFrame(), c.samplesPerFrame);
        EXPECT_EQ(header->frameSize(), c.frameSize);
        EXPECT_EQ(header->channels(), c.channels);
        EXPECT_EQ(header->sideInformationEnd(), c.sideInformationEnd);
    }
}

TEST(MpegFrameHeader, RefusesWhatIsNoHeader)
{
    const QByteArray good = Frame{}.header();
    ASSERT_TRUE(MpegFrameHeader::decode(good));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"too short", good.first(3)},
        {"no sync", QByteArray("\xFF\xDB\x90\x44", 4)},
        {"reserved version", Frame{1}.header()},
        {"reserved layer", Frame{3, 0}.header()},
        {"free format", Frame{3, 1, 0}.header()},
        {"bad bit rate", Frame{3, 1, 15}.header()},
        {"reserved sample rate", Frame{3, 1, 9, 3}.header()},
        {"text", "ID3\x03"},
    };
    // Each case must fail on its own: the reserved and out-of-range entries differ from the
    // default header in a single field, and the text case starts with a byte that cannot begin a
    // sync.
    for (const auto& c : cases)
        EXPECT_FALSE(MpegFrameHeader::decode(c.bytes)) << c.what;
}

TEST(MpegFrameHeader, FramesOfOneStreamShareVersionLayerAndSampleRate)
{
    const MpegFrameHeader first = *MpegFrameHeader::decode(Frame{}.header());
    const struct {
        Frame next;
        bool same;
    } cases[] = {
        {{3, 1, 14, 1, true, true, true}, true}, // rate, padding, mode and check may change
        {{2, 1, 9, 1}, false},
        {{3, 2, 9, 1}, false},
        {{3, 1, 9, 0}, false},
    };
    // Only the first case keeps the version, layer and sample rate index of the default header;
    // each other case changes exactly one of them.
    for (const auto& c : cases) {
        const QByteArray next = c.next.header();
        EXPECT_EQ(first.sameStream(*MpegFrameHeader::decode(next)), c.same) << next.toHex().toStdString();
    }
}

} // namespace
