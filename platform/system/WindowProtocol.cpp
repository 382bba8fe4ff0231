/*
 * Turns frames, window descriptions and placements into little-endian bytes and back. The encoders
 * append fixed fields through appendU32. The decoders read through Reader, whose failure is
 * sticky, so they can read every field and check ok once at the end. takeFrame is handed the
 * connection's growing receive buffer and removes a frame from its front only when all of it has
 * arrived.
 */
#include "platform/system/WindowProtocol.h"

#include <QtEndian>

namespace platform {

namespace {

constexpr QByteArrayView kDescriptionMark = "JXW1";
// Five int32 fields and the u32 flags, four bytes each.
constexpr qsizetype kPlacementBytes = 6 * 4;

void appendU32(QByteArray& bytes, std::uint32_t value)
{
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, sizeof little);
}

// Reads the bytes front to back; every read past the end fails, and so does every read after it.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    std::uint32_t u32()
    {
        // A failed read returns 0 and leaves the position where it was; ok stays false from then
        // on.
        if (!fits(4))
            return 0;
        const auto value = qFromLittleEndian<std::uint32_t>(bytes_.data() + at_);
        at_ += 4;
        return value;
    }
    std::uint8_t u8()
    {
        if (!fits(1))
            return 0;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    QByteArrayView take(qsizetype count)
    {
        if (!fits(count))
            return {};
        const QByteArrayView taken = bytes_.sliced(at_, count);
        at_ += count;
        return taken;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    bool fits(qsizetype count)
    {
        // count >= 0 rejects a negative length, and comparing count with the bytes left, rather
        // than at_ + count with the size, keeps the sum from overflowing.
        ok_ = ok_ && count >= 0 && count <= bytes_.size() - at_;
        return ok_;
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

bool isFrameKind(std::uint8_t kind)
{
    return kind == static_cast<std::uint8_t>(FrameKind::Post) || kind == static_cast<std::uint8_t>(FrameKind::Send)
           || kind == static_cast<std::uint8_t>(FrameKind::Answer);
}

} // namespace

QByteArray encodeFrame(const Frame& frame)
{
    if (frame.data.size() > kMaxDataBytes)
        return {};
    QByteArray bytes;
    bytes.reserve(4 + kFrameHeadBytes + frame.data.size());
    // The size counts the head and the data but not itself: empty data gives 17, and 21 bytes in
    // all.
    appendU32(bytes, static_cast<std::uint32_t>(kFrameHeadBytes + frame.data.size()));
    bytes.append(static_cast<char>(frame.kind));
    appendU32(bytes, frame.serial);
    appendU32(bytes, frame.message);
    appendU32(bytes, static_cast<std::uint32_t>(frame.wParam));
    appendU32(bytes, static_cast<std::uint32_t>(frame.lParam));
    bytes.append(frame.data);
    return bytes;
}

FrameTake takeFrame(QByteArray& received, Frame& frame)
{
    if (received.size() < 4)
        return FrameTake::NeedMore;
    const std::uint32_t size = qFromLittleEndian<std::uint32_t>(received.constData());
    // The size is judged before anything waits for it, so a peer cannot make us hold more.
    if (size < kFrameHeadBytes || size > kFrameHeadBytes + kMaxDataBytes)
        return FrameTake::Broken;
    if (received.size() < 4 + qsizetype(size))
        return FrameTake::NeedMore;
    // Because size is at least kFrameHeadBytes, the five head reads cannot fail, and the data take
    // gets exactly the rest.
    Reader reader(QByteArrayView(received).sliced(4, size));
    const std::uint8_t kind = reader.u8();
    // The kind is checked before frame is written, so a Broken take leaves both frame and received
    // untouched.
    if (!isFrameKind(kind))
        return FrameTake::Broken;
    frame.kind = static_cast<FrameKind>(kind);
    frame.serial = reader.u32();
    frame.message = reader.u32();
    frame.wParam = static_cast<std::int32_t>(reader.u32());
    frame.lParam = static_cast<std::int32_t>(reader.u32());
    frame.data = reader.take(size - kFrameHeadBytes).toByteArray();
    // Only now is the frame removed, together with its 4-byte size prefix.
    received.remove(0, 4 + size);
    return FrameTake::Taken;
}

QByteArray encodeDescription(const WindowDescription& description)
{
    const QByteArray className = description.className.toUtf8();
    const QByteArray title = description.title.toUtf8();
    QByteArray bytes(kDescriptionMark.data(), kDescriptionMark.size());
    appendU32(bytes, static_cast<std::uint32_t>(className.size()));
    bytes.append(className);
    appendU32(bytes, static_cast<std::uint32_t>(title.size()));
    bytes.append(title);
    return bytes;
}

std::optional<WindowDescription> decodeDescription(QByteArrayView bytes)
{
    if (bytes.size() > kMaxDescriptionBytes)
        return std::nullopt;
    Reader reader(bytes);
    if (reader.take(kDescriptionMark.size()) != kDescriptionMark)
        return std::nullopt;
    // Each length is checked against the bytes that remain, so a count larger than the file fails
    // the reader instead of reading past it.
    const QByteArrayView className = reader.take(reader.u32());
    const QByteArrayView title = reader.take(reader.u32());
    // Trailing bytes after the title also reject the description.
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return WindowDescription{QString::fromUtf8(className), QString::fromUtf8(title)};
}

QByteArray encodePlacement(const WindowPlacement& placement)
{
    QByteArray bytes;
    const WindowPlacement& p = placement;
    for (const std::int32_t value : {p.insertAfter, p.x, p.y, p.width, p.height})
        appendU32(bytes, static_cast<std::uint32_t>(value));
    appendU32(bytes, placement.flags);
    return bytes;
}

std::optional<WindowPlacement> decodePlacement(QByteArrayView bytes)
{
    // With exactly 24 bytes the six reads below cannot fail, so ok is not checked.
    if (bytes.size() != kPlacementBytes)
        return std::nullopt;
    Reader reader(bytes);
    WindowPlacement p;
    for (std::int32_t* value : {&p.insertAfter, &p.x, &p.y, &p.width, &p.height})
        *value = static_cast<std::int32_t>(reader.u32());
    p.flags = reader.u32();
    return p;
}

} // namespace platform
