#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The texts of a template's layout and size in the device's number language. QML passes the
// number language (and the unit texts) so that its bindings follow a change of them.
class ConfiguratorTemplateDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ConfiguratorTemplateDisplay(QObject *parent = nullptr) : QObject(parent) {}

    // "2" for full modules alone, "2.5" ("2,5" in tr and de) with the half module.
    Q_INVOKABLE static QString axisLabel(const QString &numberLanguage, int full, bool half);
    // The three axis labels joined by " × ": "2.5 × 3 × 2.5".
    Q_INVOKABLE static QString layoutText(const QString &numberLanguage, int aFull, bool aHalf, int bFull, bool bHalf, int hFull,
                                          bool hHalf);
    // The volume with 2 decimals, without unit.
    Q_INVOKABLE static QString volumeNumber(const QString &numberLanguage, double volumeM3);
    // The module count with automatic decimals, the unit and the measure: "2.5 Modules (2.70 m)".
    // English counts other than exactly 1 take the plural unit; tr and de always the singular.
    Q_INVOKABLE static QString dimensionSummary(const QString &numberLanguage, int full, bool half, double metres,
                                                const QString &moduleUnit, const QString &modulesUnit);
};

} // namespace quorvalin
