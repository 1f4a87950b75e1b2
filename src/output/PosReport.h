#pragma once

#include <memory>

#include "output/Report.h"
#include "store/PosRevisions.h"

namespace store {
class Database;
}

namespace output {

struct PosReportOptions {
    bool includeVibrations = false;
};

// The printed POS (`StampaPos`, preview "Stampa POS"): the Piano Operativo di Sicurezza of one work,
// D.Lgs. 81/2008, art. 89 and Allegato XV, point 3.2.1. A cover with the logo (image "Image1", set by
// the caller), the firm, the client, the work and the site, a revision table and the signatures;
// the contents; a short premise; then one section for each letter of point 3.2.1, a) to l), and the
// attachments, each starting a page. The main report prints the cover and the section headings from the header row (the
// POS with its firm, client and work); each part of a section is the sub-report in its slot, fed by
// its own query on the POS's rows. A part without rows says so in a sentence.
//
// Nested slots: SubImpresa holds SubAddetti and SubPreposti; the two activity containers
// SubAttivita and SubAttivita_auto each hold a SubAttivita (the activities) and a
// SubAttivita_rischio (the special risks) of their side; SubMansioni holds SubDip (the persons of a
// job role) and SubMan (its duties), which it fills from the rows of MANSIONI_STAMPA itself.
class PosReport : public Report {
public:
    static const QString kContentsSlot;                // "SubContenuti"
    static const QString kIntroductionSlot;            // "SubIntroduzione"
    static const QString kFirmSlot;                    // "SubImpresa"
    static const QString kEmergencyStaffSlot;          // "SubAddetti", inside SubImpresa
    static const QString kForemenSlot;                 // "SubPreposti", inside SubImpresa
    static const QString kActivitiesSlot;              // "SubAttivita": container, and the list inside it
    static const QString kSpecialRisksSlot;            // "SubAttivita_rischio", inside each container
    static const QString kSelfEmployedActivitiesSlot;  // "SubAttivita_auto": container
    static const QString kWorkersSlot;                 // "SubDipendenti"
    static const QString kSelfEmployedSlot;            // "SubAutonomi"
    static const QString kDutiesSlot;                  // "SubMansioni"
    static const QString kDutyPersonsSlot;             // "SubDip", inside SubMansioni
    static const QString kDutyListSlot;                // "SubMan", inside SubMansioni
    static const QString kSiteActivitiesSlot;          // "SubAttivitaC"
    static const QString kEquipmentSlot;               // "Subattrezzatu"
    static const QString kSubstancesSlot;              // "Subsostanzeper"
    static const QString kNoiseSlot;                   // "SubRumore"
    static const QString kVibrationSlot;               // "subVibrazioni"
    static const QString kCardsSlot;                   // "SubSchede"
    static const QString kProceduresSlot;              // "SubProcedure"
    static const QString kProtectionSlot;              // "SubProtezioni"
    static const QString kTrainingSlot;                // "SubFormazione"
    static const QString kAttachmentsSlot;             // "Suballegati"
    // The slots of the main report, in the order they are filled.
    static const QStringList& slotNames();

    static const QString kLogo;             // "Image1"
    static const QString kProceduresLabel;  // "Label179" of SubProcedure: the POS's procedures sentence
    static const QString kVibrationLabel;   // "Label94" of SubContenuti: the contents line of vibrations
    // The labels of SubContenuti below the vibration line, in order; moved down when it shows.
    static const QStringList& contentsLabelsBelowVibrations();

    // The header row and every slot's rows of the POS, each slot holding its sub-report, ready to
    // run. MANSIONI_STAMPA is rebuilt just before SubMansioni is filled. The vibration section is
    // filled only when included. Throws store::DatabaseError.
    static std::unique_ptr<PosReport> forPos(store::Database& db, qint64 idpos, const PosReportOptions& options);

    PosReport();

protected:
    void reportHeader(ReportComposer& composer) override;

private:
    void composeCover(ReportComposer& composer, const store::DbRow& header);
    void composeOrganisation(ReportComposer& composer, const store::DbRow& header);
    store::DbRow header() const;

    QList<store::PosRevision> revisions_;  // never empty once read: the first issue at least
};

}  // namespace output
