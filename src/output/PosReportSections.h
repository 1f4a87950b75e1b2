#pragma once

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>

#include "output/Report.h"
#include "output/ReportComposer.h"
#include "store/PosSiteData.h"

// The sub-reports of the printed POS, one for each slot; see PosReport.
namespace output::posreport {

// A column of a row as printed: trimmed, a stored single blank read as empty. A row without any
// column (the header of a POS that is missing) reads as empty everywhere.
QString cell(const store::DbRow& row, const char* column);
// A date column as dd/MM/yyyy; empty when Null or unreadable.
QString dateCell(const store::DbRow& row, const char* column);
// The parts that are not empty, joined.
QString joined(const QStringList& parts, const QString& separator = QStringLiteral(", "));
// An address on one line: street, postal code and town, province in brackets.
QString address(const QString& street, const QString& postalCode, const QString& town, const QString& province);

// What a part of the POS says around its rows: an optional heading (level 2), a sentence before the
// rows, and the sentence that stands for them when there are none.
struct SectionTexts {
    QString heading = {};
    QString intro = {};
    QString empty = {};
};

// A part of the POS that prints its rows group by group (consecutive rows with the same key; one
// group for all rows when there is no key), each group by one function that gets all its rows.
class GroupedSection : public Report {
public:
    using KeyFn = std::function<QString(const store::DbRow&)>;
    using GroupFn = std::function<void(ReportComposer&, const QList<store::DbRow>&)>;

    GroupedSection(const QString& name, SectionTexts texts, GroupFn group, KeyFn key = nullptr);

protected:
    void reportHeader(ReportComposer& composer) override;
    QString groupKey(const store::DbRow& row) const override;
    void groupHeader(ReportComposer& composer, const store::DbRow& first) override;
    void formatDetail(ReportComposer& composer, const store::DbRow& row) override;
    void groupFooter(ReportComposer& composer, const store::DbRow& last) override;
    // What the part prints after its heading, before anything else.
    virtual void lead(ReportComposer&) {}
    // Whether the empty sentence is printed for a part without rows.
    virtual bool saysWhenEmpty() const { return true; }

private:
    SectionTexts texts_;
    GroupFn group_;
    KeyFn key_;
    QList<store::DbRow> pending_;
};

// Sub-reports, each holding its rows.
std::unique_ptr<Report> makeContents();
std::unique_ptr<Report> makeIntroduction();
// SubImpresa: header rows; its two slots are filled by the caller.
std::unique_ptr<Report> makeFirm(QList<store::DbRow> headerRows);
std::unique_ptr<Report> makeEmergencyStaff(QList<store::DbRow> rows);
std::unique_ptr<Report> makeForemen(QList<store::DbRow> rows);
// An activity container with its activities and special risks; side 1 the firm, 2 the self-employed.
std::unique_ptr<Report> makeActivities(const QString& slot, int side, QList<store::DbRow> activities,
                                       QList<store::DbRow> risks);
std::unique_ptr<Report> makeWorkers(QList<store::DbRow> rows);
std::unique_ptr<Report> makeSelfEmployed(QList<store::DbRow> rows);
// SubMansioni: one row per job role; duties: every row of MANSIONI_STAMPA, in order; siteDuties:
// what the POS adds for a role on this site, printed with that role's duties.
std::unique_ptr<Report> makeDuties(QList<store::DbRow> roles, QList<store::DbRow> duties,
                                   QList<store::RoleDuties> siteDuties = {});
std::unique_ptr<Report> makeSiteActivities(QList<store::DbRow> rows);
std::unique_ptr<Report> makeEquipment(QList<store::DbRow> rows);
std::unique_ptr<Report> makeSubstances(QList<store::DbRow> rows);
// The noise groups, the activities behind their computed levels, and the hearing protectors of
// each role (by role in lower case).
std::unique_ptr<Report> makeNoise(QList<store::DbRow> rows, QList<store::DbRow> entries,
                                  QHash<QString, QStringList> protectors);
std::unique_ptr<Report> makeVibrations(QList<store::DbRow> rows, QList<store::DbRow> entries);
// A hazard phrase as printed: a gap still to fill is marked so, never printed as if it were text.
QString printedPhrase(const QString& text);
// phaseNames: the texts of the POS's activities by number in lower case (RiskCardLibrary::phaseNames).
std::unique_ptr<Report> makeCards(QList<store::DbRow> rows, QHash<QString, QString> phaseNames = {});
// SubProcedure; its label Label179 is set by the caller.
std::unique_ptr<Report> makeProcedures(QList<store::DbRow> rows);
std::unique_ptr<Report> makeProtection(QList<store::DbRow> rows);
std::unique_ptr<Report> makeTraining(QList<store::DbRow> rows);
std::unique_ptr<Report> makeAttachments(QList<store::DbRow> rows);

}  // namespace output::posreport
