#include "features/auth/utils/bootstrap_display_name.h"

#include "core/utils/app_user_lookup.h"

#include <QStringList>

namespace quorvalin {

QString deriveBootstrapDisplayName(const QString &email)
{
    const QString fallback = QStringLiteral("Root Admin");
    const QString normalized = normalizeEmail(email);
    const qsizetype at = normalized.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return fallback;
    QString local = normalized.left(at);
    local.replace(QLatin1Char('.'), QLatin1Char(' '));
    if (local.isEmpty())
        return fallback;
    QStringList words;
    for (const QString &piece : local.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // QString::toUpper does not depend on the interface language: "i" is always "I".
        const qsizetype first = piece.at(0).isHighSurrogate() && piece.size() > 1 ? 2 : 1;
        words.append(piece.left(first).toUpper() + piece.mid(first));
    }
    // Dots alone ("..@x") leave no word: a member needs a name.
    return words.isEmpty() ? fallback : words.join(QLatin1Char(' '));
}

} // namespace quorvalin
