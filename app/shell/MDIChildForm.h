#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

// A child window of the main window (browser, search, playlist). Its caption is a base, the
// window's design caption, then " :- " and a detail: what the window shows. It keeps its
// window-bar tab in step by itself: activating it selects its tab, and a close that goes
// through hides the tab for good.
class MDIChildForm : public QWidget {
    Q_OBJECT
    // Other parts of the program read the tab number by name from any child window.
    Q_PROPERTY(qint16 nMDITabNo MEMBER nMDITabNo)

public:
    static inline const QString kCaptionSeparator = QStringLiteral(" :- ");

    // The form's name and its design caption, the base of every later caption.
    MDIChildForm(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // The window's tab on the window bar; 0 while it has none (the bar is hidden).
    std::int16_t nMDITabNo = 0;

    // The caption's text before its first " :- ", trimmed; the whole caption when there is none.
    static QString CaptionBase(const QString& cCaption);
    // Shows cDetail after the caption's base and copies the new caption to the window's tab.
    void SetCaptionDetail(const QString& cDetail);

protected:
    bool event(QEvent* event) override;

private:
    void Form_Activate();
};
