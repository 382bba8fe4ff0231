#pragma once

namespace platform {
class TreeViewControl;
}

namespace modMP3Browser {

// Rebuilds a browser's catalogue tree from the node file alone, shaped by the browser options
// of the settings file, and expands its root; the database is never read. The tree's drawing
// is held back until it is complete. A node whose key the tree holds already is left out, and
// one report for the whole fill names the first. A failure (no node file yet, a line whose
// parent the tree does not hold) is reported and keeps the nodes added before it.
void FillTreeViewMP3(platform::TreeViewControl* tvwMP3Browser);

} // namespace modMP3Browser
