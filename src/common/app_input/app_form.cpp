#include "common/app_input/app_form.h"

#include "common/app_input/app_form_field.h"

#include <utility>

namespace quorvalin {

AppForm::AppForm(QQuickItem *parent) : QQuickItem(parent) {}

AppForm::~AppForm()
{
    // Tell the fields first: while the item base is destroyed below, their items leave this
    // form, and a field that still knew it would unregister from a half-destroyed form.
    for (const QPointer<AppFormField> &field : std::exchange(m_fields, {})) {
        if (field)
            field->forgetForm(this);
    }
}

bool AppForm::validate()
{
    bool valid = true;
    // A copy: a validator may add or remove fields.
    const QList<AppFormField *> current = fields();
    for (AppFormField *field : current) {
        if (!field->validate())
            valid = false;
    }
    return valid;
}

void AppForm::resetValidation()
{
    const QList<AppFormField *> current = fields();
    for (AppFormField *field : current)
        field->reset();
}

void AppForm::registerField(AppFormField *field)
{
    if (field && !fields().contains(field))
        m_fields.append(field);
}

void AppForm::unregisterField(AppFormField *field)
{
    m_fields.removeIf([field](const QPointer<AppFormField> &entry) { return !entry || entry == field; });
}

QList<AppFormField *> AppForm::fields() const
{
    QList<AppFormField *> alive;
    for (const QPointer<AppFormField> &field : m_fields) {
        if (field)
            alive.append(field);
    }
    return alive;
}

} // namespace quorvalin
