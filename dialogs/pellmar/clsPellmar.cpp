/*
 * Reads the INI-kept lists as joined text and shows their editor. GetPellmar walks keys 1 to the
 * count through PellmarSection, optionally cuts each record down to chosen fields and swaps its
 * separator. SetPellmar parses the field lists, builds and sets up frmPellmar under an hourglass,
 * runs it modally and unloads it. An error while the form is built is reported, and the form is
 * torn down without being shown.
 */
#include "dialogs/pellmar/clsPellmar.h"

#include "common/clsApp.h"
#include "common/clsFormProfile.h"
#include "common/clsForms.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsString.h"
#include "dialogs/pellmar/PellmarFields.h"
#include "dialogs/pellmar/PellmarSection.h"
#include "dialogs/pellmar/frmPellmar.h"
#include "platform/core/CurrentError.h"
#include "platform/core/Limits.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int16_t kSettingsFileString = 200;

const QString kNoFieldSeparator =
    u"You must supply the cOrigFieldSep parameter if you wish to return specific fields!"_s;

// Empties every field whose number is not listed, then closes up the gaps. The numbers
// match as texts: " 2" and "02" name no field.
QString keepFields(const QString& record, const QString& sep, const QString& fieldNumbers)
{
    const clsString strings;
    // The list is wrapped in "|" so each number matches only as a whole item: "1" does not match
    // inside "|12|".
    const QString wanted = u'|' + fieldNumbers + u'|';
    QString kept = record;
    // Example: record "a;b;c" with sep ";" and list "1|3" has 3 fields; field 2 is emptied to
    // "a;;c", then the gap is closed to "a;c". With "2|3", ";b;c" loses its leading ";" to give
    // "b;c".
    const int fields = strings.TextCount(kept, sep) + 1;
    for (int field = 1; field <= fields; ++field) {
        if (!wanted.contains(u'|' + QString::number(field) + u'|'))
            kept = strings.TextItemSet(kept, sep, platform::checkedInt16(field), QString());
    }
    kept = strings.SingleSpace(kept, sep);
    // Only a one-character separator can equal a single character, so a longer one stays.
    if (kept.left(1) == sep)
        kept.remove(0, 1);
    if (kept.right(1) == sep)
        kept.chop(1);
    return kept;
}

} // namespace

QString clsPellmar::GetPellmar(QString& cFile, const QString& cINIGroup, const QString& cRecSep,
                               const QString& cOrigFieldSep, const QString& cFieldSep,
                               const QString& cReturnFieldNoList) const
{
    // A count of 0, or a missing count, gives an empty result.
    const std::int16_t records = PellmarSection::count(cFile, cINIGroup);
    QString result;
    for (int i = 1; i <= records; ++i) {
        QString record = PellmarSection::record(cFile, cINIGroup, static_cast<std::int16_t>(i));
        if (!cReturnFieldNoList.isEmpty()) {
            // Without the original separator the fields cannot be found, so the error is shown for
            // every record and each record stays whole.
            if (cOrigFieldSep.isEmpty())
                clsMessage().MsgError(kNoFieldSeparator);
            else
                record = keepFields(record, cOrigFieldSep, cReturnFieldNoList);
        }
        // Replacing needs both separators; with either one empty, the record keeps cOrigFieldSep.
        if (!cOrigFieldSep.isEmpty() && !cFieldSep.isEmpty())
            record = clsString().TextReplace(record, cOrigFieldSep, cFieldSep);
        result += record;
        // The record separator goes between records only, never after the last one.
        if (i < records)
            result += cRecSep;
    }
    return result;
}

void clsPellmar::SetPellmar(QString& cFile, const QString& cTitle, const QString& cINIGroup, const QString& cFieldList,
                            const QString& cColWidthList, const QString& cFieldWidthList, const QString& cCompFieldList,
                            std::int16_t nAdd, std::int16_t nModify, std::int16_t nDelete, const QString& cCaseList,
                            const QString& cGetFileList, const QString& cGetDirList, const QString& /*cFileType*/,
                            const QString& cNotes, const QString& cSep, std::int16_t lDupOK, const QString& cComboList,
                            const QString& cColList, std::int16_t lEncrypt, std::int16_t lMove) const
{
    const clsForms forms;
    const clsMouse mouse;
    mouse.HourGlassOn(platform::kTrue);
    // A QPointer reads null once the form is destroyed, so the cleanup below tests and deletes
    // only a form that still exists.
    QPointer<frmPellmar> frm;
    try {
        const QList<PellmarField> fields =
            PellmarFields::read(cFieldList, cColWidthList, cFieldWidthList, cGetFileList, cGetDirList, cComboList);
        // The fields are read before the form exists, so a width or limit Overflow leaves no form
        // to unload.
        frm = new frmPellmar;
        // The form is loaded before SetUp builds its controls; GetFormMode later tells the handler
        // whether it needs unloading.
        forms.LoadForm(frm, clsForms::kModeLoading, platform::kTrue);
        frm->setWindowTitle(cTitle);
        PellmarSettings settings;
        // A blank file name is replaced here by a name from the application strings; the caller's
        // cFile itself is not changed by this copy.
        settings.file = cFile.isEmpty() ? clsApp().appString(kSettingsFileString, platform::kTrue) : cFile;
        settings.iniGroup = cINIGroup;
        settings.sepChar = cSep;
        settings.compFieldList = cCompFieldList;
        settings.add = nAdd;
        settings.modify = nModify;
        settings.del = nDelete;
        settings.caseList = cCaseList;
        settings.dupOK = lDupOK;
        settings.colList = cColList;
        settings.encrypt = lEncrypt;
        // lMove counts as on for any value other than 0; the other flags are passed on as numbers
        // and compared by the form itself.
        settings.move = lMove != 0;
        settings.notes = cNotes;
        frm->SetUp(settings, fields);
        // Centred only after SetUp, which sets the form's final width.
        clsFormProfile().FormCentre(frm);
        forms.SetFormMode(frm, clsForms::kModeLoaded);
        // Start fills the list from the file, so a read failure also lands in the handler below.
        frm->Start();
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), u"Pellmar"_s);
        clsMessage().MsgSysError(u"SetPellmar"_s);
        // Only a form that clsForms still counts as loaded is unloaded before it is deleted.
        if (frm && forms.GetFormMode(frm) != 0)
            forms.UnloadForm(frm, platform::kFalse, platform::kTrue);
        delete frm;
        return;
    }
    mouse.HourGlassOff();
    // exec blocks until the dialog ends; the form is unloaded only then.
    frm->exec();
    forms.UnloadForm(frm, platform::kTrue, platform::kTrue);
}
