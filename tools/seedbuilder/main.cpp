// vellaro-seed: builds the data folder that the installation ships (keyed databases and help
// texts) from the project's data/ folder.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "SeedBuilder.h"
#include "store/DatabaseError.h"
#include "util/ProgramSettings.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the Vellaro seed folder"));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("data folder"), QStringLiteral("dir"));
    const QCommandLineOption iniOption(QStringLiteral("ini"), QStringLiteral("vellaro.ini"), QStringLiteral("file"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("output folder"), QStringLiteral("dir"));
    parser.addOptions({dataOption, iniOption, outOption});
    parser.process(app);
    // All three options are required; showHelp prints the usage and exits with status 2.
    if (!parser.isSet(dataOption) || !parser.isSet(iniOption) || !parser.isSet(outOption)) {
        parser.showHelp(2);
    }
    QString error;
    // A non-empty error means the settings file could not be used; its defaultPassword is the key
    // the databases are built with.
    const auto settings = util::ProgramSettings::load(parser.value(iniOption), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vellaro-seed: %s\n", qPrintable(error));
        return 1;
    }
    // Database errors are reported through their message() and any other standard exception
    // through what(); each gives exit status 1.
    try {
        SeedBuilder(parser.value(dataOption), settings.defaultPassword).build(parser.value(outOption));
    } catch (const store::DatabaseError& e) {
        std::fprintf(stderr, "vellaro-seed: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellaro-seed: %s\n", e.what());
        return 1;
    }
    return 0;
}
