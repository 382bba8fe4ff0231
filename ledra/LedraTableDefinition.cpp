#include "ledra/LedraTableDefinition.h"

#include "ledra/clsLedraDesign.h"

using namespace Qt::StringLiterals;

LedraTableDefinition LedraTableDefinition::read(platform::Database& dbDB, const QString& cTable)
{
    const clsLedraDesign design;
    const QString sep = u"|"_s;
    const auto fields = [&](std::int16_t property) {
        return design.GetFieldList(dbDB, cTable, property, sep, platform::kFalse).toString();
    };
    const auto indexes = [&](std::int16_t property) {
        return design.GetIndexList(dbDB, cTable, property, sep, platform::kFalse).toString();
    };
    return {fields(0), fields(1), fields(2), fields(3), indexes(0), indexes(1), indexes(2), indexes(3)};
}
