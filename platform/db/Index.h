#pragma once

#include <QString>

#include <memory>

namespace platform {

struct IndexData;

// An index of a table definition. Objects are references, as Field. Fields is the key as
// text: each field name preceded by "+" (ascending) or "-" (descending), joined by ";".
class Index {
public:
    Index();
    explicit Index(const QString& name);

    QString Name() const;
    void setName(const QString& name);
    QString Fields() const;
    void setFields(const QString& keyText);
    bool Primary() const;
    void setPrimary(bool primary);
    bool Unique() const;
    void setUnique(bool unique);

    explicit Index(std::shared_ptr<IndexData> data);
    const std::shared_ptr<IndexData>& data() const { return d_; }

private:
    std::shared_ptr<IndexData> d_;
};

} // namespace platform
