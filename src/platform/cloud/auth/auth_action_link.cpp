#include "platform/cloud/auth/auth_action_link.h"

#include <QUrl>
#include <QUrlQuery>

namespace quorvalin {

QString AuthActionLink::toString() const
{
    // QUrlQuery takes a "%" followed by two hex digits as an escape already made, so the values
    // go in encoded; the codes the store makes (URL-safe Base64) come out as they are.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), QString::fromLatin1(QUrl::toPercentEncoding(mode)));
    query.addQueryItem(QStringLiteral("oobCode"), QString::fromLatin1(QUrl::toPercentEncoding(oobCode)));
    QUrl url(QStringLiteral("quorvalin://auth/action"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<AuthActionLink> AuthActionLink::parse(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("quorvalin") || url.host() != QStringLiteral("auth")
        || url.path() != QStringLiteral("/action"))
        return std::nullopt;
    const QUrlQuery query(url);
    AuthActionLink link{query.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded),
                        query.queryItemValue(QStringLiteral("oobCode"), QUrl::FullyDecoded)};
    if ((link.mode != QLatin1String(kVerifyEmail) && link.mode != QLatin1String(kResetPassword))
        || link.oobCode.isEmpty())
        return std::nullopt;
    return link;
}

} // namespace quorvalin
