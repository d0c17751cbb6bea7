/*
 * Normalises and checks typed addresses and counts password characters, throwing AuthException
 * when a rule is broken; checkedEmail() tests the trimmed, lower-cased form and returns it, so
 * callers should go on with its result and not with the raw text.
 */
#include "platform/cloud/auth/auth_input_checks.h"

#include "platform/cloud/auth/auth_exception.h"

#include <QRegularExpression>

namespace quorvalin::AuthInputChecks {

QString normalizeEmail(const QString &email)
{
    return email.trimmed().toLower();
}

QString checkedEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@"<>(),;:\\\[\]]+@[^\s@"<>(),;:\\\[\]]+\.[^\s@"<>(),;:\\\[\]]+$)"));
    const QString normalised = normalizeEmail(email);
    if (normalised.size() > 254 || !pattern.match(normalised).hasMatch())
        throw AuthException(AuthException::kInvalidEmail);
    // Format characters such as a zero-width space pass the pattern, yet would let two different
    // addresses look alike.
    for (const QChar c : normalised)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            throw AuthException(AuthException::kInvalidEmail);
    return normalised;
}

void checkPasswordStrength(const QString &password)
{
    // Counts code points, not UTF-16 units: three emoji outside the basic plane have size() 6 but
    // count as 3 and are refused.
    if (password.toUcs4().size() < kMinimumPasswordLength)
        throw AuthException(AuthException::kWeakPassword);
}

} // namespace quorvalin::AuthInputChecks
