// Entries of the inverse of a sparse symmetric positive definite matrix
// A = L·D·Lᵀ, from its factor alone: the Takahashi recursion over the sparsity
// pattern of L yields (A⁻¹)ij for every (i, j) in that pattern and on the
// diagonal, at about the cost of the factorisation, without solving a system
// per column.  Every pair (i, j) with Aij ≠ 0 lies in the pattern, so the
// inverse is known wherever A has an entry.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// A factor A = L·D·Lᵀ of order n, L unit lower triangular with its strictly
// lower part stored by columns: the entries of column j are
// value[colStart[j]] ... value[colStart[j + 1] − 1] in the rows
// row[colStart[j]] ...  (ascending, all > j); D the diagonal d[0..n).  The
// pattern must be that of a Cholesky factor (closed under elimination), as
// every sparse Cholesky factorisation gives (SelectedInverse throws Error
// when it is not).  Views; nothing is owned.
struct LdltFactor {
  int32_t n = 0;
  const int* colStart = nullptr;  // n + 1 offsets
  const int* row = nullptr;
  const double* value = nullptr;
  const double* d = nullptr;  // every d[j] > 0
};

// Z = A⁻¹ on the pattern: `lower` gets Zij for the entry of L at the same
// position (so Z(row[k], j) for colStart[j] <= k < colStart[j + 1]),
// `diagonal` gets Zjj.  Units: those of A⁻¹.
void SelectedInverse(const LdltFactor& factor, std::vector<double>& lower,
                     std::vector<double>& diagonal);

// Zij for i ≠ j with (max, min) in the pattern of L, from the arrays that
// SelectedInverse filled; found by bisection in the column of min(i, j).
// Throws Error when the pair lies outside the pattern (or i = j).
double InverseEntry(const LdltFactor& factor, const std::vector<double>& lower, int32_t i,
                    int32_t j);

}  // namespace qv
