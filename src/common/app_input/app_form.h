#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class AppFormField;

// The scope of a form: the fields inside it (AppLabeledTextField and other inputs with a
// validator) register with it, and validate() validates them all at once. Fields validate only
// when the form asks (on submit), then show their errors.
//   AppForm { id: form; AppLabeledTextField { validator: ... } }
//   onClicked: if (AppFormStateValidation.validateWithFeedback(form)) save()
class AppForm : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AppForm(QQuickItem *parent = nullptr);
    ~AppForm() override;

    // Runs every registered field's validator (all of them, so every error shows); true when
    // none failed.
    Q_INVOKABLE bool validate();
    // Clears every field's error.
    Q_INVOKABLE void resetValidation();

    void registerField(AppFormField *field);
    void unregisterField(AppFormField *field);
    QList<AppFormField *> fields() const;

private:
    QList<QPointer<AppFormField>> m_fields;
};

} // namespace quorvalin
