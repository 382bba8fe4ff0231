/*
 * Compares each added file's values with the previous file's, marking any differing field for
 * good.
 */
#include "app/tagging/TagComparison.h"

void TagComparison::Add(const TagValues& values)
{
    if (any_) {
        for (std::size_t field = 0; field < kTagFieldCount; ++field)
            differs_.at(field) = differs_.at(field) || values.values.at(field) != last_.values.at(field);
    }
    last_ = values;
    any_ = true;
}
