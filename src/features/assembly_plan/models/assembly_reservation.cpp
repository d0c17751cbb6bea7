/*
 * Builds a changed copy of a reservation and leaves the source untouched: all fields are copied,
 * given replacements overwrite them, and clear flags are applied last.
 */
#include "features/assembly_plan/models/assembly_reservation.h"

namespace quorvalin {

AssemblyReservation AssemblyReservation::copyWith(const AssemblyReservationCopyWith &changes) const
{
    Fields next = m;
    if (changes.reservationDate)
        next.reservationDate = *changes.reservationDate;
    if (changes.reservationDateKeys)
        next.reservationDateKeys = *changes.reservationDateKeys;
    if (changes.type)
        next.type = *changes.type;
    // An unset replacement means "keep", so it cannot empty the field; that takes clearOrderId.
    if (changes.orderId)
        next.orderId = changes.orderId;
    if (changes.customerName)
        next.customerName = changes.customerName;
    if (changes.note)
        next.note = changes.note;
    if (changes.tankInfoText)
        next.tankInfoText = changes.tankInfoText;
    if (changes.sortAt)
        next.sortAt = changes.sortAt;
    if (changes.isDelivered)
        next.isDelivered = *changes.isDelivered;
    // Nothing here reads the clock: without a given time the copy keeps the old one.
    if (changes.updatedAt)
        next.updatedAt = *changes.updatedAt;
    // These resets must stay below the replacements, or a given value would undo the clearing.
    if (changes.clearOrderId)
        next.orderId.reset();
    if (changes.clearCustomerName)
        next.customerName.reset();
    if (changes.clearNote)
        next.note.reset();
    if (changes.clearTankInfoText)
        next.tankInfoText.reset();
    return AssemblyReservation(std::move(next));
}

} // namespace quorvalin
