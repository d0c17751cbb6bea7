#pragma once

#include "features/offers/models/offer_list_period_filter.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

class PreferenceStore;

// The offers list's own preference: the chosen period filter, by its name.
class OffersListPreferencesService {
public:
    static inline const QString kPeriodFilterKey = QStringLiteral("offers_list_period_filter");

    static OffersListPreferencesService &instance();

    // Null: the installation's store, looked up at every call.
    explicit OffersListPreferencesService(PreferenceStore *store = nullptr);

    // None when nothing usable is stored.
    QCoro::Task<std::optional<OfferListPeriodFilter>> loadPeriodFilter() const;
    // Completes when the choice is on disk; fails when the store could not write it.
    QCoro::Task<void> savePeriodFilter(OfferListPeriodFilter filter) const;

private:
    PreferenceStore &store() const;

    PreferenceStore *m_store = nullptr;
};

} // namespace quorvalin
