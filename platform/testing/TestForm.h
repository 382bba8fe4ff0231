#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace platform::testing {

// A form whose unload handler a test scripts: it runs the test's code when the form is asked
// to close, and refuses to close when that code says so. Its name is also its caption unless
// one is given.
class TestForm : public QWidget {
public:
    explicit TestForm(const QString& name, const QString& caption = {}, QWidget* parent = nullptr);

    // Runs on every close request; false refuses it.
    std::function<bool()> onClose;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Deletes the objects that waited for the event loop to delete them.
void flushDeletes();

} // namespace platform::testing
