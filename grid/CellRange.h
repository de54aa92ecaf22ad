// Cell addresses of the grid: one cell (CCellRef) and a rectangle of cells (CCellSpan). Plain values;
// whether they lie inside a grid is the grid's question.
#pragma once

#include <algorithm>

struct CCellRef {
  int row = -1;
  int col = -1;
  CCellRef() = default;
  CCellRef(int r, int c) : row(r), col(c) {}
  bool operator==(const CCellRef& o) const { return row == o.row && col == o.col; }
  bool operator!=(const CCellRef& o) const { return !(*this == o); }
};

class CCellSpan {
public:
  CCellSpan() = default;
  CCellSpan(int minRow, int minCol, int maxRow, int maxCol) { Set(minRow, minCol, maxRow, maxCol); }
  void Set(int minRow, int minCol, int maxRow, int maxCol) {
    m_nMinRow = minRow;
    m_nMinCol = minCol;
    m_nMaxRow = maxRow;
    m_nMaxCol = maxCol;
  }
  int GetMinRow() const { return m_nMinRow; }
  int GetMinCol() const { return m_nMinCol; }
  int GetMaxRow() const { return m_nMaxRow; }
  int GetMaxCol() const { return m_nMaxCol; }
  void SetMinRow(int v) { m_nMinRow = v; }
  void SetMinCol(int v) { m_nMinCol = v; }
  void SetMaxRow(int v) { m_nMaxRow = v; }
  void SetMaxCol(int v) { m_nMaxCol = v; }
  int Count() const { return (m_nMaxRow - m_nMinRow + 1) * (m_nMaxCol - m_nMinCol + 1); }
  CCellRef GetTopLeft() const { return CCellRef(m_nMinRow, m_nMinCol); }
  // The cells both ranges hold (an inverted range when they do not meet).
  CCellSpan Intersect(const CCellSpan& o) const {
    return CCellSpan(std::max(m_nMinRow, o.m_nMinRow), std::max(m_nMinCol, o.m_nMinCol),
                     std::min(m_nMaxRow, o.m_nMaxRow), std::min(m_nMaxCol, o.m_nMaxCol));
  }

private:
  int m_nMinRow = -1;
  int m_nMinCol = -1;
  int m_nMaxRow = -1;
  int m_nMaxCol = -1;
};
