#pragma once

#include "features/calculator/models/thickness_component_target.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

class TankConfiguratorController;

// The sheet in which a manager picks a stock thickness for one component. Targets reach QML as
// a kind number (0 roof, 1 wall layer, 2 base) and a layer index (-1 for roof and base).
class ThicknessOverrideSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kContentUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/widgets/mosaro/MosaroThicknessOverrideSheet.qml");

    explicit ThicknessOverrideSheet(QObject *parent = nullptr) : QObject(parent) {}

    // Shows the sheet over context's window; returns its presentation (null when context is not
    // shown by a QML engine).
    Q_INVOKABLE static QObject *show(const QString &label, QQuickItem *context, int kind, int layerIndex,
                                     double currentMm);
    // Completes when the sheet has closed.
    static QCoro::Task<void> showAndWait(const QString &label, QQuickItem *context, ThicknessComponentTarget target,
                                         double currentMm);

    // Stores the thickness as the component's override, also when the rules would give it.
    Q_INVOKABLE static void choose(int kind, int layerIndex, double mm);
    static void choose(TankConfiguratorController &controller, ThicknessComponentTarget target, double mm);
    Q_INVOKABLE static bool isOverridden(int kind, int layerIndex);

    // The stock thicknesses of the current material, ascending, as a list QML can repeat.
    Q_INVOKABLE static QVariantList stockThicknesses();
    // "2.0 mm" in the number language.
    Q_INVOKABLE static QString optionText(const QString &numberLanguage, double mm);
    Q_INVOKABLE static bool isSelected(double mm, double currentMm);

    // The target of a kind number and layer index; none for a kind out of range.
    static std::optional<ThicknessComponentTarget> targetOf(int kind, int layerIndex);
};

} // namespace quorvalin
