#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace store {

// Daily vibration exposure A(8) of a job role (D.Lgs. 81/2008, art. 201 and Allegato XXXV).
// Hand-arm (HAV): A(8) = √[(1/8)·Σ ahv,i²·Ti] over the tools used. Whole-body (WBV): per axis
// Aj(8) = kj·√[(1/8)·Σ awj,i²·Ti] with kx = ky = 1.4 and kz = 1; the exposure is the highest axis.
// Bands against the action and limit values (HAV 2.5 / 5 m/s², WBV 0.5 / 1.0 m/s²): below the
// action value band 1, from the action value band 2, from the limit value band 4 (over the limits);
// a value equal to a threshold falls in the higher band.
class VibrationExposure {
public:
    enum class System { HandArm, WholeBody };

    struct Tool {
        double ahv = 0;  // hand-arm vibration total value, m/s²
        double awx = 0;  // whole-body, frequency-weighted r.m.s. per axis, m/s²
        double awy = 0;
        double awz = 0;
        double hours = 0;
    };
    struct Result {
        std::optional<double> a8;       // none without exposure time
        double ax = 0, ay = 0, az = 0;  // whole-body: A(8) of each axis with its factor
        double hours = 0;
        int band = 0;  // 1, 2 or 4; 0 when there is nothing to judge
    };

    static constexpr double kHavAction = 2.5;
    static constexpr double kHavLimit = 5.0;
    static constexpr double kWbvAction = 0.5;
    static constexpr double kWbvLimit = 1.0;
    static constexpr double kHorizontalFactor = 1.4;

    static Result compute(System system, const QList<Tool>& tools);
    static int band(System system, double a8);
    static QString consequences(int band);
    static QString name(System system);  // "HAV", "WBV"
};

}  // namespace store
