/*
 * Checks the library's tag writer against TagLib, a reader that shares none of its code. Each base
 * file named by the parameter is copied to the scratch folder, and TagLib reads it once to confirm
 * it has no ID3v1 tag and has audio. The file is then tagged with each row of kRounds in turn.
 * After every write TagLib must find the fields as they were passed, with title, artist and album
 * cut to 30 characters, and the same bitrate, sample rate, channels and length as before. No box
 * may be shown.
 */
#include "MP3TestFiles.h"

#include <taglib/id3v1tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// What a reader we did not write finds in a file.
struct TagLibView {
    // Set only when TagLib both returns a tag object and reports an ID3v1 tag in the file, so the
    // bare base file can be asserted to have none.
    bool hasId3v1 = false;
    QString title, artist, album, comment;
    unsigned int year = 0;
    unsigned int genre = 0;
    // These stay 0 when TagLib gives no audio properties, which the check that lengthMs is above 0
    // then catches.
    int bitrate = 0, sampleRate = 0, channels = 0, lengthMs = 0;

    static TagLibView of(const QString& path)
    {
        TagLibView view;
        // The path goes through encodeName because TagLib takes an 8-bit file name. The flags ask
        // it to read audio properties, in its accurate mode.
        TagLib::MPEG::File file(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Accurate);
        EXPECT_TRUE(file.isValid()) << path.toStdString();
        if (const TagLib::MPEG::Properties* audio = file.audioProperties()) {
            view.bitrate = audio->bitrate();
            view.sampleRate = audio->sampleRate();
            view.channels = audio->channels();
            view.lengthMs = audio->lengthInMilliseconds();
        }
        if (TagLib::ID3v1::Tag* tag = file.ID3v1Tag(); tag && file.hasID3v1Tag()) {
            // TagLib leaves the padding on a comment that fills all 30 bytes.
            const auto text = [](const TagLib::String& s) {
                QString value = QString::fromStdWString(s.toWString());
                // Trailing spaces are cut from every field, so "first" padded to 30 bytes comes
                // back as "first", while spaces inside a value stay.
                while (value.endsWith(u' '))
                    value.chop(1);
                return value;
            };
            view.hasId3v1 = true;
            view.title = text(tag->title());
            view.artist = text(tag->artist());
            view.album = text(tag->album());
            view.comment = text(tag->comment());
            // The year comes back as a number and is compared with v.year.toUInt(), so "85" must
            // read as 85, not as a four-digit year.
            view.year = tag->year();
            view.genre = tag->genreNumber();
        }
        return view;
    }
};

// One round of values in SetMP3Tag's order. genreNumber is the genre byte expected for the genre
// name under the shipped list that TagFiles::SetUp loads: Jazz 8, Synthpop 147, Blues 0.
struct Values {
    QString artist, track, album, year, genre, comment;
    unsigned int genreNumber;
};

// Growing and shrinking blocks, Latin-1 letters that both readers decode alike, names
// longer than the 30-byte fields.
const Values kRounds[] = {
    {u"Bj\u00f6rk & S\u00f8ren"_s, u"Ma\u00f1ana en el caf\u00e9"_s, u"F\u00fcr Elise"_s, u"1999"_s, u"Jazz"_s,
     u"first"_s, 8},
    {u"An artist whose name runs past thirty bytes"_s, u"A title that is also much longer than thirty"_s,
     u"An album of more than thirty characters"_s, u"2024"_s, u"Synthpop"_s, u"second, longer comment"_s, 147},
    {u"Bo"_s, u"T"_s, u"L"_s, u"85"_s, u"Blues"_s, u"c"_s, 0},
};

// Takes the scratch folder, presenter and loaded genre list from TagFiles. The parameter is the
// base file's name.
class CrossCheck : public TagFiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrossCheck, TagLibReadsOurTagsAndTheSameAudio)
{
    const QString path = write(audio(GetParam()));
    const TagLibView before = TagLibView::of(path);
    ASSERT_FALSE(before.hasId3v1);
    ASSERT_GT(before.lengthMs, 0);

    // All rounds write the same file, so each write starts from the tag the round before it left.
    for (const Values& v : kRounds) {
        ASSERT_EQ(tags.SetMP3Tag(path, v.artist, v.track, v.album, v.year, v.genre, v.comment), platform::kTrue);
        const TagLibView after = TagLibView::of(path);
        ASSERT_TRUE(after.hasId3v1);
        // A 30-byte field holds 30 of these Latin-1 characters. Round two's 44-character title
        // must therefore come back as its first 30.
        EXPECT_EQ(after.title, v.track.left(30));
        EXPECT_EQ(after.artist, v.artist.left(30));
        EXPECT_EQ(after.album, v.album.left(30));
        // The comment is compared whole because every comment in kRounds fits in 30 bytes.
        EXPECT_EQ(after.comment, v.comment);
        EXPECT_EQ(after.year, v.year.toUInt());
        EXPECT_EQ(after.genre, v.genreNumber);

        // Matching audio properties after each round show that the rewrite of the file's end left
        // the audio frames as they were.
        EXPECT_EQ(after.bitrate, before.bitrate);
        EXPECT_EQ(after.sampleRate, before.sampleRate);
        EXPECT_EQ(after.channels, before.channels);
        EXPECT_EQ(after.lengthMs, before.lengthMs);
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CrossCheck,
                         ::testing::Values("cbr128-44k.mp3", "vbr-v2-44k-id3v23.mp3", "mono-8k-8.mp3"),
                         [](const auto& testCase) {
                             // Test names may hold only letters, digits and underscores, so
                             // "cbr128-44k.mp3" becomes "cbr128_44k_mp3".
                             std::string name = testCase.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
