/*
 * Connects one input item to the form that encloses it and keeps the result of its last
 * validation. The form is looked up on completion and again when the item or its parent changes;
 * each move unregisters from the old form before registering with the new one. Validation turns
 * the validator's return value into an error state, and signals go out only on a real change.
 */
#include "common/app_input/app_form_field.h"

#include "common/app_input/app_form.h"
#include "common/utils/app_scope_lookup.h"

#include <QJSEngine>

namespace quorvalin {

AppFormField::AppFormField(QObject *parent) : QObject(parent) {}

AppFormField::~AppFormField()
{
    if (m_form)
        m_form->unregisterField(this);
}

bool AppFormField::validate()
{
    if (!m_validator.isCallable()) {
        setError(false, {});
        return true;
    }
    const QJSValue result = m_validator.call({QJSValue(m_text)});
    if (result.isError()) {
        // A validator that throws is a fault of the form: its message goes to the log as any
        // QML error would, and the field counts as failed so the form is not saved.
        qWarning("AppFormField: the validator failed: %s", qPrintable(result.toString()));
        // The error text stays empty, so hasError can be true without a message to show.
        setError(true, {});
        return false;
    }
    if (result.isNull() || result.isUndefined()) {
        setError(false, {});
        return true;
    }
    setError(true, result.toString());
    return false;
}

void AppFormField::reset()
{
    setError(false, {});
}

void AppFormField::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    // Without this, moving the former item would still trigger a form lookup.
    disconnect(m_itemParentWatch);
    m_item = item;
    if (m_item)
        m_itemParentWatch = connect(m_item, &QQuickItem::parentChanged, this, &AppFormField::findForm);
    if (m_complete)
        findForm();
    Q_EMIT itemChanged();
}

void AppFormField::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void AppFormField::setValidator(const QJSValue &validator)
{
    m_validator = validator;
    Q_EMIT validatorChanged();
}

void AppFormField::componentComplete()
{
    m_complete = true;
    findForm();
}

void AppFormField::forgetForm(const AppForm *form)
{
    // The field may already belong to another form, which must then be kept.
    if (m_form == form)
        m_form = nullptr;
}

void AppFormField::findForm()
{
    AppForm *form = m_item ? AppScopeLookup::enclosing<AppForm>(m_item) : nullptr;
    // A move within the same form ends here, with no new registration and no signal.
    if (form == m_form)
        return;
    if (m_form)
        m_form->unregisterField(this);
    m_form = form;
    if (m_form)
        m_form->registerField(this);
    Q_EMIT formChanged();
}

void AppFormField::setError(bool hasError, const QString &error)
{
    if (hasError == m_hasError && error == m_error)
        return;
    m_hasError = hasError;
    m_error = error;
    Q_EMIT errorChanged();
}

} // namespace quorvalin
