#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvalin {

// What the editor sheets of the parameter lists share (pricing tiers, payment types, production
// stages): the title and submit label, the busy flag of a confirm, and the delete that asks first.
// Each opening of a sheet has its own state, which goes with the sheet.
//
// A confirm sets the busy flag, lets the spinner paint, then runs the confirm action (the change
// and its store); when the action fails the flag clears, the sheet stays open and the failure
// reaches the error handler.
class ParametersEntryEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a parameters list page")
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(QString submitKey READ submitKey CONSTANT)
    Q_PROPERTY(bool isAdding READ isAdding CONSTANT)
    Q_PROPERTY(bool isDark READ isDark CONSTANT)
    Q_PROPERTY(bool hasDeleteAction READ hasDeleteAction CONSTANT)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY draftChanged)

public:
    using Action = std::function<QCoro::Task<void>()>;

    struct DeleteQuestion {
        QString titleKey = {};
        QString messageKey = {};
        QString actionKey = {};
    };

    struct Setup {
        QString titleKey = {};
        bool adding = true;
        bool isDark = false;
        DeleteQuestion deleteQuestion = {};
        // Null: the sheet offers no delete.
        Action deleteAction = {};
    };

    QString titleKey() const { return m_setup.titleKey; }
    QString submitKey() const { return m_setup.adding ? QStringLiteral("add") : QStringLiteral("save"); }
    bool isAdding() const { return m_setup.adding; }
    bool isDark() const { return m_setup.isDark; }
    bool hasDeleteAction() const { return bool(m_setup.deleteAction); }
    bool isSubmitting() const { return m_isSubmitting; }
    virtual bool canConfirm() const = 0;

    // From the sheet that holds `sheet`; nothing while a confirm runs or when it cannot confirm.
    Q_INVOKABLE void submit(QQuickItem *sheet);
    // Asks first; a confirmed delete closes the sheet, runs the delete and then the success haptic.
    Q_INVOKABLE void requestDelete(QQuickItem *sheet);
    static QCoro::Task<void> submitFrom(QPointer<ParametersEntryEditorState> state, QPointer<QQuickItem> sheet);
    static QCoro::Task<void> deleteFrom(QPointer<ParametersEntryEditorState> state, QPointer<QQuickItem> sheet);

    // Whether the sheet holding item is still shown and not ending.
    static bool isSheetShown(const QPointer<QQuickItem> &item);

Q_SIGNALS:
    void isSubmittingChanged();
    void draftChanged();

protected:
    explicit ParametersEntryEditorState(Setup setup, QObject *parent = nullptr);
    // The work of a confirm, made from the draft when the confirm starts.
    virtual Action confirmAction() const = 0;

private:
    void setSubmitting(bool value);

    Setup m_setup;
    bool m_isSubmitting = false;
    bool m_isDeleting = false;
};

} // namespace quorvalin
