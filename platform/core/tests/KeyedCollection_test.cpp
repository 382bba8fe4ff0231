/*
 * Checks that a KeyedCollection's iteration order and positions follow insertion, close up after a
 * removal, and that find reaches a value by its key.
 */
#include "platform/core/KeyedCollection.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(KeyedCollection, PositionsFollowInsertionOrderAndRemovals)
{
    platform::KeyedCollection<int> items;
    for (int i = 0; i < 4; ++i)
        items.add(u"k"_s + QString::number(i), i * 10);
    // Removing k1 moves k2 and k3 down one position; k9, added after, goes to the end, giving 0,
    // 20, 30, 90.
    ASSERT_TRUE(items.remove(u"k1"_s));
    items.add(u"k9"_s, 90);

    QList<int> walked;
    for (const auto& [key, value] : items)
        walked.append(value);
    EXPECT_EQ(walked, (QList<int>{0, 20, 30, 90}));
    ASSERT_EQ(items.count(), 4);
    for (int position = 0; position < items.count(); ++position)
        EXPECT_EQ(items.at(position), walked[position]) << position;
    EXPECT_EQ(*items.find(u"k3"_s), 30);
}

} // namespace
