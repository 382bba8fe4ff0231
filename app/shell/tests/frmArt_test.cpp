#include "app/shell/frmArt.h"

#include "platform/ui/ImageList.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The style draws some pictures smaller than asked; a smaller one would set its button's caption
// off from the others'.
TEST(frmArt, EveryToolBarPictureIsSixteenPixelsSquare)
{
    const frmArt art;
    ASSERT_EQ(art.ilsToolBar->count(), 14);
    for (int n = 1; n <= art.ilsToolBar->count(); ++n) {
        const QPixmap& picture = art.ilsToolBar->image(n);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(16, 16)) << n;
        EXPECT_FALSE(picture.isNull()) << n;
    }
}

} // namespace
