/*
 * Loads one inline QML document through a real engine and reads the outcome back as properties of
 * its root object. Each property tries one kind of exposure, such as a creatable controller, a
 * constant, a function or an enumerator. Component.onCompleted then drives the nested compose
 * controller, so method calls and property reads from script are covered as well.
 */
#include "features/announcements/controllers/announcement_compose_controller.h"
#include "features/announcements/controllers/announcements_page_controller.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace quorvalin {
namespace {

// What the announcement screens bind to reaches QML under its names: the controllers, the
// enumerations, the constants and the formatter.
TEST(AnnouncementQmlTypes, TheScreensReachTheControllersAndTheirValues)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Quorvalin\n"
                      "QtObject {\n"
                      "  property AnnouncementsPageController page: AnnouncementsPageController {}\n"
                      "  property AnnouncementDetailPageController detail: AnnouncementDetailPageController {}\n"
                      "  property bool modeSet: false\n"
                      "  property int limit: AnnouncementPageConstants.titleMaxLength\n"
                      "  property int options: AnnouncementPageConstants.permissionOptionList().length\n"
                      "  property string preview: AnnouncementDisplayFormatter.bodyPreview('  hi  ')\n"
                      "  property bool statuses: AnnouncementSendStatus.Partial === 2\n"
                      "  property bool shownState: detail.viewState === AnnouncementDetailPageController.NotFound\n"
                      "  Component.onCompleted: {\n"
                      "    page.composeController.setTargetingMode(AnnouncementTargetingMode.Users)\n"
                      "    modeSet = page.composeController.targetingMode === AnnouncementTargetingMode.Users\n"
                      "      && page.historyController.count === 0 && !page.isSending\n"
                      "  }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/announcement_qml_types_test.qml")));
    // Null means the document did not compile or instantiate, and errorString() then says why.
    // Declared after the engine, the root object is destroyed before it.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // Starts false and turns true only if onCompleted ran through and all its conditions held, so
    // a script error shows here too.
    EXPECT_TRUE(root->property("modeSet").toBool());
    EXPECT_EQ(root->property("limit").toInt(), 50);
    EXPECT_EQ(root->property("options").toInt(), 8);
    EXPECT_EQ(root->property("preview").toString(), QStringLiteral("hi"));
    EXPECT_TRUE(root->property("statuses").toBool());
    // The detail controller got no id and was not opened, so NotFound is its starting state.
    EXPECT_TRUE(root->property("shownState").toBool());
}

} // namespace
} // namespace quorvalin
