/*
 * One registry entry for clsForms: the form's name, the form itself, its mode, and the window
 * handle its key comes from.
 */
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

// One registered form: the registry keeps the form until its entry is removed.
class clsFormsData {
public:
    const QString& FormName() const { return formName_; }
    void setFormName(const QString& name) { formName_ = name; }

    QWidget* frm() const { return form_.data(); }
    void setFrm(QWidget* form) { form_ = form; }

    std::int16_t State() const { return state_; }
    void setState(std::int16_t state) { state_ = state; }

    std::int32_t Handle() const { return handle_; }
    void setHandle(std::int32_t handle) { handle_ = handle; }

private:
    QString formName_;
    // A QPointer, so frm() returns nullptr once the widget is destroyed.
    QPointer<QWidget> form_;
    std::int16_t state_ = 0;
    std::int32_t handle_ = 0;
};
