#include "features/auth/pages/login/login_constants.h"

#include "core/utils/text_format_bridge.h"

namespace quorvalin {

QStringList LoginConstants::languageCodes()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("tr")};
}

QString LoginConstants::languageButtonLabelFor(const QString &languageCode)
{
    // Plain ASCII capitals: a Turkish upper-casing would turn "id" codes into dotted İ.
    return languageCode.toUpper();
}

QString LoginConstants::languageMenuLabelFor(const QString &languageCode)
{
    const QString name = TextFormatBridge::translate(languageCode, QStringLiteral("id"));
    return name.isEmpty() ? languageCode : name;
}

} // namespace quorvalin
