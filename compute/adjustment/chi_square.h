// The chi-square distribution of the variance-factor test of an adjustment:
// its distribution function and its quantiles for any number of degrees of
// freedom, from the regularised incomplete gamma function.
#pragma once

namespace qv {

// P(X ≤ x) for X chi-square distributed with `f` >= 1 degrees of freedom;
// x (dimensionless) >= 0.
double ChiSquareProbability(long f, double x);

// The x with ChiSquareProbability(f, x) = p, for 0 < p < 1 and f >= 1,
// within a relative 1e-12.
double ChiSquareQuantile(long f, double p);

}  // namespace qv
