#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>

namespace platform {

// A resource library: a Qt binary resource file (.rcc) holding a string table and bitmaps.
// Inside it, the string table is "strings.tsv" (UTF-8, one "<id><TAB><text>" per line, the
// text running to the end of the line) and bitmap <id> is "bitmaps/<id>" in any image
// format Qt reads. The library stays mapped in until unload() or destruction, and every
// load gets a map root of its own, so that two loads of one file never share a mapping.
class ResourceLibrary {
public:
    // A string read from a library keeps at most this many characters.
    static constexpr int kMaxStringLength = 255;

    ResourceLibrary() = default;
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    // The file a library name stands for: a name ending in ".dll" stands for the same name
    // ending in ".rcc", and a relative name lies in the program folder, with the files the program
    // ships.
    static QString filePath(const QString& libraryName);

    // Maps the library in (releasing any library loaded before); false when the file is
    // missing or is not a resource library.
    bool load(const QString& libraryName);
    void unload();
    bool isLoaded() const { return !mapRoot_.isEmpty(); }

    // String id of the table; empty when the table lacks it or nothing is loaded.
    QString string(std::int32_t id) const;
    // Bitmap id; a null image when the library lacks it or nothing is loaded.
    QImage bitmap(std::int32_t id) const;

private:
    void readStringTable();

    QString fileName_;
    QString mapRoot_;
    QHash<std::int32_t, QString> strings_;
};

} // namespace platform
