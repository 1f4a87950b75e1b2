#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include "PdfPages.h"
#include "TestDataRoot.h"
#include "store/RiskCardLibrary.h"

namespace {

const QString kManual = QStringLiteral("Vellaro2 - Manuale d'Uso.pdf");
const QString kCards = QStringLiteral("Vellaro2 - Schede Esempio.pdf");

QString builtFile(const QString& name) {
    return QDir(QStringLiteral(VELLARO_BUILD_DIR)).filePath(name);
}

// pdftotext breaks long lines and spaces words freely: compare texts with single blanks.
QString flat(const QString& text) {
    return text.simplified();
}

}  // namespace

// The documents the build puts in the program's folder beside the executable.
class TstDocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documentsAreBuilt_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("manual") << kManual;
        QTest::newRow("cards") << kCards;
    }
    void documentsAreBuilt() {
        QFETCH(QString, file);
        const QFileInfo info(builtFile(file));
        QVERIFY2(info.isFile(), qPrintable(info.filePath()));
        QVERIFY(info.size() > 10000);
    }

    void manualHasItsTitleContentsAndChapters() {
        const QString text = flat(pdfText(builtFile(kManual)));
        QVERIFY(text.contains(QStringLiteral("Vellaro V2 - Manuale d'Uso")));
        QVERIFY(text.contains(QStringLiteral("Indice")));
        QVERIFY(text.contains(QStringLiteral("Pagina 2 di ")));
        for (const QString& chapter :
             {QStringLiteral("Introduzione"), QStringLiteral("Primo avvio"), QStringLiteral("Le anagrafiche"),
              QStringLiteral("Creare un nuovo POS"), QStringLiteral("Stampare il POS"),
              QStringLiteral("Per iniziare e i dati dimostrativi"), QStringLiteral("Lo Scadenzario"),
              QStringLiteral("Impostazioni"), QStringLiteral("Backup e ripristino"),
              QStringLiteral("Importare le anagrafiche"), QStringLiteral("Comandi da terminale")}) {
            // Once in the table of contents, once as the chapter's heading.
            QVERIFY2(text.count(chapter) >= 2, qPrintable(chapter));
        }
        // Bold runs are printed without their marks.
        QVERIFY(!text.contains(QStringLiteral("**")));
        QVERIFY(text.contains(QStringLiteral("Salva Nuovo")));
        // Every command has its place, with the folders of both systems.
        for (const char* said :
             {"12 Cantiere ed Emergenze", "Ripristina da Backup", "Carica dati dimostrativi", "vellaro --help",
              "C:\\ProgramData\\VellaroD2", "~/.local/share/VellaroD2", "~/.config/Vellaro"}) {
            QVERIFY2(text.contains(QString::fromUtf8(said)), said);
        }
    }

    void cardsHaveEveryCardAndSection() {
        const QString text = flat(pdfText(builtFile(kCards)));
        QVERIFY(text.contains(QStringLiteral("Vellaro V2 - Schede Esempio")));
        QVERIFY(text.contains(QStringLiteral("Scheda 1 - Scivolamenti, inciampi e cadute in piano")));
        QVERIFY(text.contains(QStringLiteral("Scheda 90 - Montaggio e smontaggio dei ponteggi")));
        // The sample cards carry the same section titles as the cards printed with a POS.
        QStringList headings{store::RiskCardLibrary::integrativeTitle()};
        for (const QString& section : store::RiskCardLibrary::sectionKeys()) {
            headings << store::RiskCardLibrary::sectionTitle(section);
        }
        for (const QString& heading : headings) {
            QVERIFY2(text.contains(heading), qPrintable(heading));
        }
        // Entries in their order: the first two entries of card 1's first section.
        const int first = text.indexOf(QStringLiteral("Cadute a livello per inciampo"));
        const int second = text.indexOf(QStringLiteral("Scivolamenti su superfici bagnate"));
        QVERIFY(first > 0 && second > first);
    }
};

QTEST_GUILESS_MAIN(TstDocs)
#include "tst_docs.moc"
