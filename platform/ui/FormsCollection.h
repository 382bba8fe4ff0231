#pragma once

#include <QWidget>

namespace platform {

// A caller's collection of forms, read by index from 0 to Count() - 1 (nullptr past the end).
// A live collection drops a form as soon as it is unloaded.
class FormsCollection {
public:
    virtual ~FormsCollection() = default;
    virtual int Count() const = 0;
    virtual QWidget* Item(int index) const = 0;
};

// The program's loaded forms, live: its named windows (a form's Name is its object name; menus,
// tool tips and Qt's own unnamed helper windows are no forms) and the named forms in MDI
// sub-windows, in the order they got their window handles, unloaded forms left out.
const FormsCollection& loadedForms();

} // namespace platform
