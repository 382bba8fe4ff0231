#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace platform {

struct FieldData;

// A field of a table definition or of a record set. Objects are references: copies of a
// Field are the same field. A new Field is detached; its properties can be set until it
// belongs to a table of a database. The Value of a record set's field is that of its
// current row (Null reads as an empty variant); setting it needs AddNew or Edit first.
class Field {
public:
    Field();
    Field(const QString& name, std::int16_t type, std::int32_t size = 0);

    QString Name() const;
    void setName(const QString& name);
    std::int16_t Type() const;
    void setType(std::int16_t type);
    std::int32_t Size() const;
    void setSize(std::int32_t size);
    std::int32_t Attributes() const;
    void setAttributes(std::int32_t attributes);

    QVariant Value() const;
    void setValue(const QVariant& value);

    explicit Field(std::shared_ptr<FieldData> data);
    const std::shared_ptr<FieldData>& data() const { return d_; }

private:
    std::shared_ptr<FieldData> d_;
};

} // namespace platform
