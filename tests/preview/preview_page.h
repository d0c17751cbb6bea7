#pragma once

#include "core/app/bundled_fonts.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QString>
#include <QUrl>

#include <cstdio>

// Loads one QML page of the module into a view as the preview tools show it: bundled fonts,
// the Basic style, the page sized to the view. False, with the errors on stderr, when it fails.
inline bool loadPreviewPage(QQuickView &view, const QString &page)
{
    quorvalin::BundledFonts::loadAll();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl::fromLocalFile(page));
    if (view.status() == QQuickView::Ready)
        return true;
    for (const QQmlError &error : view.errors())
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
    return false;
}
