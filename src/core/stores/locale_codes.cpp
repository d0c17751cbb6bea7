/*
 * Reduces locale objects and locale names to canonical language and region codes, so that callers
 * can compare them with plain string equality. Names are cut into parts by nameParts, and the part
 * picked then goes through the same canonical functions as the codes taken from a QLocale. The
 * tables of withdrawn codes are function-local statics, built on first use and not changed
 * afterwards.
 */
#include "core/stores/locale_codes.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace quorvalin {

namespace {

const QHash<QString, QString> &withdrawnLanguages()
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    return codes;
}

const QHash<QString, QString> &withdrawnRegions()
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return codes;
}

// "en_TR.UTF-8@euro" without its code set and modifier, split at '_' and '-'.
QStringList nameParts(const QString &localeName)
{
    QString name = localeName.trimmed();
    // The cut comes before the split: otherwise the hyphen in "UTF-8" would add a part of its own.
    // In "en_TR.UTF-8@euro" it falls at index 5 and leaves "en_TR".
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0)
        name.truncate(cut);
    return name.split(QRegularExpression(QStringLiteral("[_-]")), Qt::SkipEmptyParts);
}

bool isRegionSubtag(const QString &part)
{
    // Two letters or three digits: "TR" and "419" pass, the four-letter script "Hant" does not.
    static const QRegularExpression region(QStringLiteral("^([A-Za-z]{2}|[0-9]{3})$"));
    return region.match(part).hasMatch();
}

} // namespace

QString LocaleCodes::canonicalLanguage(const QString &code)
{
    const QString lower = code.trimmed().toLower();
    // A code that is not in the table is its own default, so "TR" gives "tr", while "IW" becomes
    // "iw" and then "he".
    return withdrawnLanguages().value(lower, lower);
}

QString LocaleCodes::canonicalRegion(const QString &code)
{
    const QString upper = code.trimmed().toUpper();
    return withdrawnRegions().value(upper, upper);
}

QString LocaleCodes::languageOf(const QLocale &locale)
{
    return canonicalLanguage(QLocale::languageToCode(locale.language()));
}

QString LocaleCodes::regionOf(const QLocale &locale)
{
    if (locale.territory() == QLocale::AnyTerritory)
        return QString();
    return canonicalRegion(QLocale::territoryToCode(locale.territory()));
}

QString LocaleCodes::languageOfName(const QString &localeName)
{
    const QStringList parts = nameParts(localeName);
    return parts.isEmpty() ? QString() : canonicalLanguage(parts.first());
}

QString LocaleCodes::regionOfName(const QString &localeName)
{
    const QStringList parts = nameParts(localeName);
    // A script ("Hant") may stand between the language and the region.
    for (qsizetype i = 1; i < parts.size() && i <= 2; ++i) {
        // For "zh_Hant_TW" index 1 fails this test and index 2 gives "TW". Index 0 is the language
        // and is not tried, so a bare "tr" has no region.
        if (isRegionSubtag(parts[i]))
            return canonicalRegion(parts[i]);
    }
    return QString();
}

QString LocaleCodes::systemLocaleName()
{
    for (const char *variable : {"LC_ALL", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        const QString language = languageOfName(name);
        // "C" and "POSIX" name no user language, so the next source is tried; "C.UTF-8" is reduced
        // to "c" and passed over too. An unset variable gives an empty language.
        if (!language.isEmpty() && language != QLatin1String("c") && language != QLatin1String("posix"))
            return name;
    }
    return QLocale::system().name();
}

} // namespace quorvalin
