#include "compute/adjustment/chi_square.h"

#include <cmath>
#include <limits>

namespace qv {
namespace {

// Both expansions converge in about sqrt(a) terms near x = a; this bounds
// them far beyond any network's degrees of freedom.
constexpr int kMostTerms = 100000000;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kTiny = std::numeric_limits<double>::min() / kEpsilon;

// x^a e^(−x) / Γ(a), formed through logarithms so that large a cannot overflow.
double GammaPrefactor(double a, double x) {
  return std::exp(a * std::log(x) - x - std::lgamma(a));
}

// P(a, x) by its power series, for x < a + 1.
double LowerBySeries(double a, double x) {
  double term = 1.0 / a;
  double sum = term;
  for (int n = 1; n < kMostTerms; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
  }
  return sum * GammaPrefactor(a, x);
}

// Q(a, x) = 1 − P(a, x) by its continued fraction (modified Lentz), for
// x >= a + 1.
double UpperByFraction(double a, double x) {
  double b = x + 1.0 - a;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double h = d;
  for (int n = 1; n < kMostTerms; ++n) {
    const double an = -n * (n - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < kEpsilon) break;
  }
  return GammaPrefactor(a, x) * h;
}

}  // namespace

double ChiSquareProbability(long f, double x) {
  if (x <= 0) return 0.0;
  const double a = 0.5 * static_cast<double>(f);
  const double half = 0.5 * x;
  if (half < a + 1.0) return LowerBySeries(a, half);
  return 1.0 - UpperByFraction(a, half);
}

double ChiSquareQuantile(long f, double p) {
  // A bracket from the mean and a generous number of standard deviations
  // (the mean is f, the variance 2f), widened until it holds p.
  const double mean = static_cast<double>(f);
  double low = 0.0;
  double high = mean + 10.0 * std::sqrt(2.0 * mean) + 10.0;
  while (ChiSquareProbability(f, high) < p) high *= 2.0;
  // Bisection: P is increasing, and each step halves the bracket.
  constexpr double kRelativeWidth = 1e-13;
  while (high - low > kRelativeWidth * high) {
    const double middle = 0.5 * (low + high);
    if (ChiSquareProbability(f, middle) < p) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return 0.5 * (low + high);
}

}  // namespace qv
