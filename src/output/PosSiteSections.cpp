/*
 * Builds the site sections of the printed POS as small reports whose only output is their report
 * header. Each make function copies the site data and its extra values into a lambda, wraps it in
 * a SiteSection under a fixed slot name, and returns it for a parent report to put in that slot.
 * The lambda runs only when the parent composes the slot. Most sections wrap their heading and
 * fields in a keep-together group and close it before any long free text. makeDrawing also stores
 * its picture on the report, and the lambda reads it back by name at compose time.
 */
#include "output/PosSiteSections.h"

#include <functional>

#include "output/ReportComposer.h"

namespace output::posreport {

// Slot names under which a parent finds these sections. Report lowercases slot names, so lookups
// ignore letter case.
const QString kSiteFirmSlot = QStringLiteral("SubRuoloImpresa");
const QString kEmergencySlot = QStringLiteral("SubEmergenze");
const QString kWorkPeriodSlot = QStringLiteral("SubDurata");
const QString kDrawingSlot = QStringLiteral("SubPlanimetria");
const QString kPscSlot = QStringLiteral("SubPSC");
const QString kDrawingImage = QStringLiteral("ImagePlanimetria");

namespace {

// Printed in place of any value that is missing or blank.
const QString kNotGiven = QStringLiteral("non indicato");

// Trims the value, and a blank result gives kNotGiven: "  " prints "non indicato", while " Rossi "
// prints "Rossi".
QString orNotGiven(const QString& value) {
    return value.trimmed().isEmpty() ? kNotGiven : value.trimmed();
}

// An invalid or null date gives empty text, which orNotGiven then turns into kNotGiven.
QString date(const QDate& value) {
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A part that prints what a function composes from the site data.
class SiteSection : public Report {
public:
    using Compose = std::function<void(ReportComposer&, const Report&)>;
    // The slot name doubles as the report's name.
    SiteSection(const QString& slot, Compose compose) : Report(slot), compose_(std::move(compose)) {}

protected:
    // Only the report-header hook is overridden, so the section prints once whatever rows it has.
    // It passes itself so the lambda can read images set on this report.
    void reportHeader(ReportComposer& c) override { compose_(c, *this); }

private:
    Compose compose_;
};

}  // namespace

std::unique_ptr<Report> makeSiteFirm(const store::PosSiteData& site, const QString& firmName) {
    // site and firmName are captured by value, so the lambda keeps its own copies until the parent
    // composes the slot.
    return std::make_unique<SiteSection>(kSiteFirmSlot, [site, firmName](ReportComposer& c, const Report&) {
        c.beginKeepTogether();
        c.heading(QStringLiteral("Ruolo dell'impresa nel cantiere"), 2);
        // lead is true when the role matches the first entry of firmRoles(), ignoring case. The
        // firm is then its own lead contractor, so firmName is printed instead of leadContractor.
        const bool lead = site.firmRole.compare(store::PosSiteRecord::firmRoles().first(), Qt::CaseInsensitive) == 0;
        QList<Field> fields{{QStringLiteral("Ruolo dell'impresa"), orNotGiven(site.firmRole)}};
        fields.append(
            {QStringLiteral("Impresa affidataria"), lead ? orNotGiven(firmName) : orNotGiven(site.leadContractor)});
        c.fields(fields);
        c.endKeepTogether();
    });
}

std::unique_ptr<Report> makeEmergency(const store::PosSiteData& site) {
    return std::make_unique<SiteSection>(kEmergencySlot, [site](ReportComposer& c, const Report&) {
        c.beginKeepTogether();
        c.heading(QStringLiteral("Numeri di emergenza e pronto soccorso"), 2);
        QList<QStringList> numbers;
        for (const store::EmergencyNumber& number : site.emergencyNumbers) {
            numbers.append({number.service, number.number});
        }
        // With no stored numbers, the European emergency number becomes the only row, so the table
        // is never empty.
        if (numbers.isEmpty()) {
            const store::EmergencyNumber european = store::PosSiteRecord::europeanEmergencyNumber();
            numbers.append({european.service, european.number});
        }
        c.paragraph(
            QStringLiteral("Numeri da chiamare in caso di emergenza, esposti anche in cantiere presso il "
                           "telefono e nei baraccamenti."));
        // Service takes 70 percent of the width and number takes 30.
        c.table({{QStringLiteral("Servizio"), 70}, {QStringLiteral("Numero"), 30}}, numbers);
        c.fields({{QStringLiteral("Pronto soccorso più vicino"), orNotGiven(site.emergencyRoom)},
                  {QStringLiteral("Indirizzo del pronto soccorso"), orNotGiven(site.emergencyRoomAddress)}});
        // The group closes before the directions, so a long directions text may run across pages
        // without pulling the heading and table with it.
        c.endKeepTogether();
        if (!site.emergencyRoomDirections.trimmed().isEmpty()) {
            c.paragraph(QStringLiteral("Percorso dal cantiere al pronto soccorso"), TextStyle::Strong);
            c.paragraph(site.emergencyRoomDirections.trimmed());
        }
    });
}

std::unique_ptr<Report> makeWorkPeriod(const store::PosSiteData& site, const QString& startDate) {
    return std::make_unique<SiteSection>(kWorkPeriodSlot, [site, startDate](ReportComposer& c, const Report&) {
        c.beginKeepTogether();
        c.heading(QStringLiteral("Durata dei lavori dell'impresa"), 2);
        // The start date arrives already formatted, while the end date is formatted here as
        // dd/MM/yyyy.
        c.fields({{QStringLiteral("Inizio dei lavori"), orNotGiven(startDate)},
                  {QStringLiteral("Fine prevista dei lavori dell'impresa"), orNotGiven(date(site.endDate))},
                  {QStringLiteral("Durata dei lavori dell'impresa"), orNotGiven(site.duration)}});
        c.endKeepTogether();
    });
}

std::unique_ptr<Report> makeDrawing(const store::PosSiteData& site, const QImage& drawing, bool drawingIsPdf) {
    auto report = std::make_unique<SiteSection>(kDrawingSlot, [site, drawingIsPdf](ReportComposer& c,
                                                                                   const Report& self) {
        // The heading stays with the drawing it names.
        c.beginKeepTogether();
        c.heading(QStringLiteral("Planimetria di cantiere"), 2);
        // With no file name, a note is printed and the group is closed before the early return, so
        // begin and end stay paired.
        if (site.drawingFileName.isEmpty()) {
            c.paragraph(QStringLiteral("Nessuna planimetria di cantiere è allegata al presente POS."));
            c.endKeepTogether();
            return;
        }
        // A blank title falls back to the generic heading text.
        const QString title = site.drawingTitle.trimmed().isEmpty() ? QStringLiteral("Planimetria di cantiere")
                                                                    : site.drawingTitle.trimmed();
        c.fields({{QStringLiteral("Titolo"), title}, {QStringLiteral("File"), site.drawingFileName}});
        c.spacing(2);
        // image() returns false when the stored picture is null or the 180 by 170 mm box is empty.
        // Nothing is drawn then.
        const bool drawn = c.image(self.image(kDrawingImage), QSizeF(180, 170), Qt::AlignHCenter);
        // The group ends with the picture, so the fallback notice below is not held to it.
        c.endKeepTogether();
        // The notice names a PDF or an unreadable image file, chosen by drawingIsPdf.
        if (!drawn) {
            c.paragraph(drawingIsPdf ? QStringLiteral("La planimetria è un file PDF che questa installazione non può "
                                                      "riprodurre: è consegnata in allegato al presente POS.")
                                     : QStringLiteral("Il file della planimetria non è leggibile come immagine: è "
                                                      "consegnato in allegato al presente POS."));
        }
    });
    // Set after construction and before the report is handed out. Report stores the name
    // lowercased, matching what image() looks up.
    report->setImage(kDrawingImage, drawing);
    return report;
}

std::unique_ptr<Report> makePsc(const store::PosSiteData& site) {
    return std::make_unique<SiteSection>(kPscSlot, [site](ReportComposer& c, const Report&) {
        c.beginKeepTogether();
        c.heading(QStringLiteral("Piano di sicurezza e di coordinamento di riferimento"), 2);
        // The "no PSC" sentence prints only when the title is blank and the date is invalid.
        // Either one alone prints the fields, with the other shown as kNotGiven.
        if (site.pscTitle.trimmed().isEmpty() && !site.pscDate.isValid()) {
            c.paragraph(
                QStringLiteral("Non è indicato un piano di sicurezza e di coordinamento (PSC) di riferimento "
                               "per questo cantiere."));
        } else {
            // pscAccepted is optional: unset prints kNotGiven, true prints accepted and false
            // prints not yet accepted.
            const QString acceptance = !site.pscAccepted   ? kNotGiven
                                       : *site.pscAccepted ? QStringLiteral("PSC accettato dall'impresa")
                                                           : QStringLiteral("PSC non ancora accettato dall'impresa");
            c.fields({{QStringLiteral("PSC"), orNotGiven(site.pscTitle)},
                      {QStringLiteral("Data del PSC"), orNotGiven(date(site.pscDate))},
                      {QStringLiteral("Accettazione"), acceptance}});
        }
        c.endKeepTogether();
        // The additions sit outside the group and may break across pages.
        if (!site.pscAdditions.trimmed().isEmpty()) {
            c.paragraph(QStringLiteral("Integrazioni del presente POS rispetto al PSC"), TextStyle::Strong);
            c.paragraph(site.pscAdditions.trimmed());
        }
    });
}

}  // namespace output::posreport
