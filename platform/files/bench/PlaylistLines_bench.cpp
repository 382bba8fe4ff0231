// How long playlistLines takes to read a list of 100,000 and of 400,000 lines, of ASCII paths,
// of Cyrillic ones, of paths ended by CR alone, and in UTF-16: as the playlist window reads a
// list, whole, and as the player reads one it may be asked to stop reading, with a stop never
// asked for. The lines are those of a collection's folders, an entry of a list a line.

#include "platform/files/PlaylistLines.h"

#include <QString>
#include <QStringEncoder>

#include <benchmark/benchmark.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Ascii, Cyrillic, CrAlone, Utf16 };

QByteArray listOf(Kind kind, int lines)
{
    const QString latin = u"/music/Performer/Album/%1 - Track.mp3"_s;
    const QString cyrillic = u"/музыка/Исполнитель/Альбом/%1 - Трек.mp3"_s;
    QString text;
    for (int n = 0; n < lines; ++n) {
        switch (kind) {
        case Kind::Ascii:
            text += latin.arg(n % 100, 2, 10, QChar(u'0')) + u"\r\n"_s;
            break;
        case Kind::CrAlone:
            text += latin.arg(n % 100, 2, 10, QChar(u'0')) + u'\r';
            break;
        case Kind::Cyrillic:
        case Kind::Utf16:
            text += cyrillic.arg(n % 100, 2, 10, QChar(u'0')) + u"\r\n"_s;
            break;
        }
    }
    if (kind == Kind::Utf16)
        return QStringEncoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom).encode(text);
    return text.toUtf8();
}

const QByteArray& list(Kind kind, int lines)
{
    static std::array<std::array<QByteArray, 2>, 4> made;
    QByteArray& bytes = made[int(kind)][lines > 100'000 ? 1 : 0];
    if (bytes.isEmpty())
        bytes = listOf(kind, lines);
    return bytes;
}

void read(benchmark::State& state, Kind kind, bool stoppable)
{
    const int lines = int(state.range(0));
    const QByteArray& bytes = list(kind, lines);
    const auto never = [] { return false; };
    for (auto _ : state) {
        const QStringList read = stoppable ? platform::playlistLines(bytes, nullptr, never)
                                           : platform::playlistLines(bytes);
        if (read.size() != lines)
            state.SkipWithError("the list was not read whole");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK_CAPTURE(read, whole_ascii, Kind::Ascii, false)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, whole_cyrillic, Kind::Cyrillic, false)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, whole_cr_alone, Kind::CrAlone, false)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, whole_utf16, Kind::Utf16, false)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, stoppable_ascii, Kind::Ascii, true)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, stoppable_cyrillic, Kind::Cyrillic, true)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, stoppable_cr_alone, Kind::CrAlone, true)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, stoppable_utf16, Kind::Utf16, true)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
