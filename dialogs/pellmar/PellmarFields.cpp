/*
 * Turns the caller's parallel per-field argument lists into PellmarField records. Each list is
 * split once, and the caption list alone decides how many fields there are. The other lists are
 * read by position, so any items beyond the captions are ignored.
 */
#include "dialogs/pellmar/PellmarFields.h"

#include "common/SeparatedList.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace PellmarFields {

namespace {

const QString kSource = u"Pellmar"_s;

} // namespace

QList<PellmarField> read(const QString& cFieldList, const QString& cColWidthList, const QString& cFieldWidthList,
                         const QString& cGetFileList, const QString& cGetDirList, const QString& cComboList)
{
    const QStringList captions = separatedItems(cFieldList, u"|"_s, kSource);
    const QStringList widths = separatedItems(cColWidthList, u"|"_s, kSource);
    const QStringList limits = separatedItems(cFieldWidthList, u"|"_s, kSource);
    const QStringList fileFlags = separatedItems(cGetFileList, u"|"_s, kSource);
    const QStringList dirFlags = separatedItems(cGetDirList, u"|"_s, kSource);
    const QStringList choiceLists = separatedItems(cComboList, u";"_s, kSource);
    // An item missing from a shorter list reads as empty text.
    const auto number = [](const QStringList& items, qsizetype index) {
        return platform::leadingNumber(items.value(index));
    };

    QList<PellmarField> fields;
    for (qsizetype index = 0; index < captions.size(); ++index) {
        PellmarField field;
        field.caption = captions.at(index);
        field.width = platform::roundedInt16(number(widths, index), kSource);
        field.maxLength = platform::roundedInt16(number(limits, index), kSource);
        // Any flag whose leading number is not 0 turns the button on, so "1" and "-1" both do.
        field.browseFile = number(fileFlags, index) != 0;
        field.browseDir = number(dirFlags, index) != 0;
        // A field's choices are split only when its item is not empty, so an empty item leaves the
        // field a text box.
        const QString choices = choiceLists.value(index);
        if (!choices.isEmpty())
            field.choices = separatedItems(choices, u"|"_s, kSource);
        fields.append(field);
    }
    return fields;
}

} // namespace PellmarFields
