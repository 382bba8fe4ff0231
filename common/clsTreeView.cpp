/*
 * Works on tree views: collapsing every node, saving and restoring the selected node key under the
 * control's profile section, and clearing. Failures become the current error and are reported
 * under the method's name. TVWCollapseAll swallows them instead, and GetTVWProfile reports only
 * when bMsg is set.
 */
#include "common/clsTreeView.h"

#include "common/ControlClear.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsProfile.h"
#include "common/modControlProfile.h"
#include "platform/core/CurrentError.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/TreeViewControl.h"

using namespace Qt::StringLiterals;
using platform::Node;
using platform::NodeCollection;
using platform::TreeViewControl;

namespace {

const QString kSource = u"Common"_s;

TreeViewControl& need(TreeViewControl* tvw)
{
    if (!tvw)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *tvw;
}

void reportFailure(const QString& procedure)
{
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    clsMessage().MsgSysError(procedure);
}

} // namespace

void clsTreeView::TVWCollapseAll(TreeViewControl* tvw) const
{
    // The hourglass is turned off after the try, so it clears even when the loop fails.
    clsMouse().HourGlassOn(platform::kTrue);
    try {
        NodeCollection& nodes = need(tvw).Nodes();
        // Walks the nodes from the last index down to 1.
        for (std::int32_t index = nodes.Count(); index >= 1; --index) {
            Node* node = nodes.Item(index);
            if (node->Expanded())
                node->setExpanded(false);
        }
    } catch (...) {
    }
    clsMouse().HourGlassOff();
}

QString clsTreeView::GetTVWProfile(TreeViewControl* tvw, Flag bMsg) const
{
    try {
        const QString section = modControlProfile::ProfileSection(&need(tvw));
        const clsProfile profile;
        // Restoring needs a nonzero leading number in NodeSave and a nonempty NodeKey. The key is
        // returned whether or not it was restored.
        const bool restore = platform::leadingNumber(profile.GetINIString(QString(), section, u"NodeSave"_s)) != 0;
        const QString key = profile.GetINIString(QString(), section, u"NodeKey"_s);
        if (!key.isEmpty() && restore) {
            Node* node = tvw->Nodes().Item(key);
            node->EnsureVisible();
            node->setSelected(true);
        }
        return key;
    } catch (...) {
        if (platform::isSet(bMsg))
            reportFailure(u"GetTVWProfile"_s);
        // On failure the caller gets an empty key.
        return {};
    }
}

void clsTreeView::SetTVWProfile(TreeViewControl* tvw) const
{
    try {
        const QString section = modControlProfile::ProfileSection(&need(tvw));
        const Node* selected = tvw->SelectedItem();
        const QString key = selected ? selected->Key() : QString();
        // With nothing selected, the saved key is left as it was rather than cleared.
        if (!key.isEmpty())
            clsProfile().SetINIString(QString(), section, u"NodeKey"_s, key);
    } catch (...) {
        reportFailure(u"SetTVWProfile"_s);
    }
}

void clsTreeView::TVWClear(TreeViewControl* tvw, Flag bHourglass, Flag bLockUpdate) const
{
    // clearControl reaches the node collection through this accessor.
    const auto nodesOf = [](TreeViewControl& control) -> NodeCollection& { return control.Nodes(); };
    try {
        clearControl(tvw, nodesOf, bHourglass, bLockUpdate, kSource);
    } catch (...) {
        reportFailure(u"TVWClear"_s);
    }
}
