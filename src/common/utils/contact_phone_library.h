#pragma once

#include "common/utils/contact_phone_number.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The work of ContactPhoneNumber and ContactPhoneConstants::dialCode that needs the phone-number
// library. It lives in a library of its own, libquorvalin_contact_phone.so beside this one
// (src/loadable/contact_phone), opened on the first call: linked here, the phone-number library,
// protobuf and abseil were loaded and bound at every start, before the first frame, for the
// forms that read a phone much later.
struct ContactPhoneLibrary {
    std::optional<ParsedContactPhone> (*tryParse)(const QString &text, const QString &destinationCountry);
    bool (*isValid)(const ParsedContactPhone &number);
    QString (*formatNational)(const ParsedContactPhone &number);
    std::optional<ParsedContactPhone> (*tryParseStored)(const QString &stored);
    QString (*formatForDisplay)(const QString &stored);
    QString (*formatForNationalInput)(const QString &stored, const QString &country);
    QString (*formatPartialNationalInput)(const QString &text, const QString &country);
    QString (*dialCode)(const QString &country);

    // The functions of the opened library, once per process. When it cannot be opened (a broken
    // installation) the reason is logged once and every phone reads as unreadable: none parses,
    // none is valid, texts stay as given.
    static const ContactPhoneLibrary &instance();
};

// The name of the function that the library exports; it returns its ContactPhoneLibrary.
inline constexpr char kContactPhoneLibraryEntry[] = "quorvalinContactPhoneLibrary";

} // namespace quorvalin
