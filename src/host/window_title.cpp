/*
 * Builds a window title from a product name and an optional version entry in a map.
 */
#include "host/window_title.h"

#include "core/app/app_version.h"

namespace quorvalin {

QString windowTitle(const std::optional<QVariantMap> &info)
{
    const QString product = QString::fromLatin1(kProductName);
    if (!info)
        return product;
    const auto it = info->constFind(QString::fromLatin1(kVersionKey));
    // A version held as another type, such as a number, is not converted to text.
    if (it == info->cend() || it->metaType().id() != QMetaType::QString)
        return product;
    return product + QStringLiteral(" v") + it->toString();
}

std::optional<QVariantMap> buildInfoDictionary()
{
    return QVariantMap{{QString::fromLatin1(kVersionKey), QString::fromLatin1(kAppVersion)}};
}

} // namespace quorvalin
