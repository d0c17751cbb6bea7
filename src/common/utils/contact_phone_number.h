#pragma once

#include "common/utils/contact_phone_country_order.h"

#include <QString>

#include <optional>

namespace quorvalin {

// A phone number as the library read it: its country, its calling code and its national
// (significant) number, digits only. Not necessarily a valid number.
struct ParsedContactPhone {
    QString country;
    QString callingCode;
    QString nationalNumber;

    bool operator==(const ParsedContactPhone &) const = default;
};

// Parsing, validation and formatting of contact phones. A contact phone is stored in E.164 form
// ("+905321234567") when it is valid for its country, otherwise as typed (trimmed). Shown as
// "+90 532 123 45 67", typed as "532 123 45 67" (national form without a trunk prefix). Pure:
// parsing problems give none, the text unchanged, or the validation key; they never throw.
namespace ContactPhoneNumber {

inline const QString kFormatErrorKey = QStringLiteral("create_offer_phone_format_error");

// A text starting with "+" as an international number, any other as a national number of the
// destination country. Validity is not checked.
std::optional<ParsedContactPhone> tryParse(const QString &text, const QString &destinationCountry = ContactPhoneCountryOrder::kDefaultCountry);
// The library's full validity check.
bool isValid(const ParsedContactPhone &number);
// "+", calling code and national number.
QString toE164(const ParsedContactPhone &number);
// The national form as the phone field shows it: the library's layout without a trunk prefix.
QString formatNational(const ParsedContactPhone &number);
// The text to store: the E.164 form of a valid number, else the trimmed text.
QString normalizeInputToE164(const QString &text, const QString &country);
// Nothing when blank or valid for the country; else kFormatErrorKey.
std::optional<QString> validateOptional(const std::optional<QString> &text, const QString &country);
// A stored text: without "+", the first supported country (in table order) whose numbers it
// fits; otherwise (or with "+") as tryParse for TR.
std::optional<ParsedContactPhone> tryParseStored(const QString &stored);
// The country of tryParseStored, or TR.
QString resolveCountryForStored(const QString &stored);
// "+", calling code, a blank and the national form; the trimmed text when unreadable.
QString formatForDisplay(const QString &stored);
// The national form for the phone field; the trimmed text when unreadable.
QString formatForNationalInput(const QString &stored, const QString &country);
// The national form of a number being typed; bare digits when the library cannot read it yet.
QString formatPartialNationalInput(const QString &text, const QString &country);

} // namespace ContactPhoneNumber

} // namespace quorvalin
