#include "core/utils/app_dialog_closing.h"

namespace quorvalin {

void AppDialogClosing::watch(QObject *dialog)
{
    QObject::connect(dialog, SIGNAL(closed()), this, SLOT(markClosed()));
    QObject::connect(dialog, &QObject::destroyed, this, &AppDialogClosing::markClosed);
}

void AppDialogClosing::markClosed()
{
    if (m_closed)
        return;
    m_closed = true;
    Q_EMIT closed();
}

} // namespace quorvalin
