#pragma once

#include "common/clsFormsData.h"
#include "platform/core/KeyedCollection.h"

#include <QString>

#include <cstdint>

// The process-wide store of open forms, keyed by window handle in decimal and walked in
// registration order.
namespace modForms {

platform::KeyedCollection<clsFormsData>& colForms();

QString keyForHandle(std::int32_t handle);

} // namespace modForms
