#include "compute/adjustment/selected_inverse.h"

#include <algorithm>
#include <string>

#include "platform/error.h"

namespace qv {

void SelectedInverse(const LdltFactor& factor, std::vector<double>& lower,
                     std::vector<double>& diagonal) {
  const int32_t n = factor.n;
  const int* colStart = factor.colStart;
  const int* row = factor.row;
  const double* L = factor.value;
  lower.assign(static_cast<std::size_t>(n > 0 ? colStart[n] : 0), 0.0);
  diagonal.assign(static_cast<std::size_t>(n), 0.0);
  // y = Z(S, S)·L(S, j) for the pattern S of column j; a column holds at most
  // n − 1 entries.
  std::vector<double> y(static_cast<std::size_t>(n));

  // From Z = D⁻¹L⁻¹ + (I − Lᵀ)Z, column by column from the last: for the
  // rows i of S,  Zij = −Σ_{k∈S} Zik·Lkj  and  Zjj = 1/dj − Σ_{k∈S} Lkj·Zkj.
  // Every Zik needed (i, k ∈ S, both > j) is already known, because the
  // pattern of column min(i, k) holds max(i, k).
  for (int32_t j = n - 1; j >= 0; --j) {
    const int begin = colStart[j];
    const int count = colStart[j + 1] - begin;
    std::fill(y.begin(), y.begin() + count, 0.0);
    for (int q = 0; q < count; ++q) {
      const int c = row[begin + q];
      const double lq = L[begin + q];
      // Zcc on the diagonal, then the stored entries below it in column c
      // that S holds: rows row[begin + q + 1 ..], met in ascending order.
      double yq = diagonal[static_cast<std::size_t>(c)] * lq;
      int k = colStart[c];
      const int end = colStart[c + 1];
      for (int p = q + 1; p < count; ++p) {
        const int r = row[begin + p];
        while (k < end && row[k] != r) ++k;
        if (k == end) throw Error("the pattern of the factor is not closed under elimination");
        const double z = lower[static_cast<std::size_t>(k)];
        y[static_cast<std::size_t>(p)] += z * lq;
        yq += z * L[begin + p];
        ++k;
      }
      y[static_cast<std::size_t>(q)] += yq;
    }
    double zjj = 1.0 / factor.d[j];
    for (int p = 0; p < count; ++p) {
      lower[static_cast<std::size_t>(begin + p)] = -y[static_cast<std::size_t>(p)];
      zjj += L[begin + p] * y[static_cast<std::size_t>(p)];
    }
    diagonal[static_cast<std::size_t>(j)] = zjj;
  }
}

double InverseEntry(const LdltFactor& factor, const std::vector<double>& lower, int32_t i,
                    int32_t j) {
  const int32_t column = std::min(i, j);
  const int32_t wanted = std::max(i, j);
  const int* first = factor.row + factor.colStart[column];
  const int* last = factor.row + factor.colStart[column + 1];
  const int* at = std::lower_bound(first, last, wanted);
  if (i == j || at == last || *at != wanted) {
    throw Error("no entry of the factor's pattern at (" + std::to_string(i) + ", " +
                std::to_string(j) + ")");
  }
  return lower[static_cast<std::size_t>(at - factor.row)];
}

}  // namespace qv
