#include "core/app/app_entry_point.h"

#include "core/app/bundled_fonts.h"
#include "core/utils/app_error_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

namespace quorvalin {

namespace {

QUrl rootViewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/core/app/QuorvalinApp.qml"));
}

} // namespace

std::unique_ptr<QQmlComponent> prepareApplicationEngine(QQmlEngine &engine)
{
    // Before the first import of the controls.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // An installed program keeps the module's qmldir and type information in lib/qml beside
    // its bin folder; the module itself is compiled into the library and found in its
    // resources first.
    const QDir installedModules(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/qml"));
    if (installedModules.exists())
        engine.addImportPath(installedModules.canonicalPath());
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Errors of the screens reach the error dialog.
    AppErrorHandler::instance().attachEngine(&engine);
    // Loading only: nothing of the root view is made before runApplication().
    return std::make_unique<QQmlComponent>(&engine, rootViewUrl(), QQmlComponent::Asynchronous);
}

void runApplication(QQuickView &view)
{
    BundledFonts::loadAll();
    // Takes the types the prepared engine has loaded, waiting for what is still loading.
    view.setSource(rootViewUrl());
}

} // namespace quorvalin
