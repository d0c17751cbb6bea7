#pragma once

#include "common/widgets/app_popup_presentation.h"
#include "features/calculator/models/configurator_template_failure.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

class ConfiguratorTemplateEditorSession;

// The templates card's one entry point: starts the live list, shows the chooser and, when the
// chooser asks for it, the editor for the configurator's current layout.
//   QML: ConfiguratorTemplatesFlow.open(item)
//   C++: auto flowing = ConfiguratorTemplatesFlow::run(item); co_await flowing;
class ConfiguratorTemplatesFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kChooserUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/widgets/templates/ConfiguratorTemplatesChooser.qml");
    inline static const QString kEditorUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/widgets/templates/ConfiguratorTemplateEditorSheet.qml");
    inline static const QString kFailureDialogUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/widgets/templates/ConfiguratorTemplateFailureDialog.qml");
    // What the chooser closes with to ask for the editor.
    inline static const QString kCreateResult = QStringLiteral("create");
    static constexpr double kChooserMaxHeightRatio = 0.75;

    explicit ConfiguratorTemplatesFlow(QObject *parent = nullptr) : QObject(parent) {}

    // Runs the flow detached; its unexpected failures reach the error handler.
    Q_INVOKABLE void open(QQuickItem *context);
    // Completes when the chooser, and the editor if it was opened, have closed.
    static QCoro::Task<void> run(QQuickItem *context);

    // The chooser over context's window (StateError when context has no QML engine).
    static AppPopupPresentation *presentChooser(QQuickItem *context);
    // The editor for the configurator's current layout, storing through the template controller.
    static AppPopupPresentation *presentCreateEditor(QQuickItem *context);
    // The editor of a session, which it takes over (it goes with the popup).
    static AppPopupPresentation *presentEditor(ConfiguratorTemplateEditorSession *session, QQuickItem *context);
    // True when a template was stored; nothing otherwise.
    static QCoro::Task<std::optional<bool>> showCreateEditor(QQuickItem *context);

    // The same presenters for QML (a script error and null when they fail).
    Q_INVOKABLE QObject *showChooser(QQuickItem *context);
    Q_INVOKABLE QObject *showCreateEditorSheet(QQuickItem *context);

    // The failure's text in the error dialog; completes when it has closed.
    static QCoro::Task<void> showFailure(QQuickItem *context, ConfiguratorTemplateFailure failure);
    // Whether the sheet holding item is still shown and not ending.
    static bool isShown(const QPointer<QQuickItem> &item);
    // Whether the calling view still exists in a window and is visible.
    static bool isOnScreen(const QPointer<QQuickItem> &item);
    static void close(QQuickItem *sheet, bool stored);
};

} // namespace quorvalin
