#include "app/library/modGeneral.h"

#include "app/library/LibraryRules.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "common/clsDateTime.h"
#include "common/clsListView.h"
#include "common/clsMouse.h"
#include "dialogs/pellmar/clsPellmar.h"
#include "ledra/clsLedraSQL.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>

using namespace Qt::StringLiterals;
using platform::kTrue;
using platform::ListViewControl;

namespace modGeneral {

namespace {

const QString kSource = u"Jubilox"_s;
const QString kFileTypes = u"FileTypes"_s;

template <typename T>
T* required(T* object)
{
    if (!object)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return object;
}

// Field cField of every record of the list of file types, joined by "|".
QString fileTypeFields(const QString& cField)
{
    QString settingsFile;
    return clsPellmar().GetPellmar(settingsFile, kFileTypes, u"|"_s, u"|"_s, u"|"_s, cField);
}

// The status bar "sbrStatusBar" of the window lvw sits on.
platform::PanelStatusBar* statusBarOf(ListViewControl* lvw)
{
    QWidget* form = required(platform::formOf(required(lvw)));
    for (QWidget* control : platform::formControls(form)) {
        if (control->objectName().compare(u"sbrStatusBar"_s, Qt::CaseInsensitive) == 0)
            return required(dynamic_cast<platform::PanelStatusBar*>(control));
    }
    platform::raiseError(platform::kErrObjectNotSet, kSource);
}

std::mt19937& randomGenerator()
{
    static std::mt19937 generator;
    return generator;
}

} // namespace

platform::Flag UseProgressBar(std::int32_t nCount)
{
    // A threshold typed too large is held to 16 bits: an overflow here would end the batch
    // before its first item.
    return platform::toFlag(LibraryRules::ReachesProgressThreshold(
        nCount, modOptions::GetOptionInt16(u"MP3Browser"_s, u"ProgressBarThreshold"_s)));
}

QString FormatFileMaskList(const QString& cList)
{
    QString masks = cList;
    masks.remove(u"*."_s);
    masks.remove(u'.');
    masks.prepend(u'|');
    masks.replace(u"|"_s, u"|*."_s);
    return masks.mid(1);
}

QString GetFileTypeMask(const QString& cFileType)
{
    const QString extensions = fileTypeFields(u"1"_s);
    if (extensions.trimmed().isEmpty())
        return {};
    const QString masks = FormatFileMaskList(extensions);
    if (cFileType.isEmpty())
        return masks;
    return LibraryRules::MasksOfType(masks, fileTypeFields(u"2"_s), cFileType);
}

void ShowTotalTracks()
{
    // The rows whose Playlist is No, found as all rows less those on either side of No: SQLite
    // counts a whole table from its pages, and finds the few playlists' entries in the Playlist
    // index, where asking for No would step through every track's entry.
    static const QString kMusicFiles =
        u"SELECT (SELECT COUNT(*) FROM MP3Files) - (SELECT COUNT(*) FROM MP3Files WHERE PlayList < 0) "
        "- (SELECT COUNT(*) FROM MP3Files WHERE PlayList > 0)"_s;
    // Shown again after every fill of a track list: counted again only once the catalogue has
    // changed.
    static std::optional<std::pair<std::uint64_t, std::int32_t>> counted;
    const std::uint64_t content = modMain::dbCatalogue.contentVersion();
    if (!counted || counted->first != content)
        counted.emplace(content, clsLedraSQL().LookUpSQL(modMain::dbCatalogue, kMusicFiles).toInt());
    const std::int32_t tracks = counted->second;
    required(modMain::frmMDIMain.data())
        ->sbrStatusBar->panel(u"TotalTracks"_s)
        ->setText(u"Total: "_s + QString::number(tracks) + u" tracks"_s);
}

void ShowTrackTime(ListViewControl* lvw)
{
    const clsMouse mouse;
    mouse.HourGlassOn(kTrue);
    try {
        platform::PanelStatusBar* bar = statusBarOf(lvw);
        const std::int32_t rows = lvw->ListItems().Count();
        bar->panel(u"Count"_s)->setText(QString::number(rows) + u" tracks"_s);
        ShowTotalTracks();
        std::int64_t seconds = 0;
        for (std::int32_t row = 1; row <= rows; ++row)
            seconds += LibraryRules::PlayLengthSeconds(
                lvw->ListItems().Item(row)->SubItems(TrackListColumns::kPlayLength - 1));
        bar->panel(u"TrackTime"_s)
            ->setText(u"Total Time: "_s + clsDateTime().ConvertSecToHMS(static_cast<double>(seconds), kTrue)
                      + u"  "_s);
    } catch (...) {
    }
    mouse.HourGlassOff();
}

void AutoSizeLVWColumns(ListViewControl* lvw)
{
    if (required(lvw)->ListItems().Count() == 0
        || !modOptions::IsOptionOn(u"frmMP3Browser|lvwMP3Browser"_s, u"AutoSizeCols"_s))
        return;
    const clsListView lists;
    // Sizing a column gives it a width, so only a shown one is sized: a hidden one would show.
    for (std::int16_t column = 1; column <= lvw->ColumnHeaders().Count(); ++column) {
        if (TrackListColumns::IsShown(column))
            lists.AutoSizeColumnHeader(lvw->hWnd(), column, column, kTrue);
    }
}

void ShuffleListView()
{
    ListViewControl* lvw = modListView::GetActiveLVW();
    if (!lvw)
        return;
    const clsMouse mouse;
    mouse.HourGlassOn(kTrue);
    try {
        const std::int32_t rows = lvw->ListItems().Count();
        for (std::int32_t row = 1; row <= rows; ++row)
            lvw->ListItems().Item(row)->setSubItems(TrackListColumns::kRandom - 1,
                                                    GetRandomKey(platform::toFlag(row == 1)));
        lvw->setSortKey(TrackListColumns::kRandom - 1);
        lvw->setSorted(true);
    } catch (...) {
    }
    mouse.HourGlassOff();
}

QString GetRandomKey(platform::Flag bRandomize)
{
    std::mt19937& generator = randomGenerator();
    if (platform::isSet(bRandomize))
        generator.seed(static_cast<std::mt19937::result_type>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::int32_t> keys(1, 2147480000);
    return QString::number(keys(generator)).rightJustified(10, u'0');
}

} // namespace modGeneral
