#pragma once

class QWidget;

// The program's about box. Every text comes from the application strings; the library holds
// no product text of its own.
class clsAbout {
public:
    // Returns when the user has closed the box.
    void ShowAboutForm() const;
    // Fills any loaded form with controls of the about box's names.
    void InitAboutForm(QWidget* frm) const;
};
