#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace store {

// The noise bands of a POS, stored exactly so.
namespace exposureband {
inline const QString kLow = QStringLiteral("Fascia1 - Basso");
inline const QString kMedium = QStringLiteral("Fascia2 - Medio");
inline const QString kHigh = QStringLiteral("Fascia3 - Alto");
inline const QString kOverLimits = QStringLiteral("Fascia4 - Oltre i limiti");
// The four, in order; the position is the band's number less one.
const QList<QString>& all();
// 1 to 4; 0 for a text that is no band.
int number(const QString& band);
}  // namespace exposureband

// Daily personal noise exposure of a job role from its activities (D.Lgs. 81/2008, art. 189;
// UNI EN ISO 9612, task-based): LEX,8h = 10·log10[(1/8)·Σ Ti·10^(0.1·LAeq,i)], and the highest
// C-weighted peak. The band follows the action and limit values, a value equal to a threshold
// falling in the higher band: 80 / 85 / 87 dB(A) and 135 / 137 / 140 dB(C).
class NoiseExposure {
public:
    struct Activity {
        double laeq = 0;             // dB(A)
        double hours = 0;            // a day
        std::optional<double> peak;  // dB(C); none when not measured
    };
    struct Result {
        std::optional<double> lex8h;  // none without exposure time
        std::optional<double> peak;   // the highest peak given
        double hours = 0;             // the sum of the activities' times
        int band = 0;                 // 1 to 4; 0 when there is nothing to judge
    };

    static constexpr double kLowerActionDbA = 80;
    static constexpr double kUpperActionDbA = 85;
    static constexpr double kLimitDbA = 87;
    static constexpr double kLowerActionDbC = 135;
    static constexpr double kUpperActionDbC = 137;
    static constexpr double kLimitDbC = 140;

    static Result compute(const QList<Activity>& activities);
    // The contribution of one activity to LEX,8h: LAeq + 10·log10(T/8).
    static double partial(const Activity& activity);
    static int bandOfLevel(double lex8h);
    static int bandOfPeak(double peak);
    // What the law asks of an employer for the workers of a band (artt. 192-196).
    static QString consequences(int band);
};

}  // namespace store
