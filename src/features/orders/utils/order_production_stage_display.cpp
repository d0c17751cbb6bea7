/*
 * Builds the text under a completed production stage: who entered it and when, then any completion
 * notes on a second line. The wording comes from translated templates whose placeholders are
 * filled here.
 */
#include "features/orders/utils/order_production_stage_display.h"

#include "core/utils/label_translation.h"
#include "features/orders/utils/order_detail_display.h"

namespace quorvalin::OrderProductionStageDisplay {

QString metadataLine(const OrderProductionStageEntry &entry, const QString &numberLanguage)
{
    // Guards the user name and time, which are dereferenced below.
    if (!entry.hasEntryMetadata())
        return {};
    QString line = LabelTranslation::translate(QStringLiteral("order_production_stage_entry_meta"))
                       .replace(QStringLiteral("{user}"), *entry.enteredByUserName())
                       .replace(QStringLiteral("{datetime}"), OrderDetailDisplay::formatDateTime(*entry.enteredAt(), numberLanguage));
    // Missing notes and notes of only whitespace are treated alike and add no line.
    const QString notes = entry.completionNotes().value_or(QString()).trimmed();
    if (!notes.isEmpty()) {
        line += QLatin1Char('\n') +
                LabelTranslation::translate(QStringLiteral("order_production_completion_notes_display")).replace(QStringLiteral("{notes}"), notes);
    }
    return line;
}

} // namespace quorvalin::OrderProductionStageDisplay
