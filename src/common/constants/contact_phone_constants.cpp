#include "common/constants/contact_phone_constants.h"

#include <phonenumbers/phonenumberutil.h>

namespace quorvalin {

QString ContactPhoneConstants::dialCode(const QString &country)
{
    const int code = i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(country.toUpper().toStdString());
    return code > 0 ? QString::number(code) : QString();
}

QString ContactPhoneConstants::countryNameKey(const QString &country)
{
    return QStringLiteral("contact_phone_country_") + country.toLower();
}

} // namespace quorvalin
