#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

class PreferenceStore;

// Remembers the country last chosen in a phone field ("contact_phone_last_country_iso") and
// chooses the country a phone field opens with. The preference store answers from memory, so
// these calls return at once.
class ContactPhonePreferencesService {
public:
    static inline const QString kLastCountryKey = QStringLiteral("contact_phone_last_country_iso");

    // On the installation's preference store.
    static ContactPhonePreferencesService &instance();

    // Without a store: the installation's (PreferenceStore::instance()), looked up on each call.
    explicit ContactPhonePreferencesService(PreferenceStore *preferences = nullptr);

    // The remembered country when it is a supported one.
    std::optional<QString> loadLastCountry() const;
    void saveLastCountry(const QString &country) const;
    // The remembered country, else the locale's preferred one.
    QString resolveInitialCountry(const QString &localeName) const;
    // The country of a stored number when there is one (TR when it cannot be read), else
    // resolveInitialCountry.
    QString resolveInitialCountryForPhone(const QString &localeName, const QString &stored) const;

private:
    PreferenceStore &preferences() const;

    PreferenceStore *m_preferences;
};

} // namespace quorvalin
