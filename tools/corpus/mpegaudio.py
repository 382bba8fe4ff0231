"""MPEG audio Layer III streams of silent frames, and the small base files made of them.

A frame here is a valid Layer III frame whose side information is all zero: no main data, so a
decoder plays it as silence. Frame sizes follow the bit rate with the padding slot spread as an
encoder spreads it, so a stream's byte count matches its nominal rate. What a reader should
find in each base file (bit rate, sample rate, length) is known from how it was built.
"""

from dataclasses import dataclass, field
import random
import struct

KBPS = {  # Layer III bit rates by index: MPEG-1, then MPEG-2 and 2.5
    "1": (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320),
    "2": (0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160),
}
KBPS["2.5"] = KBPS["2"]
VERSION_BITS = {"1": 3, "2": 2, "2.5": 0}
RATES = {"1": (44100, 48000, 32000), "2": (22050, 24000, 16000), "2.5": (11025, 12000, 8000)}
TOC_ENTRIES = 100


def half_up(numerator, denominator):
    """numerator / denominator to the nearest whole number, halves up (as the readers round)."""
    return (2 * numerator + denominator) // (2 * denominator)


@dataclass(frozen=True)
class Stream:
    mpeg: str       # "1", "2" or "2.5"
    rate: int       # Hz
    channels: int   # 1 or 2

    @property
    def samples_per_frame(self):
        return 1152 if self.mpeg == "1" else 576

    @property
    def side_info(self):
        if self.mpeg == "1":
            return 17 if self.channels == 1 else 32
        return 9 if self.channels == 1 else 17

    def slot_bytes(self, kbps):
        """A frame's size without padding, and what is left over in units of 1/rate byte."""
        coefficient = self.samples_per_frame // 8
        return divmod(coefficient * kbps * 1000, self.rate)

    def header(self, kbps, padding):
        mode = 3 if self.channels == 1 else 1   # single channel, or joint stereo
        word = (0xFFE00000 | VERSION_BITS[self.mpeg] << 19 | 1 << 17 | 1 << 16
                | KBPS[self.mpeg].index(kbps) << 12 | RATES[self.mpeg].index(self.rate) << 10
                | padding << 9 | mode << 6 | 1 << 2)
        return struct.pack(">I", word)

    def frames(self, rates):
        """Silent frames at the given bit rates, padded where the rate's remainder adds up."""
        out, rest = [], 0
        for kbps in rates:
            size, extra = self.slot_bytes(kbps)
            rest += extra
            padding = 0
            if rest >= self.rate:
                rest -= self.rate
                padding = 1
            out.append(self.header(kbps, padding) + bytes(size + padding - 4))
        return out

    def header_frame(self, marker, audio_frames, kbps=None):
        """A Xing or Info frame counting `audio_frames`, with the byte count and a seek table.

        A constant stream's header frame has the stream's rate, so that every frame has the
        same; a variable stream's is the smallest that holds the fields."""
        fields_size = 4 + 4 + 4 + 4 + TOC_ENTRIES
        if kbps is None:
            kbps = next(k for k in KBPS[self.mpeg][1:] if self.slot_bytes(k)[0] >= 4 + self.side_info + fields_size)
        size = self.slot_bytes(kbps)[0]
        total = size + sum(len(f) for f in audio_frames)
        toc, at, passed = bytearray(), size, 0
        for i in range(TOC_ENTRIES):
            target = i * len(audio_frames) // TOC_ENTRIES
            while passed < target:
                at += len(audio_frames[passed])
                passed += 1
            toc.append(min(255, at * 256 // total))
        body = (marker.encode() + struct.pack(">III", 0x7, len(audio_frames), total) + bytes(toc))
        frame = self.header(kbps, 0) + bytes(self.side_info) + body
        return frame + bytes(size - len(frame))


def id3v23_tag():
    """An ID3v2.3 tag that names only the tool that wrote the file, then some padding."""
    def frame(fid, data):
        return fid.encode() + struct.pack(">I", len(data)) + b"\0\0" + data
    body = (frame("TSSE", b"\0jubilox make-base")
            + frame("TENC", b"\0jubilox")
            + frame("TXXX", b"\0Source\0generated base file")
            + bytes(1024))
    size = len(body)
    syncsafe = bytes((size >> shift) & 0x7F for shift in (21, 14, 7, 0))
    return b"ID3\x03\x00\x00" + syncsafe + body


def varying_rates(count, seed):
    """Frame bit rates of a variable stream: mostly low, with louder stretches."""
    rng = random.Random(seed)
    rates, loud = [], 0
    for _ in range(count):
        if loud == 0 and rng.random() < 0.12:
            loud = rng.randint(2, 5)
        if loud:
            loud -= 1
            rates.append(rng.choice((112, 128, 160)))
        else:
            rates.append(rng.choice((56, 64, 64, 80)))
    return rates


@dataclass(frozen=True)
class Base:
    name: str
    stream: Stream
    rates: tuple           # bit rate of every audio frame
    marker: str = "-"      # "Xing", "Info" or "-" (no header frame)
    with_id3v2: bool = False
    data: bytes = field(default=b"", repr=False, compare=False)
    values: dict = field(default=None, repr=False, compare=False)


def _cbr(kbps, count):
    return (kbps,) * count


BASE_KINDS = [
    ("cbr128-44k.mp3", Stream("1", 44100, 2), _cbr(128, 59), "Info", False),
    ("cbr128-44k-id3v23.mp3", Stream("1", 44100, 2), _cbr(128, 59), "Info", True),
    ("cbr320-48k.mp3", Stream("1", 48000, 2), _cbr(320, 35), "Info", False),
    ("cbr192-44k-nolametag.mp3", Stream("1", 44100, 2), _cbr(192, 47), "-", False),
    ("vbr-v2-44k.mp3", Stream("1", 44100, 2), tuple(varying_rates(78, 2)), "Xing", False),
    ("vbr-v2-44k-id3v23.mp3", Stream("1", 44100, 2), tuple(varying_rates(78, 2)), "Xing", True),
    ("mono-22k-64.mp3", Stream("2", 22050, 1), _cbr(64, 79), "Info", False),
    ("mono-8k-8.mp3", Stream("2.5", 8000, 1), _cbr(8, 30), "-", False),
]

TABLE_COLUMNS = ["file", "bytes", "mpeg", "channels", "samplerate", "bitrate", "vbr", "frames",
                 "length_ms", "xing", "id3v2_size", "audio_offset"]


def make_base(name, stream, rates, marker, with_id3v2):
    """The file's bytes and what a reader should find in it."""
    audio = stream.frames(rates)
    variable = len(set(rates)) > 1
    head = [stream.header_frame(marker, audio, None if variable else rates[0])] if marker != "-" else []
    tag = id3v23_tag() if with_id3v2 else b""
    data = tag + b"".join(head + audio)
    audio_bytes = sum(len(f) for f in audio)
    count = len(audio)
    length_ms = half_up(count * stream.samples_per_frame * 1000, stream.rate)
    kbps = (half_up(audio_bytes * 8 * stream.rate, count * stream.samples_per_frame * 1000)
            if variable else rates[0])
    if marker == "-" and half_up(audio_bytes * 8, kbps) != length_ms:
        # A reader of a stream without a header frame takes its length from the bytes.
        raise ValueError("%s: %d bytes do not give %d ms at %d kbit/s" % (name, audio_bytes, length_ms, kbps))
    values = {
        "file": name, "bytes": len(data), "mpeg": stream.mpeg, "channels": stream.channels,
        "samplerate": stream.rate, "bitrate": kbps, "vbr": int(variable), "frames": count,
        "length_ms": length_ms, "xing": marker, "id3v2_size": len(tag), "audio_offset": len(tag),
    }
    return Base(name, stream, tuple(rates), marker, with_id3v2, data, values)


def base_files():
    """Every base file, in a fixed order."""
    return [make_base(*kind) for kind in BASE_KINDS]


def table(bases):
    """The TSV of what a reader should find in each base file."""
    lines = ["\t".join(TABLE_COLUMNS)]
    lines += ["\t".join(str(b.values[c]) for c in TABLE_COLUMNS) for b in bases]
    return "\n".join(lines) + "\n"
