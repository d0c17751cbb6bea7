/*
 * Installs the brand icon's image provider when QML creates the singleton, and answers where the
 * icon is found.
 */
#include "common/constants/app_assets.h"

#include "common/widgets/brand_icon_image_provider.h"
#include "platform/files/asset_directory.h"

#include <QQmlEngine>

namespace quorvalin {

AppAssets *AppAssets::create(QQmlEngine *engine, QJSEngine *)
{
    // Without an engine the provider is skipped, but an instance is still returned.
    if (engine)
        BrandIconImageProvider::installOn(*engine);
    return new AppAssets;
}

QUrl AppAssets::brandIcon()
{
    return BrandIconImageProvider::iconUrl();
}

QString AppAssets::brandIconPath()
{
    return AssetDirectory::filePath(QStringLiteral("images/app_icon.png"));
}

} // namespace quorvalin
