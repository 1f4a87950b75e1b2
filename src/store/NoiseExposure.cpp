/*
 * Turns a job role's activities into a daily noise exposure and a band. compute adds each timed
 * activity's sound energy into LEX,8h and keeps the highest C-weighted peak. bandOfLevel and
 * bandOfPeak then rate each figure against its three thresholds, and the worse band wins. Both
 * ratings go through band, which judges the value rounded to one decimal. exposureband turns the
 * four stored band texts into 1 to 4, and consequences gives the duties text for a band number.
 */
#include "store/NoiseExposure.h"

#include <algorithm>
#include <cmath>

namespace store {

const QList<QString>& exposureband::all() {
    static const QList<QString> bands{kLow, kMedium, kHigh, kOverLimits};
    return bands;
}

int exposureband::number(const QString& band) {
    // indexOf gives -1 for a text not in the list, hence 0; "Fascia3 - Alto " trims to the third
    // entry and gives 3.
    return static_cast<int>(all().indexOf(band.trimmed())) + 1;
}

double NoiseExposure::partial(const Activity& activity) {
    return activity.laeq + 10.0 * std::log10(activity.hours / 8.0);
}

NoiseExposure::Result NoiseExposure::compute(const QList<Activity>& activities) {
    Result result;
    double energy = 0;
    for (const Activity& a : activities) {
        // An activity without positive time adds neither hours nor energy, but its peak still
        // counts below.
        if (a.hours > 0) {
            result.hours += a.hours;
            energy += a.hours * std::pow(10.0, 0.1 * a.laeq);
        }
        if (a.peak) {
            result.peak = result.peak ? std::max(*result.peak, *a.peak) : *a.peak;
        }
    }
    if (result.hours > 0) {
        // E.g. one activity at 85 dB(A) for 4 h: 10·log10(4·10^8.5/8) = 85 − 3.01 ≈ 82.0, which is
        // band 2.
        result.lex8h = 10.0 * std::log10(energy / 8.0);
    }
    // A missing figure counts as band 1, so the other one decides; with neither figure the band
    // stays 0.
    if (result.lex8h || result.peak) {
        result.band =
            std::max(result.lex8h ? bandOfLevel(*result.lex8h) : 1, result.peak ? bandOfPeak(*result.peak) : 1);
    }
    return result;
}

namespace {

// Figures are judged as printed, to one decimal: 79.96 prints 80.0 and is judged so.
double shown(double value) {
    return std::round(value * 10.0) / 10.0;
}

int band(double value, double lower, double upper, double limit) {
    const double v = shown(value);
    // E.g. 84.96 is judged 85.0 and falls in band 3; 86.94 is judged 86.9 and stays in band 3.
    return v >= limit ? 4 : v >= upper ? 3 : v >= lower ? 2 : 1;
}

}  // namespace

int NoiseExposure::bandOfLevel(double lex8h) {
    return band(lex8h, kLowerActionDbA, kUpperActionDbA, kLimitDbA);
}

int NoiseExposure::bandOfPeak(double peak) {
    return band(peak, kLowerActionDbC, kUpperActionDbC, kLimitDbC);
}

QString NoiseExposure::consequences(int band) {
    switch (band) {
        case 1:
            return QStringLiteral("Riduzione dei rischi al minimo (art. 192 c. 1); nessun obbligo specifico.");
        case 2:
            return QStringLiteral(
                "Informazione e formazione (art. 195); otoprotettori messi a disposizione (art. 193 "
                "c. 1 lett. a); sorveglianza sanitaria su richiesta del lavoratore, se il medico "
                "competente ne conferma l'opportunità (art. 196 c. 2).");
        case 3:
            return QStringLiteral(
                "Uso degli otoprotettori obbligatorio (art. 193 c. 1 lett. b); programma di misure "
                "tecniche e organizzative, segnaletica e delimitazione delle aree (art. 192 c. 2-3); "
                "sorveglianza sanitaria obbligatoria, di norma annuale (art. 196 c. 1).");
        case 4:
            return QStringLiteral(
                "Valore limite superato senza tener conto degli otoprotettori: verificare "
                "l'esposizione al netto dell'attenuazione dei DPI (art. 193 c. 1 lett. c); se "
                "superato, misure immediate e individuazione delle cause (art. 194); uso degli "
                "otoprotettori obbligatorio, sorveglianza sanitaria obbligatoria.");
        default:
            // Any other number, 0 included, has no text.
            return {};
    }
}

}  // namespace store
