#pragma once

#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvalin {

// A module layout a company saved for its users to apply in one step: full modules and half
// flags of the axes A (length), B (width) and H (height), with a short description. Its stored
// document's id is the layout key, so one layout is stored once.
class ConfiguratorTemplate {
public:
    // The layout values a copy may replace; unset members keep the record's.
    struct Changes {
        std::optional<int> aFull = {};
        std::optional<bool> aHalf = {};
        std::optional<int> bFull = {};
        std::optional<bool> bHalf = {};
        std::optional<QString> description = {};
        std::optional<int> hFull = {};
        std::optional<bool> hHalf = {};
    };

    struct Fields {
        QString id;
        QString description;
        int aFull = 0;
        bool aHalf = false;
        int bFull = 0;
        bool bHalf = false;
        int hFull = 0;
        bool hHalf = false;
        std::optional<QDateTime> createdAt;
        std::optional<QDateTime> updatedAt;
        QString createdBy;
        QString updatedBy;

        bool operator==(const Fields &other) const = default;
    };

    ConfiguratorTemplate() = default;
    explicit ConfiguratorTemplate(Fields fields) : m_fields(std::move(fields)) {}

    const QString &id() const { return m_fields.id; }
    const QString &description() const { return m_fields.description; }
    int aFull() const { return m_fields.aFull; }
    bool aHalf() const { return m_fields.aHalf; }
    int bFull() const { return m_fields.bFull; }
    bool bHalf() const { return m_fields.bHalf; }
    int hFull() const { return m_fields.hFull; }
    bool hHalf() const { return m_fields.hHalf; }
    const std::optional<QDateTime> &createdAt() const { return m_fields.createdAt; }
    const std::optional<QDateTime> &updatedAt() const { return m_fields.updatedAt; }
    const QString &createdBy() const { return m_fields.createdBy; }
    const QString &updatedBy() const { return m_fields.updatedBy; }
    const Fields &fields() const { return m_fields; }

    // "a3_1_b2_0_h2_0": the counts in decimal, each half flag as 1 or 0.
    static QString geometryId(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf);
    QString geometryIdValue() const;

    // id, the dates and the authors stay.
    ConfiguratorTemplate copyWith(const Changes &changes) const;

    // Fails with TypeError for a value of another type than the field takes; the message names
    // the field, never the value.
    static ConfiguratorTemplate fromFirestore(const CloudMap &data, const QString &id);
    // The map written at creation: the layout, server times and the author.
    CloudMap toCreateFirestore(const QString &userId) const;

    // A stored time: a timestamp or date-time as it is, ISO-8601 text parsed, nothing otherwise.
    static std::optional<QDateTime> readDateTime(const CloudValue *value);

    bool operator==(const ConfiguratorTemplate &other) const = default;

private:
    CloudMap geometryFields() const;

    Fields m_fields;
};

} // namespace quorvalin
