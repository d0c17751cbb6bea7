#pragma once

#include <QDateTime>
#include <QString>

namespace quorvalin {

// Date texts of the order screens, also used by the offers' and orders' date groups.
namespace OrderDetailDisplay {

// The calendar date the value holds (no zone conversion), day and month with two digits:
// "03/04/2025" (month first) for "en", "04.03.2025" for every other language.
QString formatDate(const QDateTime &value, const QString &numberLanguage);

} // namespace OrderDetailDisplay

} // namespace quorvalin
