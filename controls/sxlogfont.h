// CSxLogFont: a logical font described by a point size in tenths, a weight, italics and a face, with
// stroke precision and proof quality, for point fonts. Any thread.
#pragma once

#include "platform/gui/GdiObjects.h"

#include <algorithm>
#include <cstring>

struct CSxLogFont : public LOGFONT {
  // The face is cut to the 31 characters a logical font holds.
  CSxLogFont(LONG pointSizeTenths, LONG weight, BYTE italic, const char* faceName) {
    static_cast<LOGFONT&>(*this) = LOGFONT{};
    lfHeight = pointSizeTenths;
    lfWeight = weight;
    lfItalic = italic;
    lfCharSet = ANSI_CHARSET;
    lfOutPrecision = kOutStrokePrecis;
    lfClipPrecision = kClipStrokePrecis;
    lfQuality = kProofQuality;
    lfPitchAndFamily = 0;
    const size_t n = faceName ? std::min(std::strlen(faceName), sizeof(lfFaceName) - 1) : 0;
    if (n) std::memcpy(lfFaceName, faceName, n);
    lfFaceName[n] = '\0';
  }

  static constexpr BYTE kOutStrokePrecis = 3;
  static constexpr BYTE kClipStrokePrecis = 2;
  static constexpr BYTE kProofQuality = 2;
};
