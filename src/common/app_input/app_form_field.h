#pragma once

#include "common/app_input/app_form.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// One field's part in its form: it registers with the nearest AppForm above `item` and runs
// `validator` on `text` when the form validates. A validator returns an error text (or a
// translation key, which the field translates when asked to) or nothing (null, undefined).
// The error stays until the form validates again or resets.
//   AppFormField { item: root; text: field.text; validator: root.validator }
class AppFormField : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QJSValue validator READ validator WRITE setValidator NOTIFY validatorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(quorvalin::AppForm *form READ form NOTIFY formChanged)

public:
    explicit AppFormField(QObject *parent = nullptr);
    ~AppFormField() override;

    // Called by a form that is going away.
    void forgetForm(const AppForm *form);

    // Runs the validator: true when the text passes (or there is no validator).
    Q_INVOKABLE bool validate();
    Q_INVOKABLE void reset();

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    QJSValue validator() const { return m_validator; }
    void setValidator(const QJSValue &validator);
    bool hasError() const { return m_hasError; }
    const QString &error() const { return m_error; }
    AppForm *form() const { return m_form; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void itemChanged();
    void textChanged();
    void validatorChanged();
    void errorChanged();
    void formChanged();

private:
    void findForm();
    void setError(bool hasError, const QString &error);

    QPointer<QQuickItem> m_item;
    QString m_text;
    QJSValue m_validator;
    bool m_hasError = false;
    QString m_error;
    QPointer<AppForm> m_form;
    bool m_complete = false;
    QMetaObject::Connection m_itemParentWatch;
};

} // namespace quorvalin
