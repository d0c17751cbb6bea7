#include "common/constants/app_assets.h"

#include "platform/files/asset_directory.h"

namespace quorvalin {

AppAssets::AppAssets(QObject *parent)
    : QObject(parent)
{
}

QString AppAssets::brandIconPath()
{
    return AssetDirectory::filePath(QStringLiteral("images/app_icon.png"));
}

} // namespace quorvalin
