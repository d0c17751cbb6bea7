#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What decides the look of one day of the month grid.
struct AssemblyPlanMonthCellState {
    bool selected = false;
    // A day block shows on the day.
    bool closed = false;
    bool today = false;
    bool weekend = false;
    // The day has entries other than day blocks.
    bool hasEntries = false;
    // Every such entry is finished.
    bool delivered = false;
};

// Colour roles of MosaroColorTokens (property names) for the parts of a cell; an empty border
// role means no border.
struct AssemblyPlanMonthCellRoles {
    QString fill;
    QString dayNumber;
    QString count;
    QString border;

    bool operator==(const AssemblyPlanMonthCellRoles &other) const = default;
};

// The colours of a month-grid day: the first matching case of each table wins (selected, closed,
// today, weekend, other for the fill and texts; closed, delivered, no entries, selected, other
// for the border).
class AssemblyPlanMonthCellStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AssemblyPlanMonthCellRoles roles(const AssemblyPlanMonthCellState &state);
    // The role's colour in the light or dark set; transparent for an empty or unknown role.
    Q_INVOKABLE static QColor tokenColor(bool isDark, const QString &role);
    // For QML: "fill", "dayNumber", "count" and "border" as colours, and "hasBorder".
    Q_INVOKABLE static QVariantMap colors(bool isDark, bool selected, bool closed, bool today, bool weekend, bool hasEntries,
                                          bool delivered);
};

} // namespace quorvalin
