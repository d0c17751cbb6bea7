#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// What the QML charts show, computed in C++ from the records as QML holds them: the fixed
// series colours, the cost donut's side and slices, the money bars, the money trend's series and
// the volume rows. Texts that need the interface language come back as keys for QML to
// translate, so that bindings follow a change of language.
class ReportingChartsDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor convertedColor READ convertedColor CONSTANT)
    Q_PROPERTY(QColor notConvertedColor READ notConvertedColor CONSTANT)
    Q_PROPERTY(QColor trendQuotesColor READ trendQuotesColor CONSTANT)
    Q_PROPERTY(QColor trendOrdersColor READ trendOrdersColor CONSTANT)
    Q_PROPERTY(QColor materialCostColor READ materialCostColor CONSTANT)
    Q_PROPERTY(QColor productionLaborCostColor READ productionLaborCostColor CONSTANT)
    Q_PROPERTY(QColor assemblyLaborCostColor READ assemblyLaborCostColor CONSTANT)
    Q_PROPERTY(QColor shippingCostColor READ shippingCostColor CONSTANT)
    Q_PROPERTY(QColor revenueColor READ revenueColor CONSTANT)
    Q_PROPERTY(QColor costColor READ costColor CONSTANT)
    Q_PROPERTY(QColor grossProfitColor READ grossProfitColor CONSTANT)
    Q_PROPERTY(QColor grossLossColor READ grossLossColor CONSTANT)

public:
    QColor convertedColor() const;
    QColor notConvertedColor() const;
    QColor trendQuotesColor() const;
    QColor trendOrdersColor() const;
    QColor materialCostColor() const;
    QColor productionLaborCostColor() const;
    QColor assemblyLaborCostColor() const;
    QColor shippingCostColor() const;
    QColor revenueColor() const;
    QColor costColor() const;
    QColor grossProfitColor() const;
    QColor grossLossColor() const;

    // The cost donut's side: the smallest of 168 ÷ clamp(t, 1, 1.35), 0.58 × width and 168,
    // held between 128 and 168.
    Q_INVOKABLE static double costDonutSide(double availableWidth, double textScale);
    // Any of the four cost parts of a breakdown map above 0.
    Q_INVOKABLE static bool hasCostParts(const QVariantMap &breakdown);
    // Material, production labour, assembly labour and shipping as ring slices {value, color}.
    Q_INVOKABLE static QVariantList costSlices(const QVariantMap &breakdown);

    // Revenue, cost and gross profit (or loss) as bars {labelKey, valueText, color, fraction};
    // none when a conversion gives nothing. `currency` is a PriceCurrency value.
    Q_INVOKABLE static QVariantList profitabilityBars(const QVariantMap &profitability, const QString &numberLanguage,
                                                      int currency, double usdRate, double eurRate);
    // {labels, series, hasValues} of the money trend over points {label, revenueExclVatTry,
    // totalCostTry, revenueWithCostExclVatTry}, oldest first; a conversion that gives nothing
    // counts as 0.
    Q_INVOKABLE static QVariantMap profitabilityTrend(const QVariantList &points, int currency, double usdRate,
                                                      double eurRate);

    // Rows {labelKey, totalText, segments: [{weight, color}], legend: [{color, labelKey,
    // sharePercent}]} of the quotes' and the orders' volumes ({stainlessVolumeM3,
    // galvanizedVolumeM3}); rows without volume are left out.
    Q_INVOKABLE static QVariantList volumeRows(const QVariantMap &offers, const QVariantMap &orders,
                                               const QString &numberLanguage, bool isDark);
    // "label (12.5%)" in the number language; the label alone without a share.
    Q_INVOKABLE static QString labelWithShare(const QString &label, const QString &numberLanguage,
                                              const QVariant &sharePercent);
    // A segment's weight: at least 1, else its litres, so a tiny volume keeps a sliver.
    Q_INVOKABLE static int volumeWeight(double cubicMetres);
    // The stainless (blue chip) or galvanized (grey chip) foreground colour.
    Q_INVOKABLE static QColor materialBadgeColor(bool isDark, bool stainless);
};

} // namespace quorvalin
