#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "ManualSource.h"
#include "output/Report.h"

// The user manual: a cover, the table of contents, then the chapters of its source.
class ManualReport : public output::Report {
public:
    explicit ManualReport(QList<ManualBlock> blocks);

protected:
    void reportHeader(output::ReportComposer& c) override;

private:
    QList<ManualBlock> blocks_;
};

// One risk card of the shipped library, as the sample-cards document prints it.
struct SampleCard {
    int number = 0;
    QString title;
    QMap<QString, QStringList> sections;  // by section key, entries in order
    QString integrative;
};

// Reads the shipped card library from the catalogue folder (SCHEDE.csv, SCHEDE_VOCI.csv,
// SCHEDE_INTEGRATIVE.csv): the current version (highest ID) of every card, by number. False with
// an error on a missing or malformed file, or on an entry of an unknown card or section.
bool readSampleCards(const QString& catalogueDir, QList<SampleCard>* cards, QString* error);

// The section keys of a card's entries, in print order, and their headings.
const QStringList& cardSectionKeys();
QString cardSectionTitle(const QString& key);

// The sample-cards document: a cover, the list of the cards, then each card on its own pages.
class SampleCardsReport : public output::Report {
public:
    explicit SampleCardsReport(QList<SampleCard> cards);

protected:
    void reportHeader(output::ReportComposer& c) override;

private:
    QList<SampleCard> cards_;
};
