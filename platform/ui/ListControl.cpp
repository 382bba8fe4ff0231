/*
 * Drives a QListWidget or a QComboBox through one set of calls. The constructor casts the widget
 * to both types, and each method then branches on the pointer that is set. Counting, editing and
 * selecting map to the matching Qt calls, while tab stops and horizontal scrolling act on a list
 * box only.
 */
#include "platform/ui/ListControl.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/TabStopDelegate.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <optional>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"ListControl"_s;
} // namespace

ListControl::ListControl(QWidget* control)
{
    if (!control)
        raiseError(kErrObjectNotSet, kSource);
    list_ = qobject_cast<QListWidget*>(control);
    combo_ = qobject_cast<QComboBox*>(control);
    // A widget cannot be both kinds, so for a supported control one pointer is set and the other
    // stays null, which every method relies on.
    if (!list_ && !combo_)
        raiseError(kErrNoSuchMember, kSource);
}

int ListControl::count() const { return list_ ? list_->count() : combo_->count(); }

QString ListControl::text(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return list_ ? list_->item(index)->text() : combo_->itemText(index);
}

void ListControl::add(const QString& text)
{
    if (list_)
        list_->addItem(text);
    else
        combo_->addItem(text);
}

void ListControl::remove(int index)
{
    if (list_)
        delete list_->takeItem(index);
    else
        combo_->removeItem(index);
}

void ListControl::clear()
{
    if (list_)
        list_->clear();
    else
        combo_->clear();
}

void ListControl::select(int index, bool notify)
{
    QWidget* control = list_ ? static_cast<QWidget*>(list_) : combo_;
    // The blocker lives until the method returns, so when notify is false the current-change
    // signals stay silent for exactly the change below.
    std::optional<QSignalBlocker> quiet;
    if (!notify)
        quiet.emplace(control);
    if (index < 0 || index >= count())
        index = -1;
    if (list_)
        list_->setCurrentRow(index);
    else
        combo_->setCurrentIndex(index);
}

void ListControl::scrollToWidestEntry()
{
    if (!list_)
        return;
    list_->setWrapping(false);
    list_->setWordWrap(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListControl::setTabStops(const QList<int>& quarters)
{
    if (!list_)
        return;
    // The delegate is made once, with the list as its parent, and reused by later calls.
    auto* delegate = qobject_cast<TabStopDelegate*>(list_->itemDelegate());
    if (!delegate) {
        delegate = new TabStopDelegate(list_);
        list_->setItemDelegate(delegate);
    }
    delegate->setTabStops(quarters);
    // Relays and repaints the list so that rows already shown take the new stops.
    list_->doItemsLayout();
    list_->viewport()->update();
}

QList<int> ListControl::tabStops() const
{
    if (!list_)
        return {};
    const auto* delegate = qobject_cast<const TabStopDelegate*>(list_->itemDelegate());
    return delegate ? delegate->tabStops() : QList<int>{};
}

} // namespace platform
