/*
 * Composes the bordered "Sede Legale / Residenza Anagrafica" box from one database row, as label
 * and value pairs two to a line. The box keeps itself together through the group that beginBox
 * opens and endBox closes.
 */
#include "output/RegistrySeatBox.h"

#include "output/ReportComposer.h"
#include "store/DbRow.h"

namespace output {

namespace {

// Two values of one label on one line (two telephones, two e-mail addresses).
QString both(const store::DbRow& row, const char* first, const char* second) {
    const QString a = row.text(QLatin1String(first)).trimmed();
    const QString b = row.text(QLatin1String(second)).trimmed();
    // Trimmed values are joined with three spaces only when both are present. With "0123" and ""
    // the result is "0123", and with both empty it is empty.
    return a.isEmpty() || b.isEmpty() ? a + b : a + QStringLiteral("   ") + b;
}

}  // namespace

void RegistrySeatBox::compose(ReportComposer& c, const store::DbRow& row) {
    c.beginBox(QStringLiteral("Sede Legale / Residenza Anagrafica"));
    // With two pairs per line, the eight fields fill four rows of a four-column borderless table
    // inside the box cell.
    c.fields({{QStringLiteral("Comune"), row.text(QStringLiteral("cod_comune"))},
              {QStringLiteral("Provincia"), row.text(QStringLiteral("cod_provincia"))},
              {QStringLiteral("Indirizzo"), row.text(QStringLiteral("via"))},
              {QStringLiteral("CAP"), row.text(QStringLiteral("cap"))},
              {QStringLiteral("Telefono"), both(row, "n_tel_1", "n_tel_2")},
              {QStringLiteral("Fax"), both(row, "n_fax_1", "n_fax_2")},
              {QStringLiteral("E-mail"), both(row, "email_1", "email_2")},
              {QStringLiteral("Sito Web"), row.text(QStringLiteral("sito_web"))}},
             2);
    c.endBox();
}

}  // namespace output
