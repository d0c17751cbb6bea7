// libquorvalin_contact_phone.so: the phone-number library's part of ContactPhoneNumber, opened by the
// application library on first use (common/utils/contact_phone_library.h).
#include "common/utils/contact_phone_library.h"

#include <phonenumbers/asyoutypeformatter.h>
#include <phonenumbers/phonemetadata.pb.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <memory>
#include <string>

namespace quorvalin {

namespace {

using i18n::phonenumbers::AsYouTypeFormatter;
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

PhoneNumberUtil &phoneUtil()
{
    return *PhoneNumberUtil::GetInstance();
}

// The library reads no number from a longer text (it refuses more than 250 characters of
// number), and the time its parser takes grows with the square of the length: a long paste
// would stall the field on every keystroke.
constexpr qsizetype kLongestParsedText = 512;

std::optional<PhoneNumber> parseWithLibrary(const QString &text, const QString &region)
{
    if (text.size() > kLongestParsedText)
        return std::nullopt;
    PhoneNumber number;
    if (phoneUtil().Parse(text.toStdString(), region.toUpper().toStdString(), &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    return number;
}

ParsedContactPhone toParsedContactPhone(const PhoneNumber &number)
{
    std::string region;
    phoneUtil().GetRegionCodeForNumber(number, &region);
    if (region.empty() || region == "ZZ")
        phoneUtil().GetRegionCodeForCountryCode(number.country_code(), &region);
    std::string national;
    phoneUtil().GetNationalSignificantNumber(number, &national);
    return {QString::fromStdString(region), QString::number(number.country_code()), QString::fromStdString(national)};
}

std::optional<PhoneNumber> libraryNumberOf(const ParsedContactPhone &parsed)
{
    return parseWithLibrary(QStringLiteral("+") + parsed.callingCode + parsed.nationalNumber, QStringLiteral("ZZ"));
}

// The national form without a trunk prefix: the library's international form after "+cc ".
// (Its national form adds the trunk prefix: "0532 ...", "(0212) ...".)
QString nationalFormOf(const ParsedContactPhone &parsed)
{
    const std::optional<PhoneNumber> number = libraryNumberOf(parsed);
    if (!number)
        return parsed.nationalNumber;
    std::string formatted;
    phoneUtil().Format(*number, PhoneNumberUtil::INTERNATIONAL, &formatted);
    const QString text = QString::fromStdString(formatted);
    const QString prefix = QStringLiteral("+") + parsed.callingCode;
    if (!text.startsWith(prefix))
        return parsed.nationalNumber;
    return text.mid(prefix.size()).trimmed();
}

// While a number is short the library keeps a typed trunk 0 as part of it ("0212" for TR: too
// short to tell the prefix from a short number), so it has not read a national number yet.
bool keepsTrunkZero(const PhoneNumber &number, const QString &country)
{
    if (!number.italian_leading_zero())
        return false;
    std::string prefix;
    phoneUtil().GetNddPrefixForRegion(country.toUpper().toStdString(), true, &prefix);
    return prefix == "0";
}

// The as-you-type formatter lays out at most an international prefix, a calling code and the
// longest national number; digits after those come out as typed. Each digit it takes copies
// everything before it, so a long paste fed whole would cost the square of its length: only
// this many go through it and the rest are appended unchanged, with the same result.
constexpr qsizetype kAsYouTypeFormattedDigits = 64;

QString formatBareDigits(const QString &text, const QString &country)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return QString();
    const std::unique_ptr<AsYouTypeFormatter> formatter(phoneUtil().GetAsYouTypeFormatter(country.toUpper().toStdString()));
    std::string result;
    const qsizetype formatted = std::min(digits.size(), kAsYouTypeFormattedDigits);
    for (qsizetype i = 0; i < formatted; ++i)
        formatter->InputDigit(static_cast<i18n::phonenumbers::char32>(digits.at(i).unicode()), &result);
    return QString::fromStdString(result) + digits.mid(formatted);
}

std::optional<ParsedContactPhone> tryParse(const QString &text, const QString &destinationCountry)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A "+" text names its country by the calling code.
    const QString region = trimmed.startsWith(QLatin1Char('+')) ? QStringLiteral("ZZ") : destinationCountry;
    const std::optional<PhoneNumber> number = parseWithLibrary(trimmed, region);
    if (!number)
        return std::nullopt;
    return toParsedContactPhone(*number);
}

bool isValid(const ParsedContactPhone &number)
{
    const std::optional<PhoneNumber> parsed = libraryNumberOf(number);
    return parsed && phoneUtil().IsValidNumber(*parsed);
}

std::optional<ParsedContactPhone> tryParseStored(const QString &stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (!trimmed.startsWith(QLatin1Char('+'))) {
        for (const QString &country : ContactPhoneCountryOrder::supportedCountries()) {
            const std::optional<PhoneNumber> number = parseWithLibrary(trimmed, country);
            if (number && phoneUtil().IsValidNumberForRegion(*number, country.toStdString()))
                return toParsedContactPhone(*number);
        }
    }
    return tryParse(trimmed, ContactPhoneCountryOrder::kDefaultCountry);
}

QString formatForDisplay(const QString &stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const std::optional<ParsedContactPhone> parsed = tryParseStored(trimmed);
    if (!parsed)
        return trimmed;
    return QStringLiteral("+") + parsed->callingCode + QLatin1Char(' ') + nationalFormOf(*parsed);
}

QString formatForNationalInput(const QString &stored, const QString &country)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return QString();
    std::optional<ParsedContactPhone> parsed = tryParseStored(trimmed);
    if (!parsed)
        parsed = tryParse(trimmed, country);
    if (!parsed)
        return trimmed;
    return nationalFormOf(*parsed);
}

QString formatPartialNationalInput(const QString &text, const QString &country)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.startsWith(QLatin1Char('+'))) {
        if (const std::optional<ParsedContactPhone> parsed = tryParse(trimmed, country))
            return nationalFormOf(*parsed);
    }
    const std::optional<PhoneNumber> number = parseWithLibrary(trimmed, country);
    if (number && !keepsTrunkZero(*number, country))
        return nationalFormOf(toParsedContactPhone(*number));
    return formatBareDigits(trimmed, country);
}

QString dialCode(const QString &country)
{
    const int code = phoneUtil().GetCountryCodeForRegion(country.toUpper().toStdString());
    return code > 0 ? QString::number(code) : QString();
}

const ContactPhoneLibrary kFunctions{
    tryParse,
    isValid,
    nationalFormOf,
    tryParseStored,
    formatForDisplay,
    formatForNationalInput,
    formatPartialNationalInput,
    dialCode,
};

} // namespace

} // namespace quorvalin

// What libquorvalin_app.so looks up when it opens this library (ContactPhoneLibrary::instance).
extern "C" Q_DECL_EXPORT const quorvalin::ContactPhoneLibrary *quorvalinContactPhoneLibrary()
{
    return &quorvalin::kFunctions;
}
