/*
 * Passes the work that needs the phone library to the table of ContactPhoneLibrary::instance(),
 * and builds the storing, validating and country lookup on top of it. Parsing and validity are
 * separate steps: text is first parsed, and only a parsed number can be checked or written as
 * E.164.
 */
#include "common/utils/contact_phone_number.h"

#include "common/utils/contact_phone_library.h"

namespace quorvalin {

std::optional<ParsedContactPhone> ContactPhoneNumber::tryParse(const QString &text, const QString &destinationCountry)
{
    return ContactPhoneLibrary::instance().tryParse(text, destinationCountry);
}

bool ContactPhoneNumber::isValid(const ParsedContactPhone &number)
{
    return ContactPhoneLibrary::instance().isValid(number);
}

QString ContactPhoneNumber::toE164(const ParsedContactPhone &number)
{
    // Joins the parts without checking them: "90" and "5321234567" give "+905321234567". Callers
    // that need a valid number call isValid first.
    return QStringLiteral("+") + number.callingCode + number.nationalNumber;
}

QString ContactPhoneNumber::formatNational(const ParsedContactPhone &number)
{
    return ContactPhoneLibrary::instance().formatNational(number);
}

QString ContactPhoneNumber::normalizeInputToE164(const QString &text, const QString &country)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const std::optional<ParsedContactPhone> parsed = tryParse(trimmed, country);
    // A parsed number may still be invalid, so both checks must pass. Otherwise the typed text is
    // kept below, and the user's input is not lost.
    if (parsed && isValid(*parsed))
        return toE164(*parsed);
    return trimmed;
}

std::optional<QString> ContactPhoneNumber::validateOptional(const std::optional<QString> &text, const QString &country)
{
    // The field is optional, so a missing or blank text is no error.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const std::optional<ParsedContactPhone> parsed = tryParse(*text, country);
    // The result is an error key, so here a value means failure and none means accepted, the
    // reverse of tryParse.
    if (!parsed || !isValid(*parsed))
        return kFormatErrorKey;
    return std::nullopt;
}

std::optional<ParsedContactPhone> ContactPhoneNumber::tryParseStored(const QString &stored)
{
    return ContactPhoneLibrary::instance().tryParseStored(stored);
}

QString ContactPhoneNumber::resolveCountryForStored(const QString &stored)
{
    const std::optional<ParsedContactPhone> parsed = tryParseStored(stored);
    return parsed ? parsed->country : ContactPhoneCountryOrder::kDefaultCountry;
}

QString ContactPhoneNumber::formatForDisplay(const QString &stored)
{
    return ContactPhoneLibrary::instance().formatForDisplay(stored);
}

QString ContactPhoneNumber::formatForNationalInput(const QString &stored, const QString &country)
{
    return ContactPhoneLibrary::instance().formatForNationalInput(stored, country);
}

QString ContactPhoneNumber::formatPartialNationalInput(const QString &text, const QString &country)
{
    return ContactPhoneLibrary::instance().formatPartialNationalInput(text, country);
}

} // namespace quorvalin
