/*
 * Answers per-country phone questions through ContactPhoneLibrary; countryNameKey only builds a
 * key and does not check the country.
 */
#include "common/constants/contact_phone_constants.h"

#include "common/utils/contact_phone_library.h"

namespace quorvalin {

QString ContactPhoneConstants::dialCode(const QString &country)
{
    return ContactPhoneLibrary::instance().dialCode(country);
}

QString ContactPhoneConstants::countryNameKey(const QString &country)
{
    return QStringLiteral("contact_phone_country_") + country.toLower();
}

} // namespace quorvalin
