#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// How the windows of this user's programs are found and talked to.
//
// Registering. A program that offers a window to others listens on a local socket
// "<handle>.socket" in the window folder (WindowFolder.h), then writes the window's
// description "<handle>.window" beside it. The handle is a 32-bit number from kFirstHandle up,
// chosen at random, so that it never meets a handle the program gives its own windows. The
// window is found through the descriptions alone, never by asking it, so a window whose program
// is busy or hung is still found and titled; a description whose socket nobody listens on any
// more (its program ended without taking it away) counts as no window. A window takes its
// description away first, then its socket.
//
// Description: the four bytes "JXW1", then the class name and the title, each as a 32-bit
// byte count and that many bytes of UTF-8; kMaxDescriptionBytes at most in all. A new title is
// written to a new file that is renamed over the old one, so that a reader sees either.
//
// Messages. A sender connects to the window's socket and keeps that connection for all its
// messages to the window, so that they arrive in the order they were made. Each end checks that
// the other runs as the same user and closes a connection from anyone else at once. Every
// message is one frame, its integers little-endian:
//
//   u32 size     the bytes that follow: kFrameHeadBytes and the data
//   u8  kind     1 post (never answered), 2 send (answered), 3 answer
//   u32 serial   send: a number the sender gives no other send; answer: the serial of the send it
//                answers; post: 0
//   u32 message  the message number
//   i32 wParam
//   i32 lParam   answer: the value answered
//   data         kMaxDataBytes at most: the bytes of a copy-data message or a window placement,
//                empty for the others
//
// A window answers a send with one answer, or with none at all; the sender waits no longer than
// its time-out, which every send has, and skips an answer that comes after it gave up. A window
// that goes away closes its connections, so a sender waiting for it fails at once. A frame that
// breaks these rules ends its connection.
namespace platform {

inline constexpr std::int32_t kFirstHandle = 0x40000000;
inline constexpr qsizetype kMaxDescriptionBytes = 256 * 1024;
inline constexpr qsizetype kFrameHeadBytes = 17;
inline constexpr qsizetype kMaxDataBytes = 64 * 1024;

// Messages whose meaning the layer fixes, with the numbers of their Windows counterparts.
namespace WindowMessageNumber {
// Posted: the window is asked to close; its program may refuse.
inline constexpr std::uint32_t kClose = 0x0010;
// Sent: wParam a show command (WindowCommands.h); the answer 1 when the window was visible
// before, else 0.
inline constexpr std::uint32_t kShow = 0x0018;
// Posted: data a window placement.
inline constexpr std::uint32_t kPlacement = 0x0046;
// Sent: lParam the copy-data number, data the bytes.
inline constexpr std::uint32_t kCopyData = 0x004A;
} // namespace WindowMessageNumber

// A message as the window receives it.
struct WindowMessage {
    bool sent = false; // else posted
    std::uint32_t message = 0;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
    QByteArray data;

    bool operator==(const WindowMessage&) const = default;
};

enum class FrameKind : std::uint8_t { Post = 1, Send = 2, Answer = 3 };

struct Frame {
    FrameKind kind = FrameKind::Post;
    std::uint32_t serial = 0;
    std::uint32_t message = 0;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
    QByteArray data;
};

// Empty when the data is too long for a frame.
QByteArray encodeFrame(const Frame& frame);

enum class FrameTake { NeedMore, Taken, Broken };
// Takes the first frame off the front of what arrived. Broken: the bytes break the rules
// (a size out of bounds, an unknown kind), and nothing after them can be trusted.
FrameTake takeFrame(QByteArray& received, Frame& frame);

struct WindowDescription {
    QString className;
    QString title;
};

QByteArray encodeDescription(const WindowDescription& description);
std::optional<WindowDescription> decodeDescription(QByteArrayView bytes);

// Where a window is to go and how, in the terms of SetWindowPos: the window to go behind
// (kTopmost: above all others), its place and size in screen pixels, and the flags.
struct WindowPlacement {
    static constexpr std::int32_t kTopmost = -1;
    static constexpr std::uint32_t kNoSize = 0x0001;
    static constexpr std::uint32_t kNoMove = 0x0002;
    static constexpr std::uint32_t kNoActivate = 0x0010;

    std::int32_t insertAfter = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t flags = 0;

    bool operator==(const WindowPlacement&) const = default;
};

QByteArray encodePlacement(const WindowPlacement& placement);
std::optional<WindowPlacement> decodePlacement(QByteArrayView bytes);

} // namespace platform
