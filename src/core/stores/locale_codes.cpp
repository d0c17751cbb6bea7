#include "core/stores/locale_codes.h"

#include <QHash>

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

} // namespace

QString LocaleCodes::canonicalLanguage(const QString &code)
{
    const QString lower = code.trimmed().toLower();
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

} // namespace quorvalin
