#pragma once

#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "support/virtual_time_test.h"

#include <QByteArray>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace quorvalin::test {

// A window with a page stack whose first page holds a picker item of the given size: the crop
// editor opens over it. Files to choose are written into a temporary folder. On virtual time, so
// that a snack bar's timer ends with the test instead of outliving the clock it runs on.
class CropPickerHostTest : public VirtualTimeTest {
protected:
    CropPickerHostTest(int pickerWidth, int pickerHeight) : m_pickerWidth(pickerWidth), m_pickerHeight(pickerHeight) {}

    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\n"
                                         "Window { width: 900; height: 700; visible: true\n"
                                         "    StackView { objectName: \"stack\"; anchors.fill: parent\n"
                                         "        initialItem: Item { objectName: \"home\"\n"
                                         "            Item { objectName: \"picker\"; width: %1; height: %2 } } } }")
                              .arg(m_pickerWidth)
                              .arg(m_pickerHeight)
                              .toUtf8(),
                          QUrl(QStringLiteral("file:///views/PickerHost.qml")));
        window.reset(component.create());
        ASSERT_TRUE(window) << component.errorString().toStdString();
        stack = window->findChild<QQuickItem *>(QStringLiteral("stack"));
        picker = window->findChild<QQuickItem *>(QStringLiteral("picker"));
        ASSERT_TRUE(stack && picker);
    }

    QUrl writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }

    // The alert snack bar with that key's text shows, and goes when its time is up.
    void expectAlertThatGoes(const QString &messageKey)
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(QTest::qWaitFor([] { return AppSnackBar::instance().currentView() != nullptr; }, 5000));
        EXPECT_EQ(AppSnackBar::instance().currentView()->property("message").toString(), LabelTranslation::translate(messageKey));
        clock->advance(10s);
        EXPECT_TRUE(QTest::qWaitFor([] { return AppSnackBar::instance().currentView() == nullptr; }, 5000));
    }

    QObject *page() const { return stack->property("currentItem").value<QObject *>(); }
    bool onEditor() const { return page() && page()->objectName() == QLatin1String("imageCropEditorPage"); }
    bool editorReady() const { return onEditor() && !page()->property("loading").toBool(); }

    QTemporaryDir folder;
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *stack = nullptr;
    QQuickItem *picker = nullptr;

private:
    int m_pickerWidth;
    int m_pickerHeight;
};

} // namespace quorvalin::test
