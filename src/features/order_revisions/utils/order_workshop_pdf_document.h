#pragma once

#include "features/offers/models/offer_pdf_branding.h"
#include "features/order_revisions/models/order_workshop_pdf_sheet_layout.h"
#include "features/order_revisions/utils/order_pdf_fonts.h"

#include <QByteArray>
#include <QString>

namespace quorvalin {

// Everything the workshop PDF prints, read on the UI thread once per export and only read
// afterwards: a plain value that the worker lays out.
struct OrderWorkshopPdfInput {
    // "tr", "de" or "en": the PDF's own texts and numbers.
    QString language;
    // The interface language the layout's labels are written in, by whose rules they are cased;
    // empty: the document language.
    QString labelLanguage;
    OrderPdfFonts fonts;
    OfferPdfBranding branding;
    // Its labels are in the interface language already and print as they are.
    OrderWorkshopPdfSheetLayout layout;
    bool isStainless = false;
    int activeRevisionNumber = 0;
    QByteArray isometricPng;
};

// The printable work order of one order: one A4 page. Runs on a worker: it reads nothing but the
// input and keeps no state between calls.
namespace OrderWorkshopPdfDocument {

// More than 24 rows in the four lists together: a lower drawing and one writing line.
bool isCompact(const OrderWorkshopPdfSheetLayout &layout);
// What the compact rule changes.
double isometricPanelHeight(const OrderWorkshopPdfSheetLayout &layout);
int writingLineCount(const OrderWorkshopPdfSheetLayout &layout);

// The PDF bytes. A font that cannot be parsed or a drawing that cannot be decoded fails with
// StateError; long texts shrink down to 6 pt, then lose their end to an ellipsis.
QByteArray build(const OrderWorkshopPdfInput &input);

} // namespace OrderWorkshopPdfDocument

} // namespace quorvalin
