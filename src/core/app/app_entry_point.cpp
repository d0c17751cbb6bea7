#include "core/app/app_entry_point.h"

#include "core/app/bundled_fonts.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

namespace quorvalin {

void runApplication(QQuickView &view)
{
    BundledFonts::loadAll();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/core/app/QuorvalinApp.qml")));
}

} // namespace quorvalin
