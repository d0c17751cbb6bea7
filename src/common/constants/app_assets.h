#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Addresses of the image assets that screens show, in the asset folder of this installation.
class AppAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl brandIcon READ brandIcon CONSTANT)

public:
    explicit AppAssets(QObject *parent = nullptr);

    // The application's icon image, assets/images/app_icon.png.
    static QString brandIconPath();
    static QUrl brandIcon() { return QUrl::fromLocalFile(brandIconPath()); }
};

} // namespace quorvalin
