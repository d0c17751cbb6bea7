#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// Addresses of the image assets that screens show, in the asset folder of this installation.
class AppAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl brandIcon READ brandIcon CONSTANT)

public:
    // The engine's instance; gives the engine the image provider of the brand icon. (QML takes
    // a default constructor over this factory, so there is none.)
    static AppAssets *create(QQmlEngine *engine, QJSEngine *);

    // The application's icon image, assets/images/app_icon.png.
    static QString brandIconPath();
    // The same image for an Image item, decoded ahead (BrandIconImageProvider).
    static QUrl brandIcon();

private:
    AppAssets() = default;
};

} // namespace quorvalin
