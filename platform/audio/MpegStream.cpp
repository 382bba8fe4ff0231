#include "platform/audio/MpegStream.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// numerator / denominator to the nearest whole number, halves up; 0 without a denominator.
qint64 rounded(qint64 numerator, qint64 denominator)
{
    return denominator > 0 ? (2 * numerator + denominator) / (2 * denominator) : 0;
}

// Counts from a damaged header frame can give absurd values; they must not wrap.
std::int32_t clampedInt32(qint64 value)
{
    return static_cast<std::int32_t>(std::min<qint64>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

bool MpegStream::variableRate() const { return vbr && vbr->kind != VbrHeader::Kind::Info; }

MpegStream::Duration MpegStream::duration() const
{
    if (vbr && vbr->frames > 0)
        return {static_cast<qint64>(vbr->frames) * first.samplesPerFrame(), first.sampleRate};
    return {audioBytes * 8, first.bitRate};
}

std::int32_t MpegStream::bitRate() const
{
    if (!variableRate() || vbr->frames == 0)
        return first.bitRate;
    const Duration d = duration();
    return clampedInt32(rounded(audioBytes * 8 * d.perSecond, d.units * 1000) * 1000);
}

qint64 MpegStream::durationMs() const
{
    const Duration d = duration();
    return rounded(d.units * 1000, d.perSecond);
}

std::int32_t MpegStream::playTime() const
{
    const Duration d = duration();
    return clampedInt32(rounded(d.units, d.perSecond));
}

AudioProperties MpegStream::properties() const { return {bitRate(), first.sampleRate, playTime()}; }

} // namespace platform
