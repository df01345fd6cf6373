#include "platform/cadhost/Fits.h"

#include <QRegularExpression>
#include <array>

namespace cadhost {
namespace {

constexpr int kFitGrades = 18;
constexpr int kFitSizeSteps = 13;

// The upper ends (mm) of the nominal size steps; each step includes its upper end.
constexpr std::array<double, kFitSizeSteps> kFitSizeStepEnds{3, 6, 10, 18, 30, 50, 80, 120, 180, 250, 315, 400, 500};

// clang-format off
// Standard tolerances IT1 to IT11 in micrometres by size step; the grades
// from 12 on are ten times the grade five below.
constexpr std::array<std::array<double, kFitSizeSteps>, 11> kFitGradeMicrons{{
    {0.8, 1, 1, 1.2, 1.5, 1.5, 2, 2.5, 3.5, 4.5, 6, 7, 8},
    {1.2, 1.5, 1.5, 2, 2.5, 2.5, 3, 4, 5, 7, 8, 9, 10},
    {2, 2.5, 2.5, 3, 4, 4, 5, 6, 8, 10, 12, 13, 15},
    {3, 4, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20},
    {4, 5, 6, 8, 9, 11, 13, 15, 18, 20, 23, 25, 27},
    {6, 8, 9, 11, 13, 16, 19, 22, 25, 29, 32, 36, 40},
    {10, 12, 15, 18, 21, 25, 30, 35, 40, 46, 52, 57, 63},
    {14, 18, 22, 27, 33, 39, 46, 54, 63, 72, 81, 89, 97},
    {25, 30, 36, 43, 52, 62, 74, 87, 100, 115, 130, 140, 155},
    {40, 48, 58, 70, 84, 100, 120, 140, 160, 185, 210, 230, 250},
    {60, 75, 90, 110, 130, 160, 190, 220, 250, 290, 320, 360, 400},
}};
// clang-format on

// The standard tolerance in micrometres; none out of the table.
std::optional<double> StandardToleranceMicrons(int grade, double sizeMm)
{
    if (grade < 1 || grade > kFitGrades || !(sizeMm > 0))
        return std::nullopt;
    size_t step = 0;
    while (step < kFitSizeSteps && sizeMm > kFitSizeStepEnds[step])
        ++step;
    if (step == kFitSizeSteps)
        return std::nullopt;
    double factor = 1;
    while (grade > 11) {
        grade -= 5;
        factor *= 10;
    }
    return kFitGradeMicrons[static_cast<size_t>(grade - 1)][step] * factor;
}

// "H7" → letters "H", grade 7; none for another form.
bool SplitDesignation(const QString& designation, QString& letters, int& grade)
{
    static const QRegularExpression form(QStringLiteral("^([A-Za-z]+)([0-9]{1,2})$"));
    const QRegularExpressionMatch match = form.match(designation);
    if (!match.hasMatch())
        return false;
    letters = match.captured(1);
    grade = match.captured(2).toInt();
    return true;
}

std::optional<FitLimits> FitLimitsOf(const QString& designation, double size, const QString& basic,
                                     const QString& symmetric, bool hole)
{
    QString letters;
    int grade = 0;
    if (!SplitDesignation(designation, letters, grade) || (letters != basic && letters != symmetric))
        return std::nullopt;
    const std::optional<double> it = StandardToleranceMicrons(grade, size * 1000);
    if (!it)
        return std::nullopt;
    const double tolerance = *it * 1e-6;
    if (letters == symmetric)
        return FitLimits{-tolerance / 2, tolerance / 2};
    return hole ? FitLimits{0, tolerance} : FitLimits{-tolerance, 0};
}

} // namespace

std::optional<FitLimits> HoleFitLimits(const QString& designation, double size)
{
    return FitLimitsOf(designation, size, QStringLiteral("H"), QStringLiteral("JS"), true);
}

std::optional<FitLimits> ShaftFitLimits(const QString& designation, double size)
{
    return FitLimitsOf(designation, size, QStringLiteral("h"), QStringLiteral("js"), false);
}

} // namespace cadhost
