/*
 * Recognises an encoder's header frame inside a stream's first Layer III frame. The Xing or Info
 * marker is looked for where the frame's side information ends, so its place moves with mode and
 * checksum. A VBRI marker is looked for at the fixed place 36. Counts are read as big-endian
 * 32-bit fields, and a frame too short to hold a header yields nothing.
 */
#include "platform/audio/VbrHeader.h"

namespace platform {

namespace {

// Where a VBRI header begins, from the frame's start, whatever the frame's mode.
constexpr qsizetype kVbriAt = 4 + 32;
constexpr qsizetype kVbriSize = 18;

// Reads four bytes without a bounds check. Each caller checks the frame's size first.
std::uint32_t bigEndianAt(QByteArrayView bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::optional<VbrHeader> xingOrInfo(QByteArrayView frame, qsizetype at)
{
    if (frame.size() < at + 8)
        return std::nullopt;
    const QByteArrayView marker = frame.sliced(at, 4);
    if (marker != "Xing" && marker != "Info")
        return std::nullopt;
    VbrHeader header;
    header.kind = marker == "Xing" ? VbrHeader::Kind::Xing : VbrHeader::Kind::Info;
    const std::uint32_t flags = bigEndianAt(frame, at + 4);
    qsizetype field = at + 8;
    // Flag 1 marks the frame count and flag 2 the byte count. The fields come in flag order, so
    // the read position moves on only past fields that are present. A field cut off by the frame's
    // end stays 0.
    for (const auto& [flag, value] : {std::pair{1u, &header.frames}, std::pair{2u, &header.bytes}}) {
        if (!(flags & flag))
            continue;
        if (frame.size() < field + 4)
            break;
        *value = bigEndianAt(frame, field);
        field += 4;
    }
    return header;
}

} // namespace

std::optional<VbrHeader> VbrHeader::find(QByteArrayView frame, const MpegFrameHeader& header)
{
    if (header.layer != 3)
        return std::nullopt;
    if (std::optional<VbrHeader> found = xingOrInfo(frame, header.sideInformationEnd()))
        return found;
    // The VBRI fields read below end 18 bytes after its start.
    if (frame.size() < kVbriAt + kVbriSize || frame.sliced(kVbriAt, 4) != "VBRI")
        return std::nullopt;
    VbrHeader vbri;
    vbri.kind = Kind::Vbri;
    // The byte count sits 10 bytes into the VBRI header and the frame count 14 bytes in.
    vbri.bytes = bigEndianAt(frame, kVbriAt + 10);
    vbri.frames = bigEndianAt(frame, kVbriAt + 14);
    return vbri;
}

} // namespace platform
