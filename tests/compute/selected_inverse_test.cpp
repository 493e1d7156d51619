// The selected inverse of a sparse L·D·Lᵀ factor (the cofactors of the
// levelling network) against inverses and factors formed densely here.
#include "compute/adjustment/selected_inverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/error.h"

namespace qv {
namespace {

// Dense inverse by Gauss–Jordan elimination.
std::vector<std::vector<double>> DenseInverse(std::vector<std::vector<double>> a) {
  const std::size_t n = a.size();
  std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0.0));
  for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1;
  for (std::size_t c = 0; c < n; ++c) {
    const double pivot = a[c][c];
    for (std::size_t k = 0; k < n; ++k) a[c][k] /= pivot, inv[c][k] /= pivot;
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (std::size_t k = 0; k < n; ++k) a[r][k] -= f * a[c][k], inv[r][k] -= f * inv[c][k];
    }
  }
  return inv;
}

// L·D·Lᵀ of a dense matrix, and L's strictly lower entries whose pattern
// `keep` selects, by columns.
struct Factor {
  std::vector<int> colStart, row;
  std::vector<double> value, d;
  LdltFactor View() const {
    return {static_cast<int32_t>(d.size()), colStart.data(), row.data(), value.data(), d.data()};
  }
};
Factor DenseLdlt(const std::vector<std::vector<double>>& a) {
  const std::size_t n = a.size();
  std::vector<std::vector<double>> L(n, std::vector<double>(n, 0.0));
  Factor f;
  f.d.assign(n, 0.0);
  for (std::size_t j = 0; j < n; ++j) {
    double dj = a[j][j];
    for (std::size_t k = 0; k < j; ++k) dj -= L[j][k] * L[j][k] * f.d[k];
    f.d[j] = dj;
    for (std::size_t i = j + 1; i < n; ++i) {
      double s = a[i][j];
      for (std::size_t k = 0; k < j; ++k) s -= L[i][k] * L[j][k] * f.d[k];
      L[i][j] = s / dj;
    }
  }
  f.colStart.push_back(0);
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = j + 1; i < n; ++i) {
      if (L[i][j] != 0) f.row.push_back(static_cast<int>(i)), f.value.push_back(L[i][j]);
    }
    f.colStart.push_back(static_cast<int>(f.row.size()));
  }
  return f;
}

TEST(SelectedInverse, MatchesTheDenseInverseOnThePatternOfTheFactor) {
  // A full matrix, and an arrow whose factor keeps its pattern (entries only
  // in the last row and on the first sub-diagonal: no fill).
  const std::vector<std::vector<double>> full = {
      {6, 1, 2, 0.5, 1}, {1, 5, 1, 1, 0.2}, {2, 1, 7, 2, 1}, {0.5, 1, 2, 8, 3}, {1, 0.2, 1, 3, 9}};
  std::vector<std::vector<double>> arrow(6, std::vector<double>(6, 0.0));
  for (int i = 0; i < 6; ++i) arrow[i][i] = 4 + i;
  for (int i = 0; i < 4; ++i) arrow[i + 1][i] = arrow[i][i + 1] = -1;
  for (int i = 0; i < 5; ++i) arrow[5][i] = arrow[i][5] = 0.5;
  for (const auto& a : {full, arrow}) {
    const Factor f = DenseLdlt(a);
    const auto inverse = DenseInverse(a);
    std::vector<double> lower, diagonal;
    SelectedInverse(f.View(), lower, diagonal);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(diagonal[i], inverse[i][i], 1e-14);
    for (std::size_t j = 0; j + 1 < f.colStart.size(); ++j) {
      for (int k = f.colStart[j]; k < f.colStart[j + 1]; ++k) {
        const auto i = static_cast<std::size_t>(f.row[static_cast<std::size_t>(k)]);
        EXPECT_NEAR(lower[static_cast<std::size_t>(k)], inverse[i][j], 1e-14);
        EXPECT_EQ(InverseEntry(f.View(), lower, static_cast<int32_t>(i), static_cast<int32_t>(j)),
                  lower[static_cast<std::size_t>(k)]);
      }
    }
  }
}

TEST(SelectedInverse, RefusesPairsOutsideThePatternAndPatternsNotClosed) {
  std::vector<std::vector<double>> arrow(4, std::vector<double>(4, 0.0));
  for (int i = 0; i < 4; ++i) arrow[i][i] = 4;
  for (int i = 0; i < 3; ++i) arrow[3][i] = arrow[i][3] = 1;
  Factor f = DenseLdlt(arrow);
  std::vector<double> lower, diagonal;
  SelectedInverse(f.View(), lower, diagonal);
  EXPECT_THROW(InverseEntry(f.View(), lower, 1, 0), Error);
  EXPECT_THROW(InverseEntry(f.View(), lower, 2, 2), Error);
  // Column 0 holding rows 1 and 3 needs row 3 in column 1, which is missing.
  Factor open;
  open.colStart = {0, 2, 2, 3, 3};
  open.row = {1, 3, 3};
  open.value = {0.1, 0.1, 0.1};
  open.d = {1, 1, 1, 1};
  EXPECT_THROW(SelectedInverse(open.View(), lower, diagonal), Error);
}

}  // namespace
}  // namespace qv
