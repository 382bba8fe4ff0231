/*
 * Rebuilds the catalogue tree control from the path list in the tree file. It clears the tree,
 * reads the browse options, lays out the nodes, adds each under its parent key in layout order,
 * and expands the root "rt". A window-update lock and the hourglass cover the fill. Repeated keys
 * from the layout become one duplicate-key report. Any raised error is stored as the current error
 * and reported under this fill's name.
 */
#include "app/library/CatalogueTree.h"

#include "app/library/CatalogueTreeLayout.h"
#include "app/library/PathListFile.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/modOptions.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsTreeView.h"
#include "platform/core/CurrentError.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/WindowUpdateLock.h"

using namespace Qt::StringLiterals;

namespace modMP3Browser {

namespace {

const QString kSource = u"Jubilox"_s;

CatalogueTreeOptions readOptions()
{
    const QString section = u"frmMP3Browser|tvwMP3Browser"_s;
    // Each option is the on or off state of a short key in the tvwMP3Browser section of the
    // options.
    const auto on = [&](const char16_t* key) { return modOptions::IsOptionOn(section, QString::fromUtf16(key)); };
    CatalogueTreeOptions options;
    options.browseArtists = on(u"ar");
    options.browseAlbums = on(u"al");
    options.browseGenres = on(u"ge");
    options.browseCompilations = on(u"co");
    options.browseAllTracks = on(u"zz");
    options.hideAtoZ = on(u"az1");
    options.hideEmptyAtoZ = on(u"az2");
    options.hideArtistAlbums = on(u"ar1");
    options.hideGenreArtists = on(u"ge1");
    options.hideCompilationArtists = on(u"co1");
    return options;
}

platform::TreeViewControl& need(platform::TreeViewControl* tvw)
{
    if (!tvw)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *tvw;
}

// One report for the whole fill, naming the first key; the report takes back the busy level
// the fill holds.
void reportRepeatedKeys(const QStringList& keys)
{
    // Only the first repeated key is named: keys {"a", "b"} give the standard duplicate-key text
    // followed by ": a".
    const platform::ErrorInfo error{platform::kErrDuplicateKey,
                                    platform::standardErrorDescription(platform::kErrDuplicateKey) + u": "_s
                                        + keys.first(),
                                    kSource};
    clsMessage().MsgSysError(u"FillTreeViewMP3"_s, &error);
}

} // namespace

void FillTreeViewMP3(platform::TreeViewControl* tvwMP3Browser)
{
    const clsMouse mouse;
    // Only a lock this fill took is released: another window's lock stays its owner's.
    bool locked = false;
    try {
        clsTreeView().TVWClear(tvwMP3Browser, platform::kTrue, platform::kFalse);
        mouse.HourGlassOn(platform::kTrue);
        // A null control raises kErrObjectNotSet here, which the catch below reports like any
        // other failure.
        platform::TreeViewControl& tree = need(tvwMP3Browser);
        // lockWindowUpdate reports whether it took the lock; when it did not, nothing is released
        // later.
        locked = platform::lockWindowUpdate(tree.hWnd());
        const CatalogueTreeOptions options = readOptions();
        const CatalogueTreeLayout layout = LayOutCatalogueTree(readPathList(modWorkFiles::cTreeViewFile), options);
        platform::NodeCollection& nodes = tree.Nodes();
        for (const TreeNodeEntry& node : layout.nodes)
            nodes.Add(node.parentKey, platform::tvwChild, node.key, node.text, node.image, node.selectedImage);
        nodes.Item(u"rt"_s)->setExpanded(true);
        // The lock is let go before either ending, so the report never appears over a frozen
        // window.
        if (locked)
            platform::lockWindowUpdate(0);
        if (layout.repeatedKeys.isEmpty())
            mouse.HourGlassOff();
        else
            reportRepeatedKeys(layout.repeatedKeys);
    } catch (...) {
        if (locked)
            platform::lockWindowUpdate(0);
        // Stores the exception as the current error under kSource, which the argument-less
        // MsgSysError below then reports.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        // The report takes back the busy level this fill holds.
        clsMessage().MsgSysError(u"FillTreeViewMP3"_s);
    }
}

} // namespace modMP3Browser
