#include "core/app/app_entry_point.h"

#include "core/app/bundled_fonts.h"
#include "core/utils/app_error_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

namespace quorvalin {

void runApplication(QQuickView &view)
{
    BundledFonts::loadAll();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // An installed program keeps the module's qmldir and type information in lib/qml beside
    // its bin folder; the module itself is compiled into the library and found in its
    // resources first.
    const QDir installedModules(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/qml"));
    if (installedModules.exists())
        view.engine()->addImportPath(installedModules.canonicalPath());
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Errors of the screens reach the error dialog.
    AppErrorHandler::instance().attachEngine(view.engine());
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/core/app/QuorvalinApp.qml")));
}

} // namespace quorvalin
