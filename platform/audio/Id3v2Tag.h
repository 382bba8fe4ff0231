#pragma once

#include <QByteArrayView>

namespace platform {

constexpr qsizetype kId3v2HeaderSize = 10;

// The size of the ID3v2 tag that begins the bytes, its header and any footer included;
// 0 when they do not begin with one. Reads the first kId3v2HeaderSize bytes only.
qint64 id3v2TagSize(QByteArrayView bytes);

} // namespace platform
