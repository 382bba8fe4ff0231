#pragma once

#include <QWidget>

namespace platform {
class ImageList;
}

// A form that is never shown: it only holds the main toolbar's pictures.
class frmArt : public QWidget {
public:
    explicit frmArt(QWidget* parent = nullptr);

    // 14 pictures of 16 by 16 pixels, one for each button of the main toolbar in its order.
    platform::ImageList* ilsToolBar;
};
