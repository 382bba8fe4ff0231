/*
 * Keeps the process-wide form registry in modForms::colForms(). Each form has a clsFormsData entry
 * holding its mode, keyed by the key that modForms derives from the form's window handle. LoadForm
 * adds entries, UnloadForm and UnloadForms unload forms and drop their entries, and the mode
 * members read or change an entry's mode. CheckFormColl reports entries whose window no longer
 * exists. Every lookup from a form goes through keyOf, so a form is found only while it still has
 * the handle it was registered under. Several members catch errors and report them through
 * clsMessage instead of passing them on.
 */
#include "common/clsForms.h"

#include "common/clsAPIWindow.h"
#include "common/clsMessage.h"
#include "common/modForms.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/FormLifetime.h"
#include "platform/ui/FormsCollection.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/RuntimeError.h"
#include "platform/system/WindowCommands.h"
#include "platform/ui/WindowHandle.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString keyOf(QWidget* frm) { return modForms::keyForHandle(platform::windowHandle(frm)); }

QString nameOf(const QWidget* frm) { return frm ? frm->objectName() : QString(); }

// Walks take the keys first: a box or an unload handler may change the store on the way.
QStringList registeredKeys()
{
    // Copying the keys first means that removals during a walk never disturb the iteration of the
    // store itself.
    QStringList keys;
    for (const auto& [key, entry] : modForms::colForms())
        keys.append(key);
    return keys;
}

} // namespace

void clsForms::LoadForm(QWidget* frm, std::int16_t nState, Flag /*lDoLoad*/) const
{
    try {
        // Runs first, so stale entries are reported before this form is looked up.
        CheckFormColl();
        // A nonzero mode means the form is already registered. It is shown and raised, and no
        // second entry is added.
        if (GetFormMode(frm) != 0) {
            clsAPIWindow().ShowWindow(platform::windowHandle(frm), platform::ShowCommand::kShowNormal);
            platform::bringFormToFront(frm);
            return;
        }
        // A null form raises object-not-set, which the catch below reports as a LoadForm error.
        if (!frm)
            platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
        clsFormsData entry;
        entry.setFrm(frm);
        entry.setHandle(platform::windowHandle(frm));
        entry.setState(nState);
        entry.setFormName(frm->objectName());
        // The key comes from the handle stored in the entry, which is the same key keyOf gives for
        // the form later.
        modForms::colForms().add(modForms::keyForHandle(entry.Handle()), entry);
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), u"Common"_s);
        clsMessage().MsgSysError(u"LoadForm"_s);
    }
}

platform::Flag clsForms::UnloadForms(QWidget* frmExclude) const
{
    // Stays true only if the window of every form that was unloaded is gone afterwards. The
    // excluded form does not affect the result.
    bool allGone = true;
    const clsAPIWindow window;
    for (const QString& key : registeredKeys()) {
        // Each form is tried on its own. An error on one is dropped and the walk goes on with the
        // next key.
        try {
            const clsFormsData* entry = modForms::colForms().find(key);
            // An earlier form's unload handler may have taken this entry out already.
            if (!entry)
                continue;
            QWidget* form = entry->frm();
            const std::int32_t handle = entry->Handle();
            // A null frmExclude excludes nothing, even for an entry whose form pointer is already
            // null.
            if (frmExclude && form == frmExclude)
                continue;
            platform::unloadForm(form);
            // A form whose window still exists after the unload stays registered and makes the
            // result false. Only forms whose window is gone lose their entry.
            if (platform::isSet(window.IsExistingWindow(handle)))
                allGone = false;
            else
                modForms::colForms().remove(key);
        } catch (...) {
        }
    }
    return platform::toFlag(allGone);
}

void clsForms::SetFormEnabledAll(Flag lEnable, std::int32_t lExcludeHwnd) const
{
    for (auto& [key, entry] : modForms::colForms()) {
        // An lExcludeHwnd of 0 excludes no form. An entry whose form has been destroyed reads as
        // null and is skipped.
        if (lExcludeHwnd != 0 && entry.Handle() == lExcludeHwnd)
            continue;
        if (QWidget* form = entry.frm())
            form->setEnabled(platform::isSet(lEnable));
    }
    platform::yieldToEventLoop();
}

