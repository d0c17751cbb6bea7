#pragma once

#include "common/utils/local_date_time.h"
#include "features/reporting/models/reporting_period_type.h"

#include <QMetaType>
#include <QString>

#include <utility>
#include <vector>

namespace quorvalin {

// The stretch of time one report or one plan view covers, in the business calendar (UTC+3).
// Made by ReportingPeriodResolver.
class ReportingPeriod {
public:
    // Label arguments in insertion order: (name, value).
    using LabelArgs = std::vector<std::pair<QString, QString>>;

    ReportingPeriod() = default;
    ReportingPeriod(ReportingPeriodType type, QString key, LocalDateTime start, LocalDateTime end, QString labelKey,
                    LabelArgs labelArgs)
        : m_type(type), m_key(std::move(key)), m_start(start), m_end(end), m_labelKey(std::move(labelKey)),
          m_labelArgs(std::move(labelArgs))
    {
    }

    ReportingPeriodType type() const { return m_type; }
    // "2026-W10", "2026-03", "2026", "2026-03-02_2026-03-10".
    const QString &key() const { return m_key; }
    // 00:00 business time of the first day, as a UTC instant.
    const LocalDateTime &start() const { return m_start; }
    // 00:00 business time of the day after the last day (exclusive), as a UTC instant.
    const LocalDateTime &end() const { return m_end; }
    const QString &labelKey() const { return m_labelKey; }
    const LabelArgs &labelArgs() const { return m_labelArgs; }
    // The value of one argument, or an empty text.
    QString labelArg(const QString &name) const
    {
        for (const auto &[argName, value] : m_labelArgs)
            if (argName == name)
                return value;
        return {};
    }

    bool operator==(const ReportingPeriod &other) const = default;

private:
    ReportingPeriodType m_type = ReportingPeriodType::Month;
    QString m_key;
    LocalDateTime m_start = LocalDateTime(1970, 1, 1, 0, 0, 0, 0, 0, true);
    LocalDateTime m_end = LocalDateTime(1970, 1, 1, 0, 0, 0, 0, 0, true);
    QString m_labelKey;
    LabelArgs m_labelArgs;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::ReportingPeriod)
