/*
 * Turns four header bytes into an MpegFrameHeader and derives the sizes that the frame search and
 * the header frame lookup need. decode joins the bytes into one big-endian word and takes each
 * field from its bit position. It refuses the sync and reserved values, then looks the bit rate up
 * in a row chosen by version and layer. The sample rate is divided down from the MPEG-1 rates.
 * samplesPerFrame, frameSize and sideInformationEnd compute only from the decoded fields.
 */
#include "platform/audio/MpegFrameHeader.h"

#include <array>

namespace platform {

namespace {

// kbit/s by bit rate index 1 to 14.
constexpr std::array<std::array<int, 14>, 5> kBitRates = {{
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG-1 Layer I
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG-1 Layer II
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG-1 Layer III
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG-2 and 2.5 Layer I
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG-2 and 2.5 Layers II, III
}};

// MPEG-2 halves these and MPEG-2.5 quarters them.
constexpr std::array<int, 3> kMpeg1SampleRates = {44100, 48000, 32000};

std::size_t bitRateTable(MpegVersion version, int layer)
{
    if (version == MpegVersion::Mpeg1)
        return static_cast<std::size_t>(layer - 1);
    return layer == 1 ? 3 : 4;
}

} // namespace

std::optional<MpegFrameHeader> MpegFrameHeader::decode(QByteArrayView bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    quint32 bits = 0;
    for (qsizetype i = 0; i < kSize; ++i)
        bits = bits << 8 | static_cast<unsigned char>(bytes[i]);
    const quint32 versionBits = (bits >> 19) & 3;
    const quint32 layerBits = (bits >> 17) & 3;
    const quint32 bitRateIndex = (bits >> 12) & 15;
    const quint32 sampleRateIndex = (bits >> 10) & 3;
    // The top eleven bits must all be set. Version bits 1, layer bits 0, bit rate index 15 and
    // sample rate index 3 are reserved. Bit rate index 0, free format, is refused too.
    if ((bits >> 21) != 0x7FF || versionBits == 1 || layerBits == 0 || bitRateIndex == 0 || bitRateIndex == 15
        || sampleRateIndex == 3)
        return std::nullopt;

    MpegFrameHeader header;
    // Version bits 1 were refused above, so 0 is the only value left for MPEG-2.5.
    header.version = versionBits == 3   ? MpegVersion::Mpeg1
                     : versionBits == 2 ? MpegVersion::Mpeg2
                                        : MpegVersion::Mpeg25;
    // Layer bits 3, 2 and 1 stand for Layers I, II and III.
    header.layer = static_cast<int>(4 - layerBits);
    // The rows start at index 1, hence the minus one.
    header.bitRate = kBitRates[bitRateTable(header.version, header.layer)][bitRateIndex - 1] * 1000;
    const int divisor = header.version == MpegVersion::Mpeg1 ? 1 : header.version == MpegVersion::Mpeg2 ? 2 : 4;
    header.sampleRate = kMpeg1SampleRates[sampleRateIndex] / divisor;
    header.padded = (bits >> 9) & 1;
    // A clear protection bit means the 16-bit check is present.
    header.checksum = ((bits >> 16) & 1) == 0;
    // Channel mode 3 is the single-channel mode.
    header.mono = ((bits >> 6) & 3) == 3;
    return header;
}

int MpegFrameHeader::samplesPerFrame() const
{
    if (layer == 1)
        return 384;
    // MPEG-2 and 2.5 Layer III frames hold half as many samples as MPEG-1 frames.
    return layer == 3 && version != MpegVersion::Mpeg1 ? 576 : 1152;
}

int MpegFrameHeader::frameSize() const
{
    // Layer I counts in slots of four bytes, padding included.
    const int slot = layer == 1 ? 4 : 1;
    return (samplesPerFrame() / 8 / slot * bitRate / sampleRate + (padded ? 1 : 0)) * slot;
}

int MpegFrameHeader::sideInformationEnd() const
{
    // The side information is 17 or 32 bytes for MPEG-1 and 9 or 17 for MPEG-2 and 2.5. With a
    // 16-bit check, an MPEG-1 stereo frame ends it at 4+2+32 = 38.
    const int sideInformation = version == MpegVersion::Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return kSize + (checksum ? 2 : 0) + sideInformation;
}

bool MpegFrameHeader::sameStream(const MpegFrameHeader& other) const
{
    // The bit rate is left out, so that frames of a variable rate still match.
    return version == other.version && layer == other.layer && sampleRate == other.sampleRate;
}

} // namespace platform
