#pragma once

#include "app/tagging/TagValues.h"

#include <array>

// What a set of files has in common, field by field: each file's values are compared with the
// previous file's, exactly and with letter case, and one difference marks the field for good.
class TagComparison {
public:
    void Add(const TagValues& values);

    bool Differs(TagField field) const { return differs_.at(static_cast<std::size_t>(field)); }
    // The values of the file added last.
    const TagValues& Last() const { return last_; }

private:
    TagValues last_;
    std::array<bool, kTagFieldCount> differs_{};
    bool any_ = false;
};
