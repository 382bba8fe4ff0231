#pragma once

#include <QString>

#include <array>

// What the multiple tag tool's pages hold for its operations: the window copies its controls
// into this record, so the operations run, and are tested, without it.
struct MultiTagOptions {
    // "Set Tags (1)": the expected file-name format and its choices.
    QString tagFormat;
    bool tagAutoCap = false;
    bool tagAutoCapUpper = false;
    // Asks before each tag edit; also keeps the progress window away from every operation.
    bool tagConfirm = false;
    // Title, artist, album taken from the name (index 0 to 2) rather than from the static boxes.
    std::array<bool, 3> setTag{};
    bool noThe = false;
    QString artist;
    QString album;
    QString year;
    QString genre;
    QString comment;

    // "Set Tags (2)".
    bool setArtistToFolder = false;
    bool setAlbumToFolder = false;

    // " Rename Files (1)": the choices every renaming operation shares.
    QString fileFormatSepChar;
    QString fileFormatRepChar;
    bool fileConfirm = false;
    bool fileAutoCap = false;
    bool fileAutoCapUpper = false;
    bool fileRetainTrackNo = false;

    // " Rename Files (2)".
    QString removeText;
    QString replaceText;
    bool removeTextIgnoreCase = false;
};
