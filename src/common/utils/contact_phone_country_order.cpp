/*
 * Orders the phone-country picker for a locale: the preferred country first, the rest by English
 * name. The locale name is split into language and region, a supported region wins, and otherwise
 * the language or a fixed fallback decides. One constant table supplies both the supported codes
 * and the names.
 */
#include "common/utils/contact_phone_country_order.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace quorvalin {

namespace {

struct ContactPhoneCountryRow {
    const char *code;
    // Holds non-ASCII text such as "Türkiye", so it is read as UTF-8, while the codes are plain
    // Latin-1.
    const char *englishName;
};

// Table order: the order of the stored-number search and of the picker's source list.
constexpr std::array<ContactPhoneCountryRow, 34> kContactPhoneCountryRows = {{
    {"TR", "Türkiye"},        {"DE", "Germany"},      {"AT", "Austria"},
    {"CH", "Switzerland"},    {"NL", "Netherlands"},  {"BE", "Belgium"},
    {"FR", "France"},         {"GB", "United Kingdom"}, {"US", "United States"},
    {"IT", "Italy"},          {"ES", "Spain"},        {"PL", "Poland"},
    {"RO", "Romania"},        {"BG", "Bulgaria"},     {"GR", "Greece"},
    {"PT", "Portugal"},       {"CZ", "Czech Republic"}, {"HU", "Hungary"},
    {"SK", "Slovakia"},       {"HR", "Croatia"},      {"RS", "Serbia"},
    {"SA", "Saudi Arabia"},   {"AE", "United Arab Emirates"}, {"QA", "Qatar"},
    {"AZ", "Azerbaijan"},     {"GE", "Georgia"},      {"IQ", "Iraq"},
    {"RU", "Russia"},         {"UA", "Ukraine"},      {"KZ", "Kazakhstan"},
    {"SE", "Sweden"},         {"NO", "Norway"},       {"DK", "Denmark"},
    {"FI", "Finland"},
}};

// Language and region of a locale name such as "de_AT", "en-GB.UTF-8" or "tr".
std::pair<QString, QString> contactPhoneLocaleParts(const QString &localeName)
{
    // Drops the encoding and the modifier: "en-GB.UTF-8" becomes "en-GB" and "de_AT@euro" becomes
    // "de_AT".
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[_-]")), Qt::SkipEmptyParts);
    // The case is normalised here because later comparisons are case-sensitive.
    const QString language = parts.isEmpty() ? QString() : parts.first().toLower();
    QString region;
    // A region is the two-letter part after the language ("zh_Hant_TW" has a script between).
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 2) {
            region = parts[i].toUpper();
            break;
        }
    }
    // Either part may be empty: "tr" gives no region, and an empty name gives neither.
    return {language, region};
}

} // namespace

const QStringList &ContactPhoneCountryOrder::supportedCountries()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // the program's static objects are destroyed.
    static const QStringList countries = [] {
        QStringList codes;
        for (const ContactPhoneCountryRow &row : kContactPhoneCountryRows)
            codes.append(QString::fromLatin1(row.code));
        return codes;
    }();
    return countries;
}

bool ContactPhoneCountryOrder::isSupported(const QString &country)
{
    // The match is exact, so "de" or an empty string is not supported.
    return supportedCountries().contains(country);
}

QString ContactPhoneCountryOrder::preferredCountryForLocale(const QString &localeName)
{
    const auto [language, region] = contactPhoneLocaleParts(localeName);
    // The region is tested before the language, so "de_AT" gives AT, while "de_LU" has an
    // unsupported region and falls through to DE.
    if (isSupported(region))
        return region;
    if (language == QLatin1String("tr"))
        return QStringLiteral("TR");
    if (language == QLatin1String("de"))
        return QStringLiteral("DE");
    // Every other case ends here, for example "fr_CA" or an empty name. Each fallback code must
    // stay in the table, or the picker would list a country that isSupported() rejects.
    return QStringLiteral("GB");
}

QStringList ContactPhoneCountryOrder::orderedCountriesForLocale(const QString &localeName)
{
    const QString preferred = preferredCountryForLocale(localeName);
    // A copy, so the sorting below leaves the shared table order alone.
    QStringList others = supportedCountries();
    // Taken out before sorting so that the preferred country is not listed twice.
    others.removeAll(preferred);
    std::stable_sort(others.begin(), others.end(), [](const QString &a, const QString &b) {
        // Plain code-unit order of the names.
        return englishCountryName(a) < englishCountryName(b);
    });
    // For "tr" the list starts TR, AT, AZ, BE: Türkiye first, then Austria, Azerbaijan and
    // Belgium.
    others.prepend(preferred);
    return others;
}

QString ContactPhoneCountryOrder::englishCountryName(const QString &country)
{
    for (const ContactPhoneCountryRow &row : kContactPhoneCountryRows) {
        if (country == QLatin1String(row.code))
            return QString::fromUtf8(row.englishName);
    }
    // An unknown code is returned unchanged, so the caller still has something to show.
    return country;
}

} // namespace quorvalin
