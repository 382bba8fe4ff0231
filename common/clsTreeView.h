#pragma once

#include "platform/core/Flags.h"

#include <QString>

namespace platform {
class TreeViewControl;
}

// Helpers over the forms' tree views: collapsing every node, the tree profile (the node
// selected when the tree was saved, kept in the settings file) and emptying a tree.
class clsTreeView {
public:
    using Flag = platform::Flag;
    using TreeViewControl = platform::TreeViewControl;

    void TVWCollapseAll(TreeViewControl* tvw) const;
    // Selects the saved node when the profile asks for it; gives back the saved node key.
    QString GetTVWProfile(TreeViewControl* tvw, Flag bMsg) const;
    void SetTVWProfile(TreeViewControl* tvw) const;
    void TVWClear(TreeViewControl* tvw, Flag bHourglass, Flag bLockUpdate) const;
};
