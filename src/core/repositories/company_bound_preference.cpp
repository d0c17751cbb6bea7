/*
 * Ties a locally stored value to one company by comparing the recorded owner id with the active
 * company before the value is used.
 */
#include "core/repositories/company_bound_preference.h"

#include "core/services/company_context.h"
#include "platform/preferences/preference_store.h"

namespace quorvalin::CompanyBoundPreference {

std::optional<QString> activeCompany()
{
    CompanyContext &context = CompanyContext::instance();
    if (!context.isResolved())
        return std::nullopt;
    return context.companyId();
}

bool claim(PreferenceStore &store, const QString &valueKey, const QString &ownerKey, const std::optional<QString> &company)
{
    if (!company || company->isEmpty())
        return false;
    const std::optional<QString> owner = store.getString(ownerKey);
    if (owner && *owner == *company)
        return false;
    const bool removed = owner && store.containsKey(valueKey);
    // The old value goes before the new owner is written, so it never stands under the new
    // company's id.
    if (owner)
        store.remove(valueKey);
    store.setString(ownerKey, *company);
    return removed;
}

} // namespace quorvalin::CompanyBoundPreference
