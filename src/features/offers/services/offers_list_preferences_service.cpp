/*
 * Keeps the offers list's period filter as a string in a preference store. Loading leaves it to
 * OfferListPeriodFilterStorage to turn the string back into a filter; saving sets the string and
 * then awaits the flush, whose answer decides between completing and throwing.
 */
#include "features/offers/services/offers_list_preferences_service.h"

#include "features/offers/utils/offer_list_period_filter_storage.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/preference_store.h"

namespace quorvalin {

OffersListPreferencesService &OffersListPreferencesService::instance()
{
    static OffersListPreferencesService service;
    return service;
}

OffersListPreferencesService::OffersListPreferencesService(PreferenceStore *store) : m_store(store) {}

PreferenceStore &OffersListPreferencesService::store() const
{
    return m_store ? *m_store : PreferenceStore::instance();
}

QCoro::Task<std::optional<OfferListPeriodFilter>> OffersListPreferencesService::loadPeriodFilter() const
{
    // A value of another kind under the key reads as nothing.
    const std::optional<QString> stored = store().getString(kPeriodFilterKey);
    co_return OfferListPeriodFilterStorage::fromStorageValue(stored);
}

QCoro::Task<void> OffersListPreferencesService::savePeriodFilter(OfferListPeriodFilter filter) const
{
    PreferenceStore &preferences = store();
    preferences.setString(kPeriodFilterKey, OfferListPeriodFilterStorage::storageValue(filter));
    auto flushing = preferences.flush();
    const bool written = co_await flushing;
    // The new string has already been set in the store at this point and nothing here takes it
    // back, so the exception reports on the flush alone.
    if (!written)
        throw StateError(QStringLiteral("The offers list filter could not be written to the preference store."));
}

} // namespace quorvalin
