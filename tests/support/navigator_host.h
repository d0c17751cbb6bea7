#pragma once

// A window with a StackView whose first page ("home") is the context that tests push real pages
// from, on an engine that finds the application's QML module.

#include <QCoreApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin::test {

class NavigatorHost {
public:
    // False, with a failure recorded, when the host does not load.
    bool open(int width = 1280, int height = 800)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\n"
                                         "Window { width: %1; height: %2; visible: true\n"
                                         "    StackView { objectName: \"stack\"; anchors.fill: parent\n"
                                         "        initialItem: Item { objectName: \"home\" } } }")
                              .arg(width)
                              .arg(height)
                              .toUtf8(),
                          QUrl(QStringLiteral("file:///views/NavigatorHost.qml")));
        window.reset(component.create());
        EXPECT_TRUE(window) << component.errorString().toStdString();
        if (!window)
            return false;
        stack = window->findChild<QQuickItem *>(QStringLiteral("stack"));
        home = window->findChild<QQuickItem *>(QStringLiteral("home"));
        EXPECT_TRUE(stack && home);
        return stack && home;
    }
    void close()
    {
        window.reset();
        QCoreApplication::processEvents();
    }

    QQuickItem *current() const { return stack->property("currentItem").value<QQuickItem *>(); }
    int depth() const { return stack->property("depth").toInt(); }
    void pop()
    {
        QJSValue view = engine.toScriptValue(static_cast<QObject *>(stack));
        view.property(QStringLiteral("pop")).callWithInstance(view);
    }
    // The page of that name on top of home, within five seconds.
    bool shows(const QString &objectName) const
    {
        return QTest::qWaitFor([&] { return depth() == 2 && current() && current()->objectName() == objectName; }, 5000);
    }

    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *stack = nullptr;
    QQuickItem *home = nullptr;
};

} // namespace quorvalin::test
