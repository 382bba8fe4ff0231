#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

namespace platform {

// A form's image list: pictures numbered from 1 that toolbars take their button images
// from. It draws nothing itself; a form holds it as a child found by its name.
class ImageList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void add(const QPixmap& image) { images_.append(image); }
    void clear() { images_.clear(); }
    int count() const { return static_cast<int>(images_.size()); }
    // Picture n (from 1); an n outside 1 to count() fails with "index out of bounds".
    const QPixmap& image(int n) const;

private:
    QList<QPixmap> images_;
};

} // namespace platform
