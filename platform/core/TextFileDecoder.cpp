#include "platform/core/TextFileDecoder.h"

#include <algorithm>

namespace platform {

namespace {

// The most bytes a byte-order mark takes.
constexpr qsizetype kLongestMark = 3;

qsizetype unitBytes(const TextFileEncoding& encoding) { return encoding.utf16 ? 2 : 1; }

} // namespace

QString TextFileDecoder::decode(QByteArrayView bytes)
{
    const qsizetype searched = encoding_ ? waiting_.size() : 0;
    waiting_.append(bytes);
    if (!encoding_) {
        // A mark cut off by the end of the bytes so far would be taken for text.
        if (waiting_.size() < kLongestMark)
            return {};
        encoding_ = textFileEncoding(waiting_);
        waiting_.remove(0, encoding_->markBytes);
    }
    // The bytes searched before end no line, but for a CR at their end that now may have a unit
    // after it.
    const qsizetype unit = unitBytes(*encoding_);
    const qsizetype end = endedLinesSize(waiting_, *encoding_, std::max<qsizetype>(0, (searched / unit - 1) * unit));
    QString text = decodeTextFileBytes(QByteArrayView(waiting_).first(end), *encoding_);
    waiting_.remove(0, end);
    return text;
}

QString TextFileDecoder::finish()
{
    if (!encoding_) {
        encoding_ = textFileEncoding(waiting_);
        waiting_.remove(0, encoding_->markBytes);
    }
    QString text = decodeTextFileBytes(waiting_, *encoding_);
    waiting_.clear();
    return text;
}

qsizetype endedLinesSize(QByteArrayView bytes, const TextFileEncoding& encoding, qsizetype from)
{
    // A UTF-16 line end is a whole code unit, its low byte first or last: no byte of another
    // character is one, in either encoding.
    const qsizetype unit = unitBytes(encoding);
    const qsizetype low = encoding.utf16 == QStringConverter::Utf16BE ? 1 : 0;
    const qsizetype units = bytes.size() / unit * unit;
    const auto isLineEnd = [&](qsizetype at, char end) {
        return bytes[at + low] == end && (unit == 1 || bytes[at + 1 - low] == '\0');
    };
    for (qsizetype at = units - unit; at >= from; at -= unit) {
        if (isLineEnd(at, '\n'))
            return at + unit;
        // CR LF is one line end: a CR ends a line here only once a unit after it is there, and
        // it is no LF, which would have been found first.
        if (isLineEnd(at, '\r') && at + unit < units)
            return at + unit;
    }
    return 0;
}

} // namespace platform