void clsForms::CheckFormColl() const
{
    try {
        const clsAPIWindow window;
        for (const QString& key : registeredKeys()) {
            const clsFormsData* entry = modForms::colForms().find(key);
            // Only reports the problem: a stale entry stays in the store until something removes
            // it.
            if (!entry || platform::isSet(window.IsExistingWindow(entry->Handle())))
                continue;
            clsMessage().MsgError(QString(u"Form: "_s + entry->FormName()
                                          + u" does not exist but is still part of the collection!"_s + u'\r'
                                          + u"Check code to see where forms are unloaded without calling UnloadForm() in this class!"_s));
        }
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), u"Common"_s);
        clsMessage().MsgSysError(u"CheckFormColl"_s);
    }
}

void clsForms::UnloadForm(QWidget* frm, Flag lDoUnload, Flag lRemoveFromCollection) const
{
    // The key and the name come from the form while it still has its window.
    const QString key = keyOf(frm);
    const QString name = nameOf(frm);
    // Called outside the try, but it handles its own errors, so a stale entry here is only
    // reported.
    CheckFormColl();
    try {
        if (platform::isSet(lDoUnload)) {
            const clsFormsData* entry = modForms::colForms().find(key);
            // Unloading needs a registered form. An unknown form raises invalid-call, which the
            // catch reports as not registered.
            if (!entry)
                platform::raiseError(platform::kErrInvalidCall, u"Common"_s);
            platform::unloadForm(entry->frm());
        }
        // Removing a key that is not present also raises invalid-call. With both flags set, a
        // missing entry has already raised before this point.
        if (platform::isSet(lRemoveFromCollection) && !modForms::colForms().remove(key))
            platform::raiseError(platform::kErrInvalidCall, u"Common"_s);
    } catch (...) {
        reportNotRegistered(name);
    }
}

// Modes 2 and above count as loaded, so a loading form (1) and an unregistered form (0) do not.
platform::Flag clsForms::IsFormLoaded(QWidget* frm) const { return platform::toFlag(GetFormMode(frm) >= kModeLoaded); }

platform::Flag clsForms::IsFormChanged(QWidget* frm) const
{
    try {
        const std::int16_t mode = entryOf(frm).State();
        // Only modes 5 and 7, the changed record modes, count as changed.
        return platform::toFlag(mode == kModeShownChanged || mode == kModeNewChanged);
    } catch (...) {
        reportNotRegistered(nameOf(frm));
        return platform::kFalse;
    }
}

platform::Flag clsForms::IsFormLoading(QWidget* frm) const { return platform::toFlag(GetFormMode(frm) == kModeLoading); }

std::int16_t clsForms::GetFormMode(QWidget* frm) const
{
    const clsFormsData* entry = modForms::colForms().find(keyOf(frm));
    // Returns 0 for a form that is not registered; no mode uses that value.
    return entry ? entry->State() : std::int16_t{0};
}

void clsForms::SetFormMode(QWidget* frm, std::int16_t nState) const
{
    try {
        entryOf(frm).setState(nState);
    } catch (...) {
        reportNotRegistered(nameOf(frm));
    }
}

void clsForms::SetFormChanged(QWidget* frm) const
{
    try {
        clsFormsData& entry = entryOf(frm);
        // Moves mode 4 to 5 and mode 6 to 7. Any other mode, including one already marked changed,
        // stays as it is.
        if (entry.State() == kModeShown || entry.State() == kModeNew)
            entry.setState(static_cast<std::int16_t>(entry.State() + 1));
    } catch (...) {
        reportNotRegistered(nameOf(frm));
    }
}

std::int16_t clsForms::FormCount() const { return static_cast<std::int16_t>(modForms::colForms().count()); }

void clsForms::UnloadTest(const platform::FormsCollection& frms) const
{
    // Shows one box per form in the given collection, not in the registry. A null item raises
    // object-not-set, which this member does not catch.
    for (int index = 0; index < frms.Count(); ++index) {
        QWidget* form = frms.Item(index);
        if (!form)
            platform::raiseError(platform::kErrObjectNotSet, u"Common"_s);
        platform::messagePresenter().show(
            platform::MessageBoxRequest{u"Loaded Form"_s, form->objectName(), platform::MessageStyle::kOkOnly});
    }
}

clsFormsData& clsForms::entryOf(QWidget* frm)
{
    clsFormsData* entry = modForms::colForms().find(keyOf(frm));
    if (!entry)
        platform::raiseError(platform::kErrInvalidCall, u"Common"_s);
    return *entry;
}

void clsForms::reportNotRegistered(const QString& formName)
{
    // Must be called from inside a catch block, because it records std::current_exception.
    platform::CurrentError::setFromException(std::current_exception(), u"Common"_s);
    clsMessage().MsgSysError(QString(u"Form: "_s + formName + u" is not in form collection!"_s));
}
