#pragma once

#include "common/utils/page_presence.h"
#include "features/settings/controllers/parameters_controller.h"

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class AppPopupPresentation;
class ParametersEntryEditorState;

// What the parameter list pages share (pricing tiers, payment types, production stages): their
// own ParametersController, made with the page and deleted with it, and whether the page is still
// shown (results that arrive after it has gone are dropped).
class ParametersListPageState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(quorvalin::ParametersController *controller READ controller CONSTANT)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    ParametersController *controller() const { return m_controller; }
    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    // The navigator removed the page.
    Q_INVOKABLE void markGone() { m_presence.markGone(); }
    bool isShown() const { return m_presence.isShown(); }

Q_SIGNALS:
    void viewChanged();

protected:
    // On AppSettings::instance().
    explicit ParametersListPageState(QObject *parent = nullptr);
    // The editor sheet of a state, which goes with the sheet; null (the failure reported) when
    // context is shown by no QML engine.
    static AppPopupPresentation *presentEditor(ParametersEntryEditorState *editor, const QString &sheetFile, QQuickItem *context);

private:
    ParametersController *m_controller;
    PagePresence m_presence;
};

} // namespace quorvalin
