/*
 * Lets QML tests change the company's stored lists and see what the settings store made of the
 * change. Writes turn QML's plain lists and maps into model values and start the store's setter as
 * detached work, so they may return before the outcome is known; reads ask the store afresh and
 * turn its models back into plain values. The store's change signals feed one counter shared by
 * the three lists. The cloud switch is process-wide, so a test that turns refusing on has to turn
 * it off for the next one.
 */
#pragma once

#include "core/firebase/firebase_bootstrap.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace quorvalin::test {

// The start routine handed to FirebaseBootstrap::initialize(): it reports success without
// contacting anything.
inline QCoro::Task<bool> parametersListsCloudStarts()
{
    co_return true;
}

// What the parameter list pages' tests set and read of the company's stored lists:
// QuorvalinTest.ParametersListsTestDriver. Lists are written through the settings store as a
// page would; refuseStores turns the cloud on without a company, so that every organisation
// setter answers false (the company did not store the change) and the store goes back.
class ParametersListsTestDriver : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool refusing READ refusing NOTIFY refusingChanged)

public:
    // [{label, adjustment}]
    Q_INVOKABLE void storePaymentTypes(const QVariantList &types)
    {
        std::vector<PaymentTypeConfig> configs;
        for (const QVariant &type : types) {
            const QVariantMap map = type.toMap();
            // A missing key gives an empty label or 0.0, since an absent map value converts to the
            // default of its type.
            configs.emplace_back(map.value(QStringLiteral("label")).toString(), map.value(QStringLiteral("adjustment")).toDouble());
        }
        // The setter's answer is awaited and dropped, so a test learns of a refusal from the list
        // it reads back.
        DetachedTask::start(storeQuietly(AppSettings::instance().setPaymentTypes(configs)));
    }
    Q_INVOKABLE QStringList paymentTypeLabels() const
    {
        QStringList labels;
        for (const PaymentTypeConfig &type : AppSettings::instance().paymentTypes())
            labels.append(type.label());
        return labels;
    }
    Q_INVOKABLE QVariantList paymentTypeAdjustments() const
    {
        QVariantList adjustments;
        for (const PaymentTypeConfig &type : AppSettings::instance().paymentTypes())
            adjustments.append(type.adjustmentPercent());
        return adjustments;
    }
    Q_INVOKABLE void storeProductionStages(const QStringList &stages)
    {
        DetachedTask::start(storeQuietly(AppSettings::instance().setProductionStages(stages)));
    }
    Q_INVOKABLE QStringList productionStages() const { return AppSettings::instance().productionStages(); }
    // [[minimum, margin, discount]]
    Q_INVOKABLE void storeVolumePricingTiers(const QVariantList &tiers)
    {
        std::vector<VolumePricingTier> values;
        int n = 0;
        for (const QVariant &tier : tiers) {
            const QVariantList fields = tier.toList();
            // Ids count from 1 again in every call, and fields left out become 0: [[10, 25], [50,
            // 20, 5]] gives tier_test_1 with 10, 25, 0 and tier_test_2 with 50, 20, 5.
            values.emplace_back(QStringLiteral("tier_test_%1").arg(++n), fields.value(0).toDouble(), fields.value(1).toDouble(),
                                fields.value(2).toDouble());
        }
        DetachedTask::start(storeQuietly(AppSettings::instance().setVolumePricingTiers(values)));
    }
    // [[minimum, margin, discount]]
    Q_INVOKABLE QVariantList volumePricingTiers() const
    {
        QVariantList tiers;
        for (const VolumePricingTier &tier : AppSettings::instance().volumePricingTiers())
            tiers.append(QVariant(QVariantList{tier.minVolumeM3(), tier.marginPercent(), tier.maxDiscountPercent()}));
        return tiers;
    }
    // How many times a stored list changed since the last call.
    Q_INVOKABLE int takeChangeCount()
    {
        const int count = m_changes;
        m_changes = 0;
        return count;
    }

    bool refusing() const { return FirebaseBootstrap::isCloudAvailable(); }
    Q_INVOKABLE void refuseStores(bool refuse)
    {
        // Turning off signals before this call returns, but turning on signals only once the
        // awaited start has ended, so a test has to wait for the property.
        if (refuse)
            DetachedTask::start(turnCloudOn(this));
        else {
            FirebaseBootstrap::resetForTests();
            Q_EMIT refusingChanged();
        }
    }

    ParametersListsTestDriver()
    {
        AppSettings &settings = AppSettings::instance();
        // The connections hold to the settings instance of this moment: the driver must be made
        // after the tests' own instance is installed, or changes there go uncounted.
        connect(&settings, &AppSettings::paymentTypesChanged, this, [this] { ++m_changes; });
        connect(&settings, &AppSettings::productionStagesChanged, this, [this] { ++m_changes; });
        connect(&settings, &AppSettings::volumePricingTiersChanged, this, [this] { ++m_changes; });
    }

Q_SIGNALS:
    void refusingChanged();

private:
    static QCoro::Task<void> storeQuietly(QCoro::Task<bool> storing)
    {
        // The task is taken by value, so this coroutine's frame keeps it alive until the setter
        // has ended.
        co_await storing;
    }
    static QCoro::Task<void> turnCloudOn(ParametersListsTestDriver *driver)
    {
        auto starting = FirebaseBootstrap::initialize(&parametersListsCloudStarts);
        co_await starting;
        Q_EMIT driver->refusingChanged();
    }

    int m_changes = 0;
};

} // namespace quorvalin::test
