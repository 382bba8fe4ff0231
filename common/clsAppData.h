#pragma once

#include <QString>

// One application string as the process holds it.
class clsAppData {
public:
    const QString& ID() const { return id_; }
    void setID(const QString& id) { id_ = id; }

    const QString& AppString() const { return appString_; }
    void setAppString(const QString& text) { appString_ = text; }

private:
    QString id_;
    QString appString_;
};
