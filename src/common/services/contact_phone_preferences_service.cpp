/*
 * Chooses a phone field's starting country in falling order: the stored number's, the remembered
 * one, the locale's. Store exceptions are logged and swallowed on both load and save, so a failing
 * store costs the memory of the last choice but does not stop the field from opening.
 */
#include "common/services/contact_phone_preferences_service.h"

#include "common/utils/contact_phone_country_order.h"
#include "common/utils/contact_phone_number.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>

#include <exception>

namespace quorvalin {

ContactPhonePreferencesService &ContactPhonePreferencesService::instance()
{
    static ContactPhonePreferencesService service;
    return service;
}

ContactPhonePreferencesService::ContactPhonePreferencesService(PreferenceStore *preferences) : m_preferences(preferences) {}

PreferenceStore &ContactPhonePreferencesService::preferences() const
{
    // The given store is not owned and must outlive this object.
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

std::optional<QString> ContactPhonePreferencesService::loadLastCountry() const
{
    try {
        const std::optional<QString> stored = preferences().getString(kLastCountryKey);
        if (!stored)
            return std::nullopt;
        // Normalised before the check, so " tr " is tested and returned as "TR".
        const QString country = stored->trimmed().toUpper();
        // An unsupported value stays in the store but counts as absent, which lets the locale
        // decide.
        if (!ContactPhoneCountryOrder::isSupported(country))
            return std::nullopt;
        return country;
    } catch (const std::exception &error) {
        // Treated as no remembered country.
        qDebug().noquote() << QStringLiteral("Contact phone country load error: ") + QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

void ContactPhonePreferencesService::saveLastCountry(const QString &country) const
{
    try {
        // Stored exactly as given; trimming, upper case and the support check happen on load.
        preferences().setString(kLastCountryKey, country);
    } catch (const std::exception &error) {
        // Only the next phone field's first country depends on it.
        qDebug().noquote() << QStringLiteral("Contact phone country save error: ") + QString::fromUtf8(error.what());
    }
}

QString ContactPhonePreferencesService::resolveInitialCountry(const QString &localeName) const
{
    if (const std::optional<QString> last = loadLastCountry())
        return *last;
    return ContactPhoneCountryOrder::preferredCountryForLocale(localeName);
}

QString ContactPhonePreferencesService::resolveInitialCountryForPhone(const QString &localeName, const QString &stored) const
{
    // Blank text counts as no number. Any other text decides by itself, and the remembered country
    // is not consulted even when the number cannot be read.
    if (!stored.trimmed().isEmpty())
        return ContactPhoneNumber::resolveCountryForStored(stored);
    return resolveInitialCountry(localeName);
}

} // namespace quorvalin
