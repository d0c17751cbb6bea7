/*
 * Checks how a file is shared on the desktop: with no view to host a dialog it opens at once, and
 * with one a save dialog asks for a place, the copy is written there and the copy is opened. A
 * recording callback replaces the real opener. The dialog is found as a child of the QML engine
 * and answered by raising its signals, so makeView must come before saveDialog, and the event loop
 * must run before the dialog is gone.
 */
#include "platform/share/desktop_share_sheet.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

namespace {

class DesktopShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The save dialog suggests this file name, so the accepted-dialog test compares against
        // it.
        source = folder.filePath(QStringLiteral("quorvalin_configurator_preview_1.jpg"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg bytes");
    }

    // A view in a shown window, to host the save dialog.
    QQuickItem *makeView()
    {
        engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(engine.get());
        // The URL only gives the inline QML a base address; no such file is read.
        component.setData("import QtQuick\nWindow { width: 640; height: 480; visible: true\n"
                          "    Item { objectName: \"view\"; width: 100; height: 40 } }",
                          QUrl(QStringLiteral("file:///views/ShareSheetHost.qml")));
        window.reset(component.create());
        EXPECT_TRUE(window) << component.errorString().toStdString();
        // Null when the QML could not be created, so callers assert on the view before using it.
        return window ? window->findChild<QQuickItem *>(QStringLiteral("view")) : nullptr;
    }

    QObject *saveDialog() const
    {
        // Null means that no dialog is open. Needs the engine from makeView, as it is dereferenced
        // unchecked.
        return engine->findChild<QObject *>(QStringLiteral("desktopShareSaveDialog"), Qt::FindDirectChildrenOnly);
    }

    // Notes the path and reports success, so no application is started.
    DesktopShareSheet sheet{[this](const QString &path) {
        opened.append(path);
        return true;
    }};
    QStringList opened;
    QTemporaryDir folder;
    QString source;
    // Declared before the window and so destroyed after it, because objects made by an engine must
    // not outlive it.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> window;
};

QByteArray readShareFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(DesktopShareSheetTest, WithoutAViewTheFileOpensWithTheDefaultApplication)
{
    sheet.shareFile(ShareSheetRequest{source, QStringLiteral("image/jpeg"), QRectF(), nullptr});
    EXPECT_EQ(opened, QStringList{source});
}

TEST_F(DesktopShareSheetTest, AnAcceptedSaveDialogSavesTheCopyAndOpensIt)
{
    QQuickItem *view = makeView();
    ASSERT_TRUE(view);
    sheet.shareFile(ShareSheetRequest{source, QStringLiteral("image/jpeg"), QRectF(0, 0, 100, 40), view});
    QObject *dialog = saveDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("selectedFile").toUrl().fileName(), QStringLiteral("quorvalin_configurator_preview_1.jpg"));
    EXPECT_TRUE(opened.isEmpty()) << "nothing opens before the user chose";

    // The user's choice, as the dialog reports it (its own accept() would take the choice from
    // its fields, and write into the real Pictures folder).
    const QString target = folder.filePath(QStringLiteral("kept.jpg"));
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(target));
    // Raises the signal by name, so the sheet's handler runs with the target set just above.
    QMetaObject::invokeMethod(dialog, "accepted");
    // The dialog goes only once the event loop has run, so its absence has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saveDialog() == nullptr; }, 5000)) << "the dialog goes once answered";
    EXPECT_EQ(readShareFile(target), QByteArray("jpeg bytes"));
    EXPECT_EQ(opened, QStringList{target});
}

TEST_F(DesktopShareSheetTest, TheSaveDialogOffersTheSharedFilesKind)
{
    const struct {
        const char *mimeType;
        const char *filter;
    } rows[] = {{"image/jpeg", "JPEG (*.jpg *.jpeg)"}, {"application/pdf", "PDF (*.pdf)"}};
    // One view serves both rows, so each dialog must be gone before the next share; otherwise
    // saveDialog could find the old one and compare its filter.
    QQuickItem *view = makeView();
    ASSERT_TRUE(view);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mimeType);
        sheet.shareFile(ShareSheetRequest{source, QString::fromLatin1(row.mimeType), QRectF(), view});
        QObject *dialog = saveDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{QString::fromLatin1(row.filter)});
        QMetaObject::invokeMethod(dialog, "rejected");
        ASSERT_TRUE(QTest::qWaitFor([&] { return saveDialog() == nullptr; }, 5000));
    }
}

TEST_F(DesktopShareSheetTest, ACancelledSaveDialogSavesAndOpensNothing)
{
    QQuickItem *view = makeView();
    ASSERT_TRUE(view);
    sheet.shareFile(ShareSheetRequest{source, QStringLiteral("image/jpeg"), QRectF(), view});
    QObject *dialog = saveDialog();
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "rejected");
    ASSERT_TRUE(QTest::qWaitFor([&] { return saveDialog() == nullptr; }, 5000));
    // The recorder stays empty: a rejected dialog does not fall back to opening the source, as
    // sharing without a view does.
    EXPECT_TRUE(opened.isEmpty());
}

TEST(DesktopShareSheetCopy, ReplacesTheChosenFileAndReportsAMissingSource)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source = folder.filePath(QStringLiteral("a.jpg"));
    const QString target = folder.filePath(QStringLiteral("b.jpg"));
    // The target starts out longer than the source. Writing over it without cutting it short would
    // leave "new and longer", which the read below would reveal.
    for (const auto &[path, bytes] : {std::pair{source, QByteArray("new")}, std::pair{target, QByteArray("old and longer")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // saveCopy returns an error text, so an empty result means success.
    EXPECT_TRUE(DesktopShareSheet::saveCopy(source, target).isEmpty());
    EXPECT_EQ(readShareFile(target), QByteArray("new"));
    EXPECT_FALSE(DesktopShareSheet::saveCopy(folder.filePath(QStringLiteral("missing.jpg")), target).isEmpty());
    // The failed copy must leave the existing target as it was, so the old file may not be given
    // up before the source is known to be readable.
    EXPECT_EQ(readShareFile(target), QByteArray("new"));
}
