/*
 * Computes a role's daily vibration exposure A(8) from the tools used and their hours. It then
 * places the result in band 1, 2 or 4 against the thresholds of the chosen system, and gives the
 * text of each band's duties.
 */
#include "store/VibrationExposure.h"

#include <algorithm>
#include <cmath>

namespace store {

VibrationExposure::Result VibrationExposure::compute(System system, const QList<Tool>& tools) {
    Result result;
    double sumHav = 0, sumX = 0, sumY = 0, sumZ = 0;
    for (const Tool& t : tools) {
        // A tool with no positive hours adds neither time nor vibration.
        if (t.hours <= 0) {
            continue;
        }
        result.hours += t.hours;
        // Example: ahv 5 for 4 h gives 100. Divided by 8 that is 12.5, whose root is 3.54, which
        // is band 2 for hand-arm.
        sumHav += t.ahv * t.ahv * t.hours;
        sumX += t.awx * t.awx * t.hours;
        sumY += t.awy * t.awy * t.hours;
        sumZ += t.awz * t.awz * t.hours;
    }
    // With no time, a8 stays empty and band stays 0.
    if (result.hours <= 0) {
        return result;
    }
    if (system == System::HandArm) {
        result.a8 = std::sqrt(sumHav / 8.0);
    } else {
        result.ax = kHorizontalFactor * std::sqrt(sumX / 8.0);
        result.ay = kHorizontalFactor * std::sqrt(sumY / 8.0);
        result.az = std::sqrt(sumZ / 8.0);
        result.a8 = std::max({result.ax, result.ay, result.az});
    }
    result.band = band(system, *result.a8);
    return result;
}

int VibrationExposure::band(System system, double a8) {
    // Judged as printed, to two decimals.
    const double shown = std::round(a8 * 100.0) / 100.0;
    const double action = system == System::HandArm ? kHavAction : kWbvAction;
    const double limit = system == System::HandArm ? kHavLimit : kWbvLimit;
    return shown >= limit ? 4 : shown >= action ? 2 : 1;
}

QString VibrationExposure::consequences(int band) {
    switch (band) {
        case 1:
            return QStringLiteral(
                "Esposizione inferiore al valore d'azione: riduzione dei rischi al minimo "
                "(art. 202).");
        case 2:
            return QStringLiteral(
                "Valore d'azione superato: programma di misure tecniche e organizzative "
                "(art. 203 c. 1), informazione e formazione (art. 184), sorveglianza sanitaria "
                "(art. 204).");
        case 4:
            return QStringLiteral(
                "Valore limite superato: misure immediate per riportare l'esposizione al di sotto "
                "del valore limite e individuazione delle cause (art. 203 c. 2); sorveglianza "
                "sanitaria (art. 204).");
        // Band 0, or any band other than 1, 2 or 4, has no text.
        default:
            return {};
    }
}

QString VibrationExposure::name(System system) {
    return system == System::HandArm ? QStringLiteral("HAV") : QStringLiteral("WBV");
}

}  // namespace store
