#pragma once

#include "core/services/navigation_service.h"
#include "core/utils/app_snack_bar.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin::test {

// A root view made by a QML engine in a window, set as the navigator, so that snack bars and
// dialogs can be drawn on it. The navigator is the test's to clear.
struct SnackBarRootView {
    // The name only tells the QML engine's source apart in messages.
    void show(const QString &name)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nItem { width: 600; height: 400 }", QUrl(QStringLiteral("qrc:/") + name + QStringLiteral(".qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(600, 400);
        root->setParentItem(window->contentItem());
        NavigationService::instance().setNavigator(root.get());
    }

    // The message of the snack bar shown now; empty for none.
    static QString shownText()
    {
        QObject *view = AppSnackBar::instance().currentView();
        return view ? view->property("message").toString() : QString();
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
};

} // namespace quorvalin::test
